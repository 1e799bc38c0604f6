/*
 * Works out which character sets a face supports, as a list of scripts, in one of two ways. When
 * the face's OS/2 table holds usable code-page ranges, os2_code_page_ranges extracts them and
 * char_sets_from_code_pages maps their bits through kRange1, plus one OEM entry for any DOS code
 * page. Otherwise char_sets_from_coverage returns Symbol alone for a symbol character map, or
 * Western plus every kCovered script whose sample letters all have glyphs. GetAvailableCharSets
 * chooses between the two. add_once keeps each script name to a single entry, the first one
 * reported.
 */
#include "fontinfo/char_sets.h"

#include "platform/byte_reader.h"
#include "platform/font_handle.h"

#include <initializer_list>
#include <span>

namespace {

// Windows character-set numbers.
constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t SYMBOL_CHARSET = 2;
constexpr uint8_t MAC_CHARSET = 77;
constexpr uint8_t SHIFTJIS_CHARSET = 128;
constexpr uint8_t HANGEUL_CHARSET = 129;
constexpr uint8_t JOHAB_CHARSET = 130;
constexpr uint8_t GB2312_CHARSET = 134;
constexpr uint8_t CHINESEBIG5_CHARSET = 136;
constexpr uint8_t GREEK_CHARSET = 161;
constexpr uint8_t TURKISH_CHARSET = 162;
constexpr uint8_t VIETNAMESE_CHARSET = 163;
constexpr uint8_t HEBREW_CHARSET = 177;
constexpr uint8_t ARABIC_CHARSET = 178;
constexpr uint8_t BALTIC_CHARSET = 186;
constexpr uint8_t RUSSIAN_CHARSET = 204;
constexpr uint8_t THAI_CHARSET = 222;
constexpr uint8_t EASTEUROPE_CHARSET = 238;
constexpr uint8_t OEM_CHARSET = 255;

constexpr const char* kWestern = "Western";
constexpr const char* kSymbol = "Symbol";
constexpr const char* kOem = "OEM/DOS";

// One bit of ulCodePageRange1 with the character set and script name reported when it is set.
struct CodePageBit {
    int bit;
    uint8_t charset;
    const char* script;
};

// ulCodePageRange1, in bit order, which is the order the enumeration reports the sets in.
constexpr CodePageBit kRange1[] = {
    { 0, ANSI_CHARSET, kWestern },
    { 1, EASTEUROPE_CHARSET, "Central European" },
    { 2, RUSSIAN_CHARSET, "Cyrillic" },
    { 3, GREEK_CHARSET, "Greek" },
    { 4, TURKISH_CHARSET, "Turkish" },
    { 5, HEBREW_CHARSET, "Hebrew" },
    { 6, ARABIC_CHARSET, "Arabic" },
    { 7, BALTIC_CHARSET, "Baltic" },
    { 8, VIETNAMESE_CHARSET, "Vietnamese" },
    { 16, THAI_CHARSET, "Thai" },
    { 17, SHIFTJIS_CHARSET, "Japanese" },
    { 18, GB2312_CHARSET, "CHINESE_GB2312" },
    { 19, HANGEUL_CHARSET, "Hangul" },
    { 20, CHINESEBIG5_CHARSET, "CHINESE_BIG5" },
    { 21, JOHAB_CHARSET, "Hangul(Johab)" },
    { 29, MAC_CHARSET, "Mac" },
    { 30, OEM_CHARSET, kOem },
    { 31, SYMBOL_CHARSET, kSymbol },
};

// ulCodePageRange2 holds only DOS code pages (bits 48..63 of the whole field, 16..31 here):
// each is the OEM set.
constexpr uint32_t kDosCodePages = 0xFFFF0000u;

// Where the ranges sit in an OS/2 table (version 1 on).
constexpr size_t kOs2VersionAt = 0;
constexpr size_t kCodePageRange1At = 78;
constexpr size_t kCodePageRange2At = 82;

// Duplicates are matched by script name, not by character-set number, and the first entry reported
// keeps its place.
void add_once(std::vector<CharSetEntry>& sets, const char* script, uint8_t charset)
{
    const QString name = QLatin1String(script);
    for (const CharSetEntry& e : sets)
        if (e.script == name)
            return;
    sets.push_back({ name, charset });
}

// A script counts as covered when the character map holds all of these letters.
struct CoveredScript {
    uint8_t charset;
    const char* script;
    std::initializer_list<char16_t> letters;
};

const CoveredScript kCovered[] = {
    { EASTEUROPE_CHARSET, "Central European", { 0x0104, 0x010C, 0x0141, 0x0150, 0x0158, 0x015A, 0x0179, 0x017B } },
    { RUSSIAN_CHARSET, "Cyrillic", { 0x0410, 0x042F, 0x0430, 0x044F } },
    { GREEK_CHARSET, "Greek", { 0x0391, 0x03A9, 0x03B1, 0x03C9 } },
    { TURKISH_CHARSET, "Turkish", { 0x011E, 0x011F, 0x0130, 0x0131, 0x015E, 0x015F } },
    { HEBREW_CHARSET, "Hebrew", { 0x05D0, 0x05EA } },
    { ARABIC_CHARSET, "Arabic", { 0x0627, 0x064A } },
    { BALTIC_CHARSET, "Baltic", { 0x0100, 0x0112, 0x0116, 0x0122, 0x012E, 0x0136, 0x013B, 0x0145, 0x016A, 0x0172 } },
    { VIETNAMESE_CHARSET, "Vietnamese", { 0x01A0, 0x01AF, 0x0110, 0x20AB } },
    { THAI_CHARSET, "Thai", { 0x0E01, 0x0E2E } },
};

} // namespace

