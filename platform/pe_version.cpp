#include "platform/pe_version.h"

#include "platform/byte_reader.h"
#include "platform/read_only_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The parser pulls small ranges on demand so the same code serves an in-memory image and a
// file of any size without loading it whole.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t size() const = 0;
    // Fills `out` from `offset`; the caller has already checked the range against size().
    virtual bool read_exact(uint64_t offset, std::span<uint8_t> out) const = 0;

    // nullopt when [offset, offset + length) is not inside the source. The check comes before
    // the allocation, so a bogus count in a header never allocates more than the source holds.
    std::optional<std::vector<uint8_t>> fetch(uint64_t offset, uint64_t length) const
    {
        const uint64_t total = size();
        if (offset > total || length > total - offset)
            return std::nullopt;
        std::vector<uint8_t> out(static_cast<size_t>(length));
        if (length != 0 && !read_exact(offset, out))
            return std::nullopt;
        return out;
    }
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) { }
    uint64_t size() const override { return bytes_.size(); }
    bool read_exact(uint64_t offset, std::span<uint8_t> out) const override
    {
        std::memcpy(out.data(), bytes_.data() + offset, out.size());
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
};

class FileSource final : public ByteSource {
public:
    explicit FileSource(const ReadOnlyFile& file) : file_(file) { }
    uint64_t size() const override { return file_.size(); }
    bool read_exact(uint64_t offset, std::span<uint8_t> out) const override
    {
        // fewer bytes when the file shrank since it was opened
        return file_.read(offset, out.data(), out.size()) == out.size();
    }

private:
    const ReadOnlyFile& file_;
};

constexpr size_t kDosHeaderSize = 0x40;
constexpr size_t kLfanewAt = 0x3C;
constexpr size_t kCoffHeaderSize = 20;
constexpr size_t kSectionHeaderSize = 40;
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr size_t kResourceDirectoryIndex = 2;
constexpr uint32_t kRtVersion = 16;
constexpr uint32_t kHighBit = 0x80000000u;
constexpr size_t kResourceDirHeaderSize = 16;
constexpr size_t kResourceEntrySize = 8;
constexpr size_t kResourceDataEntrySize = 16;
constexpr uint32_t kFixedInfoSignature = 0xFEEF04BDu;
constexpr size_t kFixedInfoSize = 52;
constexpr std::u16string_view kVersionKey = u"VS_VERSION_INFO";
// wLength, wValueLength, wType, then the key with its NUL, rounded up to 32 bits.
constexpr size_t kFixedInfoAt = (6 + (kVersionKey.size() + 1) * 2 + 3) & ~size_t(3);

struct Section {
    uint64_t virtual_address;
    uint64_t virtual_size;
    uint64_t raw_size;
    uint64_t raw_pointer;
};

// Where an RVA's bytes are in the file, and how many bytes of the section's raw data follow.
struct FileRange {
    uint64_t offset;
    uint64_t available;
};

std::optional<FileRange> map_rva(const std::vector<Section>& sections, uint64_t rva)
{
    for (const Section& s : sections) {
        const uint64_t extent = std::max(s.virtual_size, s.raw_size);
        if (rva < s.virtual_address || rva - s.virtual_address >= extent)
            continue;
        const uint64_t delta = rva - s.virtual_address;
        // Inside the section but past its raw data: zero-filled at load time, nothing in the file.
        if (delta >= s.raw_size)
            return std::nullopt;
        return FileRange{s.raw_pointer + delta, s.raw_size - delta};
    }
    return std::nullopt;
}

