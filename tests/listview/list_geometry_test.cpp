// The list's coordinate system: which row, boundary, button, tag label or title a point is on,
// and the clamps of the scroll position, the text offsets and the row height.

#include "listview/label_fonts.h"
#include "listview/list_geometry.h"
#include "persist/lang_pack.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "gui_app.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {


// Rows of height 100 in a list control 600 wide and 500 high.
class Geometry : public ::testing::Test {
protected:
    // Each test gets a new fixture. The 600 by 500 size makes Cell_W 600, which the slide-button
    // and text-offset numbers below rest on. With 100-pixel rows, row i spans i*100 to i*100+99.
    void SetUp() override
    {
        ensure_gui();
        g.Set_Sizes_of_BMPs(600, 500);
    }

    // n records, read, with the given text width.
    void rows(int n, int width = 0)
    {
        // This is called once per case inside a loop, so the previous case's records are dropped
        // first. Matrix holds only raw pointers while owned keeps the records alive, so the two
        // must be kept in step.
        owned.clear();
        Matrix.clear();
        for (int i = 0; i < n; ++i) {
            auto fr = std::make_unique<TFontRec>();
            // Set to the record's position in Matrix, the same relation the random gesture test
            // checks on the real list.
            fr->idx_Showing = i;
            fr->FontName = QStringLiteral("LN Shapes");
            // A record must be loaded for its font name in the title line to be hit.
            // TitleLineAndFontName clears this to see the name ignored.
            fr->FontLoaded = true;
            // A width above the 600-pixel cell is what brings up the slide-text button. The
            // default of 0 leaves it out.
            fr->Font_Width_Curr = width;
            Matrix.push_back(fr.get());
            owned.push_back(std::move(fr));
        }
    }

    // Uses the fixture's current text settings and tag table, so a case that changes text or tags
    // must do so before calling this.
    THitTestRec hit(int x, int y) const { return g.Get_Hit_Test(x, y, Matrix, text, tags); }

    ListGeometry g;
    TextSettings text;
    TagTable tags;
    std::vector<std::unique_ptr<TFontRec>> owned;
    std::vector<PFontRec> Matrix;
};

// One hit-test expectation: scroll goes into List_Scroll_V, and type and idx are the expected
// ItemType and row index, with None paired with -1.
struct RowCase {
    const char* what;
    int rows;
    int scroll;
    int x, y;
    int type, idx;
};

} // namespace

TEST_F(Geometry, PointsFallOnRowsAndBoundaries)
{
    // With 100-pixel rows, the grip around the boundary at y 100 covers 98..102 and belongs to the
    // row above, so 97 is still row 0 and 103 is already row 1. Below the last of 3 rows only the
    // upper part of the grip (298, 299) counts, and 300 and 302 fall outside. With scroll -150,
    // screen y maps to list y + 150: y 49 is 199, on row 1's grip, and y 351 is 501, past the 500
    // pixels of five rows.
    const RowCase cases[] = {
        { "top edge of row 0 is no grip", 5, 0, 10, 0, HitZone::Row, 0 },
        { "inside row 0", 5, 0, 10, 5, HitZone::Row, 0 },
        { "just above the grip under row 0", 5, 0, 10, 97, HitZone::Row, 0 },
        { "grip under row 0, upper end", 5, 0, 10, 98, HitZone::Boundary, 0 },
        { "grip under row 0, lower end", 5, 0, 10, 102, HitZone::Boundary, 0 },
        { "just below the grip under row 0", 5, 0, 10, 103, HitZone::Row, 1 },
        { "inside row 1", 5, 0, 10, 197, HitZone::Row, 1 },
        { "grip under row 1, above", 5, 0, 10, 199, HitZone::Boundary, 1 },
        { "grip under row 1, below", 5, 0, 10, 201, HitZone::Boundary, 1 },
        { "grip under the last row, upper end", 3, 0, 10, 298, HitZone::Boundary, 2 },
        { "grip under the last row", 3, 0, 10, 299, HitZone::Boundary, 2 },
        { "past the last row, on its grip", 3, 0, 10, 300, HitZone::None, -1 },
        { "past the last row, lower grip end", 3, 0, 10, 302, HitZone::None, -1 },
        { "past the last row", 3, 0, 10, 350, HitZone::None, -1 },
        { "last pixel column of the cells", 5, 0, 599, 199, HitZone::Boundary, 1 },
        { "right of the cells, on a grip", 5, 0, 600, 199, HitZone::None, -1 },
        { "right of the cells, in a row", 5, 0, 600, 150, HitZone::None, -1 },
        { "left of the cells", 5, 0, -1, 150, HitZone::None, -1 },
        { "scrolled: grip under row 1", 5, -150, 10, 49, HitZone::Boundary, 1 },
        { "scrolled: inside row 1", 5, -150, 10, 0, HitZone::Row, 1 },
        { "scrolled: inside row 4", 5, -150, 10, 320, HitZone::Row, 4 },
        { "scrolled: below the list", 5, -150, 10, 351, HitZone::None, -1 },
    };
    // Each case rebuilds its rows and scroll position, so the cases don't depend on each other's
    // order.
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        rows(c.rows);
        g.List_Scroll_V = c.scroll;
        const THitTestRec r = hit(c.x, c.y);
        EXPECT_EQ(r.ItemType, c.type);
        EXPECT_EQ(r.idx, c.idx);
        // A miss must come back as the default record, so no sub part or index is left set on it.
        if (c.type == HitZone::None) {
            EXPECT_EQ(r, THitTestRec {});
        }
    }
}

