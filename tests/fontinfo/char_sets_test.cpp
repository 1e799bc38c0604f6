/*
 * Tests how a font's OS/2 code-page range bits, or without them its character map, become a list
 * of script names with charset numbers. os2_table builds a zeroed OS/2 table with only the version
 * and the two 32-bit ranges set, sets_of passes it through os2_code_page_ranges and then
 * char_sets_from_code_pages, and scripts keeps only the names. The last test loads fixture fonts
 * through the platform layer and checks GetAvailableCharSets on real faces.
 */
#include "fontinfo/char_sets.h"

#include "gui_app.h"
#include "platform/font_handle.h"
#include "test_paths.h"

#include <QtEndian>

#include <QApplication>

#include <gtest/gtest.h>

#include <set>

namespace {

// An OS/2 table of `version` with the two code-page ranges and nothing else of interest.
QByteArray os2_table(uint16_t version, uint32_t range1, uint32_t range2, int size = 96)
{
    // The default of 96 bytes holds both ranges; a smaller size makes writes that do not fit be
    // dropped, which builds cut tables.
    QByteArray t(size, '\0');
    auto put16 = [&](int at, uint16_t v) {
        if (at + 2 <= t.size())
            qToBigEndian(v, t.data() + at);
    };
    auto put32 = [&](int at, uint32_t v) {
        if (at + 4 <= t.size())
            qToBigEndian(v, t.data() + at);
    };
    // In the OS/2 layout the code-page ranges sit at offsets 78 and 82, so range 2 ends at byte
    // 86.
    put16(0, version);
    put32(78, range1);
    put32(82, range2);
    return t;
}

std::vector<CharSetEntry> sets_of(const QByteArray& os2)
{
    const auto ranges = os2_code_page_ranges(os2);
    // A table without usable ranges gives an empty list.
    return ranges ? char_sets_from_code_pages(*ranges) : std::vector<CharSetEntry> {};
}

QStringList scripts(const std::vector<CharSetEntry>& sets)
{
    QStringList s;
    for (const CharSetEntry& e : sets)
        s.append(e.script);
    return s;
}

} // namespace

TEST(CharSets, CodePageBitsGiveTheEnumerationsScriptsInItsOrder)
{
    // Bit positions in the first code-page range.
    const uint32_t latin1 = 1u << 0, latin2 = 1u << 1, cyrillic = 1u << 2, greek = 1u << 3, vietnamese = 1u << 8,
                   thai = 1u << 16, gb2312 = 1u << 18, johab = 1u << 21, oem = 1u << 30, symbol = 1u << 31;
    struct Case {
        const char* what;
        uint32_t range1, range2;
        std::vector<CharSetEntry> expected;
    } const cases[] = {
        { "Latin 1 only", latin1, 0, { { "Western", 0 } } },
        { "bit order, not the order of the charset numbers", symbol | greek | latin1 | cyrillic | latin2, 0,
            { { "Western", 0 }, { "Central European", 238 }, { "Cyrillic", 204 }, { "Greek", 161 }, { "Symbol", 2 } } },
        { "Asian sets", thai | gb2312 | johab | vietnamese, 0,
            { { "Vietnamese", 163 }, { "Thai", 222 }, { "CHINESE_GB2312", 134 }, { "Hangul(Johab)", 130 } } },
        // The OEM set and the DOS code pages are one script: listed once, with the first set.
        { "OEM bit and DOS code pages", latin1 | oem, (1u << 31) | (1u << 17),
            { { "Western", 0 }, { "OEM/DOS", 255 } } },
        { "DOS code pages alone", latin1, 1u << 31, { { "Western", 0 }, { "OEM/DOS", 255 } } },
        { "reserved bits say nothing", latin1 | (1u << 12) | (1u << 25), 0x0000FFFFu, { { "Western", 0 } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sets_of(os2_table(1, c.range1, c.range2)), c.expected) << c.what;
}

TEST(CharSets, TablesWithoutCodePageRangesHaveNone)
{
    // A 78-byte table ends exactly where range 1 would begin.
    EXPECT_FALSE(os2_code_page_ranges(os2_table(0, 1, 0, 78)));  // version 0 ends before them
    // Only the version is looked at here: 96 bytes with version 0 still give no ranges.
    EXPECT_FALSE(os2_code_page_ranges(os2_table(0, 1, 0)));      // version 0 padded: not read
    // Range 2 needs bytes 82..85; 84 bytes cut it.
    EXPECT_FALSE(os2_code_page_ranges(os2_table(2, 1, 0, 84)));  // cut inside range 2
    // Both ranges zero count as none, even in a version 4 table.
    EXPECT_FALSE(os2_code_page_ranges(os2_table(4, 0, 0)));      // all clear
    EXPECT_FALSE(os2_code_page_ranges(QByteArray()));
    // 86 bytes are just enough, and one bit in range 2 alone is enough.
    EXPECT_TRUE(os2_code_page_ranges(os2_table(1, 0, 1u << 30, 86)));
}

TEST(CharSets, WithoutRangesTheCharacterMapDecides)
{
    // Turns a set of code units into a predicate; the set is copied into the lambda, so it
    // outlives the call.
    const auto maps = [](std::set<char16_t> mapped) {
        return [mapped](char16_t c) { return mapped.count(c) > 0; };
    };
    std::set<char16_t> cyrillic_and_greek = { 0x0410, 0x042F, 0x0430, 0x044F, 0x0391, 0x03A9, 0x03B1, 0x03C9 };
    // Western is listed even though the set holds no Latin letter.
    EXPECT_EQ(scripts(char_sets_from_coverage(false, maps(cyrillic_and_greek))),
        QStringList({ "Western", "Cyrillic", "Greek" }));
    // One letter of a script missing: not claimed.
    std::set<char16_t> cyrillic_cut = { 0x0410, 0x042F, 0x0430 };
    EXPECT_EQ(scripts(char_sets_from_coverage(false, maps(cyrillic_cut))), QStringList({ "Western" }));
    // A symbol map is the symbol set alone, whatever else it answers.
    EXPECT_EQ(char_sets_from_coverage(true, maps(cyrillic_and_greek)), (std::vector<CharSetEntry> { { "Symbol", 2 } }));
}

TEST(CharSets, FixtureFacesReportTheirOwnSets)
{
    ensure_gui<QApplication>(); // one application for the program, whose window tests need widgets
    struct Case {
        const char* file;
        QStringList expected;
    } const cases[] = {
        { "plain.ttf", { "Western" } },
        { "shapes.ttf", { "Western", "Cyrillic" } },
        { "symbol.ttf", { "Symbol" } },
    };
    for (const Case& c : cases) {
        const QString path = fixture(c.file);
        // The file's font must load before a font is made from the path.
        ScopedLoad load(path);
        ASSERT_TRUE(load.ok()) << c.file;
        LOGFONTW lf;
        const auto font = CreateFontIndirectW(lf, path);
        ASSERT_TRUE(font) << c.file;
        EXPECT_EQ(scripts(GetAvailableCharSets(*font)), c.expected) << c.file;
    }
}