std::optional<CodePageRanges> os2_code_page_ranges(QByteArrayView os2)
{
    ByteReader r(std::span<const char>(os2.data(), size_t(os2.size())));
    const uint16_t version = r.be16(kOs2VersionAt);
    // Both ranges are read before r.ok() is consulted, so the single check after them also decides
    // on a table too short to hold them.
    CodePageRanges ranges { r.be32(kCodePageRange1At), r.be32(kCodePageRange2At) };
    // Ranges all clear say nothing either (some tools write version 1 and leave them empty).
    if (!r.ok() || version < 1 || (ranges.range1 == 0 && ranges.range2 == 0))
        return std::nullopt;
    return ranges;
}

// For example, a range1 of 0x5 (bits 0 and 2) gives Western then Cyrillic. Adding a range2 of
// 0x10000 (bit 48 overall) appends OEM/DOS.
std::vector<CharSetEntry> char_sets_from_code_pages(const CodePageRanges& ranges)
{
    std::vector<CharSetEntry> sets;
    for (const CodePageBit& b : kRange1)
        if (ranges.range1 & (1u << b.bit))
            add_once(sets, b.script, b.charset);
    // If bit 30 of range1 already added OEM/DOS, add_once leaves this entry out, so OEM appears
    // once, at bit 30's place.
    if (ranges.range2 & kDosCodePages)
        add_once(sets, kOem, OEM_CHARSET);
    return sets;
}

std::vector<CharSetEntry> char_sets_from_coverage(bool symbol_cmap, const std::function<bool(char16_t)>& maps)
{
    std::vector<CharSetEntry> sets;
    // A symbol character map ends the check here, so no script coverage is tested for it.
    if (symbol_cmap) {
        add_once(sets, kSymbol, SYMBOL_CHARSET);
        return sets;
    }
    add_once(sets, kWestern, ANSI_CHARSET);
    for (const CoveredScript& s : kCovered) {
        bool all = true;
        // The && stops calling maps after the first letter it lacks, so a script is dropped at its
        // first missing letter.
        for (const char16_t c : s.letters)
            all = all && maps(c);
        if (all)
            add_once(sets, s.script, s.charset);
    }
    return sets;
}

std::vector<CharSetEntry> GetAvailableCharSets(const FontHandle& font)
{
    if (const auto os2 = font.GetFontData(table_tag("OS/2")))
        if (const auto ranges = os2_code_page_ranges(*os2))
            return char_sets_from_code_pages(*ranges);
    // The fallback runs for a face with no OS/2 table and for one whose table os2_code_page_ranges
    // rejects.
    return char_sets_from_coverage(font.symbol_cmap(), [&font](char16_t c) {
        const char16_t text[] = { c };
        // A character counts as mapped when its glyph index is anything other than MISSING_GLYPH.
        return font.GetGlyphIndicesW(std::u16string_view(text, 1)).front() != MISSING_GLYPH;
    });
}