std::optional<std::vector<Section>> read_sections(const ByteSource& src, uint64_t& resource_rva)
{
    const auto dos = src.fetch(0, kDosHeaderSize);
    if (!dos || (*dos)[0] != 'M' || (*dos)[1] != 'Z')
        return std::nullopt;
    ByteReader dos_header(*dos);
    const int32_t lfanew = dos_header.le_i32(kLfanewAt);
    if (!dos_header.ok() || lfanew < 0)
        return std::nullopt;

    const uint64_t pe_at = static_cast<uint64_t>(lfanew);
    const auto pe = src.fetch(pe_at, 4 + kCoffHeaderSize);
    if (!pe || (*pe)[0] != 'P' || (*pe)[1] != 'E' || (*pe)[2] != 0 || (*pe)[3] != 0)
        return std::nullopt;
    ByteReader coff(*pe);
    const uint16_t section_count = coff.le16(4 + 2);
    const uint16_t optional_size = coff.le16(4 + 16);
    if (!coff.ok())
        return std::nullopt;

    const uint64_t optional_at = pe_at + 4 + kCoffHeaderSize;
    const auto magic_bytes = src.fetch(optional_at, 2);
    if (!magic_bytes)
        return std::nullopt;
    size_t rva_count_at = 0;
    switch (ByteReader(*magic_bytes).le16(0)) {
    case kPe32Magic: rva_count_at = 92; break;
    case kPe32PlusMagic: rva_count_at = 108; break;
    default: return std::nullopt;
    }
    // The directories follow the count; the resource one must lie inside the optional header.
    const size_t resource_dir_end = rva_count_at + 4 + (kResourceDirectoryIndex + 1) * 8;
    if (optional_size < resource_dir_end)
        return std::nullopt;
    const auto optional_bytes = src.fetch(optional_at, resource_dir_end);
    if (!optional_bytes)
        return std::nullopt;
    ByteReader optional(*optional_bytes);
    const size_t resource_dir_at = rva_count_at + 4 + kResourceDirectoryIndex * 8;
    const uint32_t rva_count = optional.le32(rva_count_at);
    resource_rva = optional.le32(resource_dir_at);
    const uint32_t resource_size = optional.le32(resource_dir_at + 4);
    if (!optional.ok() || rva_count <= kResourceDirectoryIndex || resource_rva == 0 || resource_size == 0)
        return std::nullopt;

    const auto table = src.fetch(optional_at + optional_size, uint64_t(section_count) * kSectionHeaderSize);
    if (!table || section_count == 0)
        return std::nullopt;
    ByteReader headers(*table);
    std::vector<Section> sections;
    sections.reserve(section_count);
    for (size_t i = 0; i < section_count; ++i) {
        const size_t at = i * kSectionHeaderSize;
        sections.push_back(Section{
            .virtual_address = headers.le32(at + 12),
            .virtual_size = headers.le32(at + 8),
            .raw_size = headers.le32(at + 16),
            .raw_pointer = headers.le32(at + 20),
        });
    }
    if (!headers.ok())
        return std::nullopt;
    return sections;
}

// Walks type → name → language in the resource tree and returns the RVA and size of the
// version resource's data. Offsets inside the tree are relative to the tree's start and must
// stay within the raw data of the section holding it.
std::optional<std::pair<uint64_t, uint64_t>> find_version_data(const ByteSource& src, const FileRange& tree)
{
    auto read_tree = [&](uint64_t relative, uint64_t length) -> std::optional<std::vector<uint8_t>> {
        if (relative > tree.available || length > tree.available - relative)
            return std::nullopt;
        return src.fetch(tree.offset + relative, length);
    };

    // Crafted trees can point a subdirectory back at an ancestor; the depth is fixed at three
    // and no directory is entered twice, so the walk always ends.
    std::array<uint32_t, 3> visited{};
    size_t visited_count = 0;
    uint32_t directory = 0;
    for (int level = 0; level < 3; ++level) {
        if (std::find(visited.begin(), visited.begin() + visited_count, directory) != visited.begin() + visited_count)
            return std::nullopt;
        visited[visited_count++] = directory;

        const auto header_bytes = read_tree(directory, kResourceDirHeaderSize);
        if (!header_bytes)
            return std::nullopt;
        ByteReader header(*header_bytes);
        const uint64_t entry_count = uint64_t(header.le16(12)) + header.le16(14);
        if (!header.ok())
            return std::nullopt;
        const auto entry_bytes = read_tree(directory + kResourceDirHeaderSize, entry_count * kResourceEntrySize);
        if (!entry_bytes || entry_count == 0)
            return std::nullopt;
        ByteReader entries(*entry_bytes);

        std::optional<uint32_t> target;
        if (level == 0) {
            // Named types have the high bit set, so only the numeric RT_VERSION id matches.
            for (size_t i = 0; i < entry_count && !target; ++i) {
                if (entries.le32(i * kResourceEntrySize) == kRtVersion)
                    target = entries.le32(i * kResourceEntrySize + 4);
            }
        } else {
            target = entries.le32(4);
        }
        if (!target || !entries.ok())
            return std::nullopt;

        const bool is_directory = (*target & kHighBit) != 0;
        if (level < 2) {
            if (!is_directory)
                return std::nullopt;
            directory = *target & ~kHighBit;
            continue;
        }
        if (is_directory)
            return std::nullopt;
        const auto data_entry_bytes = read_tree(*target, kResourceDataEntrySize);
        if (!data_entry_bytes)
            return std::nullopt;
        ByteReader data_entry(*data_entry_bytes);
        const std::pair<uint64_t, uint64_t> data{data_entry.le32(0), data_entry.le32(4)};
        if (!data_entry.ok())
            return std::nullopt;
        return data;
    }
    return std::nullopt;
}

