/*
 * Tests reading the file version from a PE image's version resource, both in memory and from disk.
 * build_image writes a minimal image byte by byte and records the offset of each field it writes.
 * Each parameterized case can then rewrite one field through its change lambda and expect
 * kFileVersion or nothing. Further tests try every prefix of the built image and of two real
 * fixture files, then files on disk, including paths that are no image at all. The product version
 * differs from the file version in every word, so returning the wrong one fails.
 */
#include "platform/pe_version.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Lets gtest print a PeFixedVersion as major.minor.release.build in failure messages.
static void PrintTo(const PeFixedVersion& v, std::ostream* os)
{
    *os << v.major << '.' << v.minor << '.' << v.release << '.' << v.build;
}

namespace {

namespace fs = std::filesystem;

// Writes little-endian. at() throws for an offset past the buffer, so a case aimed outside the
// image fails loudly instead of writing out of bounds.
void put16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    b.at(at) = uint8_t(v);
    b.at(at + 1) = uint8_t(v >> 8);
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = uint8_t(v >> (8 * i));
}

// Reads the same layout back, so a case can flip one bit of an existing field.
uint32_t get32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 | uint32_t(b.at(at + 3)) << 24;
}

// In a resource directory entry, the high bit marks a name-string offset in the first word and a
// subdirectory offset in the second.
constexpr uint32_t kDir = 0x80000000u;
// Values above 255 and distinct halves catch byte-order and hi/lo mix-ups.
constexpr PeFixedVersion kFileVersion{10, 2, 300, 65535};
constexpr PeFixedVersion kProductVersion{99, 98, 97, 96};

struct ImageOptions {
    bool pe32_plus = true;
    bool named_type_first = false;  // a custom named type ahead of RT_VERSION
    size_t misplaced_padding = 0;   // extra bytes between the key and VS_FIXEDFILEINFO
};

// A minimal two-section image (.text, then .rsrc holding only a version resource) whose last
// byte is the last byte of VS_FIXEDFILEINFO. The offsets let each case rewrite one field.
struct TestImage {
    std::vector<uint8_t> bytes;
    // e_lfanew: where the "PE" signature starts.
    size_t pe = 0x80;
    // File offsets of single header fields, filled in by build_image so that a case can rewrite
    // exactly that field.
    size_t section_count = 0, optional_size = 0, magic = 0, rva_count = 0, resource_dir = 0;
    size_t rsrc_header = 0;                     // .rsrc section header
    size_t rsrc_raw = 0x400;                    // file offset of .rsrc raw data
    uint32_t rsrc_rva = 0x3000;
    // Bytes from the root directory to the end of VS_FIXEDFILEINFO. This is used both as the .rsrc
    // section size and as the resource directory size.
    size_t tree_size = 0;
    size_t root = 0, type_entry = 0, name_dir = 0, name_entry = 0, lang_dir = 0, lang_entry = 0;
    size_t data_entry = 0, block = 0, fixed = 0;  // file offsets
};