TEST_F(Geometry, AnEmptyListHitsNothingAndStaysAtTheTop)
{
    rows(0);
    for (const int y : { 0, 5, 98, 99, 100, 250, 499 }) {
        SCOPED_TRACE(y);
        EXPECT_EQ(hit(10, y), THitTestRec {});
    }
    // Both a position below the top (-300) and one above it (40) are pulled back to 0 when there
    // are no rows.
    for (const int start : { 0, -300, 40 }) {
        g.List_Scroll_V = start;
        g.Correct_List_View_Range(0);
        EXPECT_EQ(g.List_Scroll_V, 0) << "from " << start;
    }
}

// The lowest position is -(rows*100) + height - List_Bottom_Space: 30 rows give -3000 + 500 - 20 =
// -2520. The speed is zeroed when the position had to move, and always for a list shorter than the
// control, even one already at 0.
TEST_F(Geometry, ScrollPositionStaysInsideTheList)
{
    struct Case {
        size_t rows;
        int start;
        int expected;
        bool stopped; // the smooth scrolling speed was reset
    } const cases[] = {
        // Shorter than the control: always at the top, and any smooth scrolling stops.
        { 3, -250, 0, true },
        { 3, -1, 0, true },
        { 3, 40, 0, true },
        { 3, 0, 0, true },
        { 30, -99999, -2520, true }, // 20 pixels of background under the last row
        { 30, -2520, -2520, false },
        { 30, -2521, -2520, true },
        { 30, -2000, -2000, false },
        { 30, 100, 0, true },
        // 3 000 000 000 pixels of rows: no wrap-around in 32 bits.
        { 30000000, -5, -5, false },
        { 30000000, INT_MIN, INT_MIN, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows from " + std::to_string(c.start));
        g.List_Scroll_V = c.start;
        // A nonzero speed before each call lets the check below tell whether the clamp reset it.
        g.List_Scroll_V_Speed = 7.5f;
        // For 30 000 000 rows the lower bound, -3 000 000 000 + 480, lies below INT_MIN, so even
        // INT_MIN stays where it is.
        g.Correct_List_View_Range(c.rows);
        EXPECT_EQ(g.List_Scroll_V, c.expected);
        EXPECT_EQ(g.List_Scroll_V_Speed, c.stopped ? 0.0f : 7.5f);
    }
}

// Text no wider than the cell is pinned at offset 0 whatever the alignment or start. Wider text
// may slide only within the bounds the per-case comments derive. An alignment outside 0..2 leaves
// the offset as it was.
TEST_F(Geometry, TextOffsetStaysWhereTheTextCanBeSeen)
{
    struct Case {
        const char* what;
        uint8_t align;
        bool tabs;
        int text_width;
        int start;
        int expected;
    } const cases[] = {
        { "narrow, left", 0, false, 300, -50, 0 },
        { "narrow, left, pushed right", 0, false, 300, 50, 0 },
        { "narrow, centre", 1, false, 300, -50, 0 },
        { "narrow, centre, pushed right", 1, false, 300, 50, 0 },
        { "narrow, right", 2, false, 300, -50, 0 },
        { "narrow, right, pushed right", 2, false, 300, 50, 0 },
        // Left: the end of a 1000-pixel text may come 10 pixels inside a 600-pixel cell.
        { "wide, left, far left", 0, false, 1000, -5000, -410 },
        { "wide, left, at the end", 0, false, 1000, -410, -410 },
        { "wide, left, in range", 0, false, 1000, -200, -200 },
        { "wide, left, pushed right", 0, false, 1000, 50, 0 },
        // Centre: drawn from offset − 200, so −210 ends it at 590 and 200 starts it at 0.
        { "wide, centre, far left", 1, false, 1000, -5000, -210 },
        { "wide, centre, far right", 1, false, 1000, 5000, 200 },
        { "wide, centre, in range", 1, false, 1000, -100, -100 },
        // Right: drawn from offset − 405, so 0 ends it at 595 and 410 starts it at 5.
        { "wide, right, pushed left", 2, false, 1000, -50, 0 },
        { "wide, right, far right", 2, false, 1000, 5000, 410 },
        { "wide, right, in range", 2, false, 1000, 100, 100 },
        // Tab columns slide like left-aligned text whatever the alignment.
        { "tab columns, centre", 1, true, 1000, 5000, 0 },
        { "tab columns, centre, far left", 1, true, 1000, -5000, -410 },
        { "tab columns, right", 2, true, 1000, -5000, -410 },
        { "unknown alignment", 3, false, 1000, 12345, 12345 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Tab columns count only when shown and with at least one stop, so the cases without tabs
        // clear the stops as well.
        text.F_TextAlign = c.align;
        text.F_TabStops_Show = c.tabs;
        text.F_TabStops = c.tabs ? std::vector<int> { 200 } : std::vector<int> {};
        // A record outside any list is enough, as the call takes only the record and the text
        // settings.
        TFontRec fr;
        fr.Font_Width_Curr = c.text_width;
        fr.Offs_X = c.start;
        g.Correct_Cell_View_Range(fr, text);
        EXPECT_EQ(fr.Offs_X, c.expected);
    }
}

// Traced from the cases, the height is size + 1, plus 16 for the title line and 25 for the cell
// spaces, clamped to 50..700. So 20 + 1 + 16 + 25 = 62, 40 + 1 + 25 = 66, 40 + 1 + 16 = 57 and 60
// + 1 = 61, while 20 + 26 = 46 rises to 50. INT_MAX must clamp to 700 without overflowing.
TEST_F(Geometry, RowHeightFollowsTheSampleSize)
{
    struct Case {
        const char* what;
        bool titles;
        bool spaces;
        int size;
        int rec_h;
    } const cases[] = {
        { "titles and spaces", true, true, 20, 62 },
        { "below the minimum", true, true, 5, 50 },
        { "above the maximum", true, true, 900, 700 },
        { "huge", true, true, INT_MAX, 700 },
        { "negative", true, true, -100, 50 },
        { "no titles", false, true, 40, 66 },
        { "no titles, small", false, true, 20, 50 },
        { "no cell spaces", true, false, 40, 57 },
        { "neither", false, false, 60, 61 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are changed before asking for the height, since each adds its own part.
        g.F_Show_Titles = c.titles;
        g.set_cell_spaces(c.spaces);
        const int h = g.rec_h_for_font_size(c.size);
        EXPECT_EQ(h, c.rec_h);
        // Setting the height derives Cell_H, one pixel less than the row.
        g.set_List_Rec_H(h);
        EXPECT_EQ(g.Cell_H, h - 1);
        // The size box shows what was typed whenever the row height did not have to be clamped.
        if (h > ListGeometry::kMinRecH && h < ListGeometry::kMaxRecH) {
            EXPECT_EQ(g.sample_font_height(), c.size);
        }
    }
}

TEST_F(Geometry, HidingTheExtrasKeepsTheSampleSize)
{
    // Only "Show fonts titles" takes the title line away; hiding the extras leaves its space.
    g.set_List_Rec_H(g.rec_h_for_font_size(20));
    ASSERT_EQ(g.sample_font_height(), 20);
    g.extras_hidden = true;
    EXPECT_EQ(g.sample_font_height(), 20);
    // 62 is 20 + 1 + 16 + 25, the same as with the extras shown.
    EXPECT_EQ(g.rec_h_for_font_size(20), 62);
}

// Left is Cell_W / 2 - 30 with integer division: 600 and 601 give 270, 602 gives 271 and 260 gives
// 100. Top, Right and Bottom don't depend on the width, and the hit test reads Right and Bottom as
// the button's width and height.
TEST_F(Geometry, SlideButtonSitsLeftOfTheCentre)
{
    struct Case {
        int width;
        int left;
    } const cases[] = { { 600, 270 }, { 601, 270 }, { 602, 271 }, { 260, 100 } };
    for (const Case& c : cases) {
        g.Set_Sizes_of_BMPs(c.width, 500);
        EXPECT_EQ(g.Cell_W, c.width);
        EXPECT_EQ(g.r_Btn_SlideText.Left, c.left) << c.width;
        EXPECT_EQ(g.r_Btn_SlideText.Top, -14);
        EXPECT_EQ(g.r_Btn_SlideText.Right, 25);
        EXPECT_EQ(g.r_Btn_SlideText.Bottom, 12);
    }
}

TEST_F(Geometry, SlideButtonIsHitInsideItsBox)
{
    // Row 1 spans 100..199; its cell ends at 198, the button lies strictly inside
    // 270 < x < 295 and 185 < y < 197.
    rows(3, 1000);
    // The exclusive bounds are Left 270 to Left + Right = 295, and from row 1's last pixel 199 -
    // 14 = 185 to 185 + 12 = 197. So 271, 294, 186 and 196 are the outermost pixels on the button.
    struct Case {
        int x, y;
        bool on;
    } const cases[] = {
        { 271, 191, true }, { 270, 191, false }, { 294, 191, true }, { 295, 191, false },
        { 280, 186, true }, { 280, 185, false }, { 280, 196, true }, { 280, 197, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const THitTestRec r = hit(c.x, c.y);
        // A button hit leaves the row result unchanged; only the sub part and sub index show it.
        EXPECT_EQ(r.ItemType, HitZone::Row);
        EXPECT_EQ(r.idx, 1);
        EXPECT_EQ(r.ItemType_Sub, c.on ? HitPart::Button : HitPart::None);
        EXPECT_EQ(r.idx_Sub, c.on ? HitItem::SlideTextButton : HitItem::None);
    }
}

TEST_F(Geometry, SlideButtonOnlyForTextWiderThanTheCell)
{
    // The button needs text strictly wider than the 600-pixel cell. Tab columns take it away
    // unless the template is drawn as glyphs, and hidden extras take it away too.
    struct Case {
        const char* what;
        int text_width;
        bool tabs, glyphs, hidden;
        bool on;
    } const cases[] = {
        { "wider", 1000, false, false, false, true },
        { "one pixel wider", 601, false, false, false, true },
        { "as wide as the cell", 600, false, false, false, false },
        { "tab columns", 1000, true, false, false, false },
        { "tab columns in glyph mode", 1000, true, true, false, true },
        { "extras hidden", 1000, false, false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rows(3, c.text_width);
        // Tab columns are switched on in every case, so only a nonempty stop list decides whether
        // they apply.
        text.F_TabStops_Show = true;
        text.F_TabStops = c.tabs ? std::vector<int> { 200 } : std::vector<int> {};
        text.F_Show_Template_as_Glyps_from_Fonts = c.glyphs;
        g.extras_hidden = c.hidden;
        EXPECT_EQ(hit(280, 191).idx_Sub, c.on ? HitItem::SlideTextButton : HitItem::None);
    }
}

TEST_F(Geometry, TagLabelOverTheSlideButtonWins)
{
    // Thirty labelled tags reach past the middle of the cell, over the slide-text button.
    tags.resize(31);
    // Tag numbers start at 1, so the table has 31 entries with slot 0 left unused.
    for (int n = 1; n <= 30; ++n)
        tags[size_t(n)] = { QStringLiteral("Tag %1").arg(n), QColor(0, 128, 0), true };
    rows(3, 1000);
    // Only row 1, where the button is probed, carries the thirty tags.
    for (int n = 1; n <= 30; ++n)
        owned[1]->Categories[n] = true;
    int on_label = 0;
    // Each x strictly inside the button: the sub index stays SlideTextButton even on a label.
    // ItemType_Sub tells a label, with its tag number in idx_Sub_n, from the bare button, with
    // idx_Sub_n -1.
    for (int x = g.r_Btn_SlideText.Left + 1; x < g.r_Btn_SlideText.Left + 25; ++x) {
        SCOPED_TRACE(x);
        const THitTestRec r = hit(x, 191);
        EXPECT_EQ(r.ItemType, HitZone::Row);
        EXPECT_EQ(r.idx_Sub, HitItem::SlideTextButton);
        if (r.ItemType_Sub == HitPart::TagLabel) {
            ++on_label;
            EXPECT_GE(r.idx_Sub_n, 1);
            EXPECT_LE(r.idx_Sub_n, 30);
        } else {
            EXPECT_EQ(r.ItemType_Sub, HitPart::Button); // between two labels
            EXPECT_EQ(r.idx_Sub_n, -1);
        }
    }
    // At least one of those pixels must land on a label, or the overlap would go untested.
    EXPECT_GT(on_label, 0);
}

TEST_F(Geometry, TitleLineAndFontName)
{
    // The name's hit area runs from x 3 to w + 19, with w the name's width in the bold label font,
    // and the title line covers y 0..15 of the row. The name counts only for a loaded record
    // without a load error. Titles off or hidden extras remove the title part altogether.
    const int w = LabelFonts::get().bold_metrics.horizontalAdvance(QStringLiteral("LN Shapes"));
    // A real width keeps x 10 inside the name and keeps w + 19 clear of the left-edge cases.
    ASSERT_GT(w, 20);
    struct Case {
        const char* what;
        bool loaded, failed, titles, hidden;
        int scroll, x, y;
        int sub, sub_idx;
    } const cases[] = {
        { "on the name", true, false, true, false, 0, 10, 5, HitPart::Title, HitItem::FontName },
        { "left of the name", true, false, true, false, 0, 2, 5, HitPart::Title, HitItem::None },
        { "first pixel of the name", true, false, true, false, 0, 3, 5, HitPart::Title, HitItem::FontName },
        { "last pixel of the name", true, false, true, false, 0, w + 19, 5, HitPart::Title, HitItem::FontName },
        { "right of the name", true, false, true, false, 0, w + 20, 5, HitPart::Title, HitItem::None },
        { "far right in the title", true, false, true, false, 0, 500, 5, HitPart::Title, HitItem::None },
        { "last title line", true, false, true, false, 0, 10, 15, HitPart::Title, HitItem::FontName },
        { "below the title", true, false, true, false, 0, 10, 16, HitPart::None, HitItem::None },
        { "row 1 scrolled", true, false, true, false, -50, 10, 55, HitPart::Title, HitItem::FontName },
        { "row 1 scrolled, below its title", true, false, true, false, -50, 10, 66, HitPart::None, HitItem::None },
        { "not read yet", false, false, true, false, 0, 10, 5, HitPart::Title, HitItem::None },
        { "failed", true, true, true, false, 0, 10, 5, HitPart::Title, HitItem::None },
        { "titles off", true, false, false, false, 0, 10, 5, HitPart::None, HitItem::None },
        { "extras hidden", true, false, true, true, 0, 10, 5, HitPart::None, HitItem::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rows(3);
        // Every row gets the case's flags, so the scrolled cases in row 1 see the same state as
        // row 0.
        for (auto& fr : owned) {
            fr->FontLoaded = c.loaded;
            fr->Load_Error = c.failed;
        }
        g.F_Show_Titles = c.titles;
        g.extras_hidden = c.hidden;
        // At -50, screen y 55 is list y 105, five pixels into row 1's title line, and y 66 is list
        // y 116, just below it.
        g.List_Scroll_V = c.scroll;
        const THitTestRec r = hit(c.x, c.y);
        EXPECT_EQ(r.ItemType, HitZone::Row);
        EXPECT_EQ(r.ItemType_Sub, c.sub);
        EXPECT_EQ(r.idx_Sub, c.sub_idx);
    }
}
