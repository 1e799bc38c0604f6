// The character map's arithmetic: the glyph array from a font's ranges, the table's columns,
// scroll range and hit test, moving the selection by keys, and the two sliders.

#include "fontinfo/char_table.h"
#include "fontinfo/glyph_array.h"

#include <gtest/gtest.h>

namespace {

const std::vector<UnicodeRange> kLatin = { { u'\x20', 95 }, { u'\xA0', 96 } };

TEST(GlyphArray, ListsEveryRangeFromItsFirstCharacterInRangeOrder)
{
    GlyphArray a;
    Fill_Glyph_Array(a, true, kLatin);
    ASSERT_EQ(a.A_Glyphs.size(), 191u);
    EXPECT_EQ(a.A_Glyphs[0], 0x20);
    EXPECT_EQ(a.A_Glyphs[94], 0x7E);
    EXPECT_EQ(a.A_Glyphs[95], 0xA0);
    EXPECT_EQ(a.A_Glyphs[190], 0xFF);
    EXPECT_EQ(a.Curr_Char_Code, 32u);
    EXPECT_EQ(a.Curr_Char_idx, 0);
}

TEST(GlyphArray, SelectionKeptOnlyWhereTheNewFontHasTheCharacter)
{
    const struct {
        const char* what;
        bool has_font;
        std::optional<std::vector<UnicodeRange>> ranges;
        uint32_t code_before;
        uint32_t code;
        int64_t idx;
    } cases[] = {
        { "no font", false, std::nullopt, 0x41, 32, -1 },
        { "unusable font", true, std::nullopt, 0x41, 32, 0 },
        { "character in the second range", true, kLatin, 0xE9, 0xE9, 95 + 0xE9 - 0xA0 },
        { "character missing", true, kLatin, 0x410, 32, 0 },
        // The ranges are given in another order: the place follows the new array.
        { "ranges reordered", true, std::vector<UnicodeRange> { { u'\xA0', 96 }, { u'\x20', 95 } }, 0x41, 0x41,
            96 + 0x41 - 0x20 },
    };
    for (const auto& c : cases) {
        GlyphArray a;
        a.Curr_Char_Code = c.code_before;
        a.Curr_Char_idx = 7; // the place in the font shown before
        Fill_Glyph_Array(a, c.has_font, c.ranges);
        EXPECT_EQ(a.Curr_Char_Code, c.code) << c.what;
        EXPECT_EQ(a.Curr_Char_idx, c.idx) << c.what;
    }
}

TEST(CharTableGeometry, ColumnsAndScrollRange)
{
    const struct {
        int width, cell;
        int64_t count;
        int columns, scroll_max;
    } cases[] = {
        { 423, 50, 191, 8, 23 * 50 },
        { 423, 50, 192, 8, 23 * 50 }, // a full last row scrolls to the top, not past it
        { 423, 50, 8, 8, 0 },         // one row: nothing to scroll
        { 423, 50, 0, 8, 0 },
        { 49, 50, 191, 0, 0 },        // narrower than a cell
        { 300, 28, 60000, 10, 5999 * 28 },
    };
    for (const auto& c : cases) {
        const CharTableGeometry g { c.width, 400, c.cell, c.count };
        EXPECT_EQ(g.columns(), c.columns) << c.width << " " << c.count;
        EXPECT_EQ(g.scroll_max(), c.scroll_max) << c.width << " " << c.count;
    }
}

TEST(CharTableGeometry, HitTest)
{
    const CharTableGeometry g { 423, 300, 50, 191 };
    const struct {
        int x, y, scroll;
        int64_t idx;
    } cases[] = {
        { 0, 0, 0, 0 },
        { 60, 10, 0, 1 },
        { 0, 50, 0, 8 },
        { 0, 0, 50, 8 },        // scrolled by one row
        { 0, 1150, 0, 184 },    // the last row
        { 349, 1199, 0, 190 },  // its last character
        { 399, 1150, 0, -1 },   // the place after it
        { 400, 0, 0, -1 },      // the strip right of the last column
        { -1, 0, 0, -1 },
        { 0, -1, 0, -1 },
    };
    for (const auto& c : cases) {
        const CharHitTest hit = g.Get_Hit_Test(c.x, c.y, c.scroll);
        EXPECT_EQ(hit.idx, c.idx) << c.x << "," << c.y << " scrolled " << c.scroll;
        EXPECT_EQ(hit.ItemType, c.idx >= 0 ? 1 : 0);
    }
    EXPECT_EQ(CharTableGeometry({ 423, 300, 50, 0 }).Get_Hit_Test(0, 0, 0).idx, -1);
}

TEST(CharTableGeometry, VisibleCellsAndScrollingToASelection)
{
    const CharTableGeometry g { 423, 350, 50, 191 };
    using Span = std::pair<int64_t, int64_t>;
    EXPECT_EQ(g.visible(0), Span(0, 56));
    EXPECT_EQ(g.visible(75), Span(8, 72)); // rows 1..8, partly
    EXPECT_EQ(g.visible(1150), Span(184, 191));
    EXPECT_EQ(g.scroll_to_show(100, 0), 12 * 50 + 50 - 350); // row 12 comes in at the bottom
    EXPECT_EQ(g.scroll_to_show(100, 1000), 12 * 50);         // ... or at the top
    EXPECT_EQ(g.scroll_to_show(100, 500), 500);              // already in view
    EXPECT_EQ(g.scroll_to_show(190, 0), 23 * 50 + 50 - 350);
    // A table lower than a cell shows the top of the row, never scrolling past the range.
    EXPECT_EQ(CharTableGeometry({ 423, 30, 50, 191 }).scroll_to_show(190, 0), 1150);
}

TEST(CharTableGeometry, KeysMoveTheSelectionWithinTheTable)
{
    const CharTableGeometry g { 423, 350, 50, 191 }; // 8 columns, 7 rows a screen
    const struct {
        int64_t from;
        CharKey key;
        int64_t to;
    } cases[] = {
        { 0, CharKey::Left, 0 },
        { 5, CharKey::Left, 4 },
        { 5, CharKey::Right, 6 },
        { 190, CharKey::Right, 190 },
        { 3, CharKey::Up, 3 },
        { 11, CharKey::Up, 3 },
        { 3, CharKey::Down, 11 },
        { 185, CharKey::Down, 185 }, // no character below
        { 0, CharKey::PageDown, 56 },
        { 150, CharKey::PageDown, 190 },
        { 100, CharKey::PageUp, 44 },
        { 20, CharKey::PageUp, 0 },
        { 100, CharKey::Home, 0 },
        { 3, CharKey::End, 190 },
        { -1, CharKey::Right, 1 }, // no selection yet: from the first
    };
    for (const auto& c : cases)
        EXPECT_EQ(move_selection(g, c.from, c.key), c.to) << c.from << " key " << int(c.key);
    EXPECT_EQ(move_selection(CharTableGeometry { 423, 350, 50, 0 }, 0, CharKey::End), -1);
}

TEST(ScaleSliders, EndsAndMarkers)
{
    const int w = 300;
    EXPECT_FLOAT_EQ(zoom_from_slider(0, w), kZoomMin);
    EXPECT_FLOAT_EQ(zoom_from_slider(-20, w), kZoomMin);
    EXPECT_FLOAT_EQ(zoom_from_slider(w / 3, w), 1.0f);
    EXPECT_FLOAT_EQ(zoom_from_slider(w, w), kZoomMax);
    EXPECT_FLOAT_EQ(zoom_from_slider(2 * w, w), kZoomMax);
    EXPECT_EQ(zoom_marker(1.0f, w), 100);

    EXPECT_EQ(cell_size_from_slider(0, w), kCellSizeMin);
    EXPECT_EQ(cell_size_from_slider(-20, w), kCellSizeMin);
    EXPECT_EQ(cell_size_from_slider(w / 2, w), 164);
    EXPECT_EQ(cell_size_from_slider(w, w), kCellSizeMax);
    EXPECT_EQ(cell_size_from_slider(2 * w, w), kCellSizeMax);
    EXPECT_EQ(cell_size_marker(kCellSizeMin, w), 0);
    EXPECT_EQ(cell_size_marker(kCellSizeMax, w), w);
    EXPECT_EQ(cell_size_from_slider(cell_size_marker(100, w), w), 100);
}

} // namespace