TestImage build_image(const ImageOptions& o = {})
{
    TestImage t;
    // The optional header holds 16 data directories: 0xF0 bytes for PE32+ and 0xE0 for PE32. It
    // starts after the 4-byte signature and the 20-byte COFF header.
    const size_t optional_size = o.pe32_plus ? 0xF0 : 0xE0;
    const size_t optional = t.pe + 24;
    const size_t section_table = optional + optional_size;

    // Resource tree, offsets relative to its start.
    const size_t root_entries = o.named_type_first ? 2 : 1;
    // Directory headers take 16 bytes and entries 8 bytes. With one root entry, the name directory
    // sits at 24, the language directory at 48, the data entry at 72 and the block at 88. A named
    // type shifts these by 8 and adds a 16-byte slot for its name, putting the block at 112.
    const size_t r_name_dir = 16 + root_entries * 8;
    const size_t r_lang_dir = r_name_dir + 24;
    const size_t r_data_entry = r_lang_dir + 24;
    const size_t r_type_name = r_data_entry + 16;  // "MYTYPE" as a counted UTF-16 string
    const size_t r_block = o.named_type_first ? r_type_name + 16 : r_type_name;
    // The block's three 16-bit words plus the 15-character key and its terminator take 6 + 32 = 38
    // bytes. VS_FIXEDFILEINFO therefore starts at the next 4-byte boundary, 40, and any padding
    // moves it off that spot. Its 52 bytes end the block.
    const size_t fixed_at = 40 + o.misplaced_padding;
    const size_t block_size = fixed_at + 52;
    t.tree_size = r_block + block_size;

    auto& b = t.bytes;
    // The buffer ends at the fixed info's last byte, which the truncation test relies on.
    b.assign(t.rsrc_raw + t.tree_size, 0);
    b[0] = 'M';
    b[1] = 'Z';
    put32(b, 0x3C, uint32_t(t.pe));

    b[t.pe] = 'P';
    b[t.pe + 1] = 'E';
    put16(b, t.pe + 4, o.pe32_plus ? 0x8664 : 0x14C);
    t.section_count = t.pe + 6;
    put16(b, t.section_count, 2);
    t.optional_size = t.pe + 20;
    put16(b, t.optional_size, uint16_t(optional_size));
    put16(b, t.pe + 22, o.pe32_plus ? 0x0022 : 0x2102);

    t.magic = optional;
    put16(b, t.magic, o.pe32_plus ? 0x20B : 0x10B);
    // The RVA count lies 108 bytes into a PE32+ optional header and 92 into a PE32 one. The
    // resource directory is data directory 2, after the count and two 8-byte entries.
    t.rva_count = optional + (o.pe32_plus ? 108 : 92);
    put32(b, t.rva_count, 16);
    t.resource_dir = t.rva_count + 4 + 2 * 8;
    put32(b, t.resource_dir, t.rsrc_rva);
    put32(b, t.resource_dir + 4, uint32_t(t.tree_size));

    // .text maps RVA 0x1000 to file 0x200; .rsrc maps 0x3000 to 0x400, so using the wrong
    // section's delta lands on zeros.
    const size_t text = section_table;
    // Section header layout: name, then VirtualSize at 8, VirtualAddress at 12, SizeOfRawData at
    // 16 and PointerToRawData at 20.
    std::memcpy(&b[text], ".text", 5);
    put32(b, text + 8, 0x200);
    put32(b, text + 12, 0x1000);
    put32(b, text + 16, 0x200);
    put32(b, text + 20, 0x200);
    t.rsrc_header = section_table + 40;
    std::memcpy(&b[t.rsrc_header], ".rsrc", 5);
    put32(b, t.rsrc_header + 8, uint32_t(t.tree_size));
    put32(b, t.rsrc_header + 12, t.rsrc_rva);
    put32(b, t.rsrc_header + 16, uint32_t(t.tree_size));
    put32(b, t.rsrc_header + 20, uint32_t(t.rsrc_raw));

    const size_t base = t.rsrc_raw;
    t.root = base;
    // A directory header keeps its named-entry count at 12 and its ID-entry count at 14. Named
    // entries are listed first.
    put16(b, t.root + 12, o.named_type_first ? 1 : 0);
    put16(b, t.root + 14, 1);
    size_t entry = t.root + 16;
    if (o.named_type_first) {
        // Points straight at a data entry, which is wrong for a type, so picking it fails.
        put32(b, entry, kDir | uint32_t(r_type_name));
        put32(b, entry + 4, uint32_t(r_data_entry));
        put16(b, base + r_type_name, 6);
        for (size_t i = 0; i < 6; ++i)
            put16(b, base + r_type_name + 2 + 2 * i, uint16_t("MYTYPE"[i]));
        entry += 8;
    }
    t.type_entry = entry;
    // Type 16 is RT_VERSION. Its entry leads to a name directory with one ID 1 entry, and that
    // leads to one language entry pointing at the data entry.
    put32(b, t.type_entry, 16);
    put32(b, t.type_entry + 4, kDir | uint32_t(r_name_dir));

    t.name_dir = base + r_name_dir;
    put16(b, t.name_dir + 14, 1);
    t.name_entry = t.name_dir + 16;
    put32(b, t.name_entry, 1);
    put32(b, t.name_entry + 4, kDir | uint32_t(r_lang_dir));

    t.lang_dir = base + r_lang_dir;
    put16(b, t.lang_dir + 14, 1);
    t.lang_entry = t.lang_dir + 16;
    put32(b, t.lang_entry, 0x409);
    put32(b, t.lang_entry + 4, uint32_t(r_data_entry));

    t.data_entry = base + r_data_entry;
    // The data entry holds the block's RVA and size, so the reader must map 0x3000 + 88 (default
    // tree) back through .rsrc to file offset 0x400 + 88.
    put32(b, t.data_entry, t.rsrc_rva + uint32_t(r_block));
    put32(b, t.data_entry + 4, uint32_t(block_size));

    t.block = base + r_block;
    // wType stays 0 from the zero fill.
    put16(b, t.block, uint16_t(block_size));
    put16(b, t.block + 2, 52);
    const std::u16string key = u"VS_VERSION_INFO";
    for (size_t i = 0; i < key.size(); ++i)
        put16(b, t.block + 6 + 2 * i, uint16_t(key[i]));
    t.fixed = t.block + fixed_at;
    // Each version takes two dwords of 16-bit halves, so 10.2.300.65535 is stored as 0x000A0002
    // and 0x012CFFFF.
    put32(b, t.fixed, 0xFEEF04BD);
    put32(b, t.fixed + 4, 0x00010000);
    put32(b, t.fixed + 8, uint32_t(kFileVersion.major) << 16 | kFileVersion.minor);
    put32(b, t.fixed + 12, uint32_t(kFileVersion.release) << 16 | kFileVersion.build);
    put32(b, t.fixed + 16, uint32_t(kProductVersion.major) << 16 | kProductVersion.minor);
    put32(b, t.fixed + 20, uint32_t(kProductVersion.release) << 16 | kProductVersion.build);
    // Fields after the product version are written, but no test compares them.
    put32(b, t.fixed + 24, 0x3F);
    put32(b, t.fixed + 32, 0x40004);
    put32(b, t.fixed + 36, o.pe32_plus ? 1 : 2);
    return t;
}