std::optional<PeFixedVersion> parse_version_block(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < kFixedInfoAt + kFixedInfoSize)
        return std::nullopt;
    ByteReader block(bytes);
    for (size_t i = 0; i <= kVersionKey.size(); ++i) {
        const char16_t expected = i < kVersionKey.size() ? kVersionKey[i] : u'\0';
        if (block.le16(6 + 2 * i) != expected)
            return std::nullopt;
    }

    // Some resource compilers misplace the padding; look further along the block for the
    // signature, keeping to 32-bit steps as the format does.
    std::optional<size_t> fixed;
    for (size_t at = kFixedInfoAt; at + kFixedInfoSize <= bytes.size(); at += 4) {
        if (block.le32(at) == kFixedInfoSignature) {
            fixed = at;
            break;
        }
    }
    if (!fixed)
        return std::nullopt;
    const uint32_t ms = block.le32(*fixed + 8);
    const uint32_t ls = block.le32(*fixed + 12);
    if (!block.ok())
        return std::nullopt;
    return PeFixedVersion{static_cast<uint16_t>(ms >> 16), static_cast<uint16_t>(ms & 0xFFFF),
                          static_cast<uint16_t>(ls >> 16), static_cast<uint16_t>(ls & 0xFFFF)};
}

std::optional<PeFixedVersion> read_version(const ByteSource& src)
{
    uint64_t resource_rva = 0;
    const auto sections = read_sections(src, resource_rva);
    if (!sections)
        return std::nullopt;
    const auto tree = map_rva(*sections, resource_rva);
    if (!tree)
        return std::nullopt;
    const auto data = find_version_data(src, *tree);
    if (!data)
        return std::nullopt;
    const auto [data_rva, data_size] = *data;

    const auto where = map_rva(*sections, data_rva);
    if (!where || data_size > where->available || where->offset > src.size()
        || data_size > src.size() - where->offset)
        return std::nullopt;
    if (data_size < kFixedInfoAt + kFixedInfoSize)
        return std::nullopt;
    const auto length_bytes = src.fetch(where->offset, 2);
    if (!length_bytes)
        return std::nullopt;
    // wLength is the block's own size; never trust it beyond what the data entry grants.
    const uint64_t block_length = std::min<uint64_t>(ByteReader(*length_bytes).le16(0), data_size);
    const auto block = src.fetch(where->offset, block_length);
    if (!block)
        return std::nullopt;
    return parse_version_block(*block);
}

}  // namespace

std::optional<PeFixedVersion> read_pe_file_version(std::span<const uint8_t> image)
{
    return read_version(MemorySource(image));
}

std::optional<PeFixedVersion> read_pe_file_version_file(const std::string& path)
{
    const auto file = ReadOnlyFile::open(path);
    if (!file)
        return std::nullopt;
    return read_version(FileSource(*file));
}