// One named variant: options for build_image, an optional edit of the built bytes, and the version
// the reader should return, or nullopt.
struct ImageCase {
    const char* name;
    ImageOptions options;
    std::function<void(TestImage&)> change;
    std::optional<PeFixedVersion> expected;
};

std::ostream& operator<<(std::ostream& os, const ImageCase& c)
{
    return os << c.name;
}

class PeVersionImage : public testing::TestWithParam<ImageCase> { };

TEST_P(PeVersionImage, ReadsOnlyWellFormedVersionResources)
{
    // Each case edits a freshly built image, so edits never leak between cases.
    TestImage t = build_image(GetParam().options);
    if (GetParam().change)
        GetParam().change(t);
    EXPECT_EQ(read_pe_file_version(t.bytes), GetParam().expected);
}

// These variants must all still read kFileVersion: both formats, a named type ahead of RT_VERSION,
// fixed info off its 4-byte boundary, a zero VirtualSize, an oversized wLength, and a raw size
// running past the file.
const ImageCase kAccepted[] = {
    {"pe32_plus", {}, nullptr, kFileVersion},
    {"pe32", {.pe32_plus = false}, nullptr, kFileVersion},
    {"named_type_before_rt_version", {.named_type_first = true}, nullptr, kFileVersion},
    {"fixed_info_misaligned_by_4", {.misplaced_padding = 4}, nullptr, kFileVersion},
    {"fixed_info_misaligned_by_12_pe32", {.pe32_plus = false, .misplaced_padding = 12}, nullptr, kFileVersion},
    {"virtual_size_zero_uses_raw_size", {}, [](TestImage& t) { put32(t.bytes, t.rsrc_header + 8, 0); }, kFileVersion},
    // wLength only ever narrows the block; the data entry's size is the real bound.
    {"wlength_larger_than_data", {}, [](TestImage& t) { put16(t.bytes, t.block, 0xFFFF); }, kFileVersion},
    {"section_raw_size_past_file_end", {},
     [](TestImage& t) { put32(t.bytes, t.rsrc_header + 16, 0x100000); }, kFileVersion},
    // .text's range wraps past 4 GiB onto the resource RVA; with 32-bit sums it would claim
    // the lookup and send it to offset 0.
    {"section_range_wrapping_4g_is_not_a_match", {},
     [](TestImage& t) {
         const size_t text = t.rsrc_header - 40;
         put32(t.bytes, text + 8, 0x5000);
         // 0xFFFFF000 + 0x5000 wraps to 0x4000 in 32 bits, which would seem to cover 0x3000. The
         // raw pointer makes 0x3000 - 0xFFFFF000 + 0xFFFFC000 wrap to exactly 0.
         put32(t.bytes, text + 12, 0xFFFFF000);
         put32(t.bytes, text + 16, 0x5000);
         put32(t.bytes, text + 20, 0xFFFFC000);
     },
     kFileVersion},
};
INSTANTIATE_TEST_SUITE_P(Accepted, PeVersionImage, testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

// Each case breaks one rule. The image must start with "MZ", and e_lfanew must leave room for all
// headers. The optional header must reach data directory 2; for PE32+ that entry ends 136 bytes
// in, past 0x80. The resource tree must not loop or nest beyond three levels. The data range must
// fit the file and hold the fixed info; 40 + 51 stops one byte short of its end at 92. The key and
// the signature must match exactly.
const ImageCase kRejected[] = {
    {"empty", {}, [](TestImage& t) { t.bytes.clear(); }, std::nullopt},
    {"mz_only", {}, [](TestImage& t) { t.bytes.resize(2); }, std::nullopt},
    {"dos_header_only", {}, [](TestImage& t) { t.bytes.resize(0x40); }, std::nullopt},
    {"not_mz", {}, [](TestImage& t) { t.bytes[1] = 'M'; }, std::nullopt},
    {"lfanew_past_end", {}, [](TestImage& t) { put32(t.bytes, 0x3C, 0x7FFFFFF0); }, std::nullopt},
    {"lfanew_negative", {}, [](TestImage& t) { put32(t.bytes, 0x3C, 0xFFFFFFFC); }, std::nullopt},
    {"lfanew_leaves_no_room_for_headers", {},
     [](TestImage& t) { put32(t.bytes, 0x3C, uint32_t(t.bytes.size() - 4)); }, std::nullopt},
    {"pe_signature_wrong", {}, [](TestImage& t) { t.bytes[t.pe + 3] = 1; }, std::nullopt},
    {"optional_magic_unknown", {}, [](TestImage& t) { put16(t.bytes, t.magic, 0x107); }, std::nullopt},
    {"too_few_data_directories", {}, [](TestImage& t) { put32(t.bytes, t.rva_count, 2); }, std::nullopt},
    {"optional_header_too_small_for_resource_dir", {},
     [](TestImage& t) { put16(t.bytes, t.optional_size, 0x80); }, std::nullopt},
    {"no_resource_directory", {}, [](TestImage& t) { put32(t.bytes, t.resource_dir, 0); }, std::nullopt},
    {"section_table_truncated", {}, [](TestImage& t) { t.bytes.resize(t.rsrc_header + 20); }, std::nullopt},
    {"section_count_huge", {}, [](TestImage& t) { put16(t.bytes, t.section_count, 0xFFFF); }, std::nullopt},
    {"section_count_zero", {}, [](TestImage& t) { put16(t.bytes, t.section_count, 0); }, std::nullopt},
    {"resource_rva_outside_sections", {}, [](TestImage& t) { put32(t.bytes, t.resource_dir, 0x9000); }, std::nullopt},
    {"resource_rva_in_zero_filled_tail", {},
     [](TestImage& t) {
         // VirtualSize 0x2000 now exceeds the raw data, so an RVA just past the tree lands in
         // mapped space that has no bytes in the file.
         put32(t.bytes, t.rsrc_header + 8, 0x2000);
         put32(t.bytes, t.resource_dir, t.rsrc_rva + uint32_t(t.tree_size) + 0x10);
     },
     std::nullopt},
    {"section_raw_pointer_past_end", {},
     [](TestImage& t) { put32(t.bytes, t.rsrc_header + 20, 0x7FFFFFF0); }, std::nullopt},
    {"no_rt_version_type", {}, [](TestImage& t) { put32(t.bytes, t.type_entry, 3); }, std::nullopt},
    {"rt_version_as_named_type", {}, [](TestImage& t) { put32(t.bytes, t.type_entry, kDir | 16); }, std::nullopt},
    {"rt_version_is_data_not_directory", {},
     [](TestImage& t) { put32(t.bytes, t.type_entry + 4, get32(t.bytes, t.type_entry + 4) & ~kDir); }, std::nullopt},
    {"root_points_to_itself", {}, [](TestImage& t) { put32(t.bytes, t.type_entry + 4, kDir | 0); }, std::nullopt},
    {"name_dir_points_to_itself", {},
     [](TestImage& t) { put32(t.bytes, t.name_entry + 4, kDir | uint32_t(t.name_dir - t.root)); }, std::nullopt},
    {"name_dir_points_back_to_root", {}, [](TestImage& t) { put32(t.bytes, t.name_entry + 4, kDir | 0); }, std::nullopt},
    {"language_level_is_a_directory", {},
     [](TestImage& t) { put32(t.bytes, t.lang_entry + 4, kDir | uint32_t(t.lang_dir - t.root)); }, std::nullopt},
    {"subdirectory_offset_past_section", {},
     [](TestImage& t) { put32(t.bytes, t.type_entry + 4, kDir | 0x7FFFFFFF); }, std::nullopt},
    {"huge_named_entry_count", {}, [](TestImage& t) { put16(t.bytes, t.root + 12, 0xFFFF); }, std::nullopt},
    {"huge_id_entry_count", {}, [](TestImage& t) { put16(t.bytes, t.root + 14, 0xFFFF); }, std::nullopt},
    {"name_dir_without_entries", {}, [](TestImage& t) { put16(t.bytes, t.name_dir + 14, 0); }, std::nullopt},
    {"data_rva_outside_sections", {}, [](TestImage& t) { put32(t.bytes, t.data_entry, 0x9000); }, std::nullopt},
    {"data_rva_near_4g", {}, [](TestImage& t) { put32(t.bytes, t.data_entry, 0xFFFFFFF0); }, std::nullopt},
    {"data_size_one_past_end", {},
     [](TestImage& t) { put32(t.bytes, t.data_entry + 4, get32(t.bytes, t.data_entry + 4) + 1); }, std::nullopt},
    {"data_size_huge", {}, [](TestImage& t) { put32(t.bytes, t.data_entry + 4, 0xFFFFFFFF); }, std::nullopt},
    {"data_size_too_small_for_fixed_info", {}, [](TestImage& t) { put32(t.bytes, t.data_entry + 4, 40 + 51); },
     std::nullopt},
    {"wlength_too_small_for_fixed_info", {}, [](TestImage& t) { put16(t.bytes, t.block, 40 + 51); }, std::nullopt},
    {"key_misspelt", {}, [](TestImage& t) { put16(t.bytes, t.block + 6 + 2 * 14, 'X'); }, std::nullopt},
    {"key_not_terminated", {}, [](TestImage& t) { put16(t.bytes, t.block + 6 + 2 * 15, 'S'); }, std::nullopt},
    {"signature_wrong", {}, [](TestImage& t) { put32(t.bytes, t.fixed, 0xFEEF04BC); }, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Rejected, PeVersionImage, testing::ValuesIn(kRejected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PeVersionTruncation, OnlyTheWholeImageGivesTheVersion)
{
    // Because the image ends at the fixed info's last byte, every shorter prefix lacks something
    // the reader needs.
    for (const bool pe32_plus : {false, true}) {
        const std::vector<uint8_t> image = build_image({.pe32_plus = pe32_plus}).bytes;
        for (size_t length = 0; length < image.size(); ++length) {
            // A copy of exactly `length` bytes so the sanitizers see any read past it.
            const std::vector<uint8_t> prefix(image.begin(), image.begin() + std::ptrdiff_t(length));
            EXPECT_EQ(read_pe_file_version(prefix), std::nullopt) << "pe32+=" << pe32_plus << " length " << length;
        }
        EXPECT_EQ(read_pe_file_version(image), kFileVersion) << "pe32+=" << pe32_plus;
    }
}

// A file that cannot be opened yields an empty vector, which the fixture tests reject before
// reading.
std::vector<uint8_t> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FixtureCase {
    const char* name;
    const char* file;
    PeFixedVersion expected;
};

class PeVersionFixture : public testing::TestWithParam<FixtureCase> {
protected:
    std::string path() const { return std::string(LN_FIXTURES_DIR) + "/" + GetParam().file; }
};

TEST_P(PeVersionFixture, ReadsFileVersionFromMemoryAndDisk)
{
    const std::vector<uint8_t> image = read_bytes(path());
    ASSERT_FALSE(image.empty()) << path();
    EXPECT_EQ(read_pe_file_version(image), GetParam().expected);
    // The in-memory and path readers must agree on the same file.
    EXPECT_EQ(read_pe_file_version_file(path()), GetParam().expected);
}

TEST_P(PeVersionFixture, PrefixesNeverGiveAWrongVersion)
{
    const std::vector<uint8_t> image = read_bytes(path());
    ASSERT_FALSE(image.empty()) << path();
    // Trailing sections may be cut without losing the version, so a prefix may still read it,
    // but never as anything else.
    size_t first_readable = image.size();
    for (size_t length = 0; length < image.size(); ++length) {
        const std::vector<uint8_t> prefix(image.begin(), image.begin() + std::ptrdiff_t(length));
        const auto version = read_pe_file_version(prefix);
        if (version) {
            ASSERT_EQ(*version, GetParam().expected) << "length " << length;
            first_readable = std::min(first_readable, length);
        } else {
            ASSERT_LT(length, first_readable) << "lost again at length " << length;
        }
    }
}

// One PE32+ executable and one PE32 library, each with a known file version.
INSTANTIATE_TEST_SUITE_P(Fixtures, PeVersionFixture,
                         testing::Values(FixtureCase{"exe_pe32_plus", "version_2_15_1.exe", {2, 15, 1, 0}},
                                         FixtureCase{"dll_pe32", "version_5_2_0_17.dll", {5, 2, 0, 17}}),
                         [](const auto& info) { return std::string(info.param.name); });

class PeVersionFile : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so pattern ends up naming the new directory. Since
        // C++17, data() gives a writable buffer.
        std::string pattern = (fs::temp_directory_path() / "pe_version_test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // The error_code overload keeps TearDown from throwing if removal fails.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        const std::string p = (dir_ / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is returned.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p;
    }

    fs::path dir_;
};

TEST_F(PeVersionFile, ReadsImageWrittenToDisk)
{
    EXPECT_EQ(read_pe_file_version_file(write("a.exe", build_image().bytes)), kFileVersion);
    EXPECT_EQ(read_pe_file_version_file(write("b.dll", build_image({.pe32_plus = false}).bytes)), kFileVersion);
}

TEST_F(PeVersionFile, LargeFileWithAppendedDataIsNotRefused)
{
    // Self-extracting installers carry hundreds of megabytes after the image; only the
    // headers and resource ranges are read, so size alone must not hide the version.
    const std::string p = write("installer.exe", build_image().bytes);
    // off_t(300) << 20 is 300 MiB. The image stays at the front and zeros follow it.
    ASSERT_EQ(::truncate(p.c_str(), off_t(300) << 20), 0);  // sparse, costs no disk
    EXPECT_EQ(read_pe_file_version_file(p), kFileVersion);
}

TEST_F(PeVersionFile, UnusablePathsGiveNothing)
{
    const std::vector<uint8_t> image = build_image().bytes;
    const std::string text = "MZ is not enough to make a program\n";
    const std::string fifo = (dir_ / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The text file starts with "MZ" without being an image. The truncated image lacks only the
    // fixed info's last byte.
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", (dir_ / "missing.exe").string()},
        {"empty path", ""},
        {"directory", dir_.string()},
        {"empty file", write("empty.exe", {})},
        {"text file", write("notes.txt", {text.begin(), text.end()})},
        {"truncated image", write("cut.exe", {image.begin(), image.end() - 1})},
        {"fifo", fifo},  // must not block waiting for a writer
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_pe_file_version_file(c.path), std::nullopt) << c.what;
}

}  // namespace
