// Keys on the real list control (the window's preview first, then the list): moving the
// selection with wrap-around, starred fonts, select all, type-ahead, Home, End and paging;
// the status counter, copying names and sending fonts to the top.

#include "list_harness.h"

#include "persist/lang_text_ids.h"

#include "test_paths.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<int>;

// Without a selection, Down picks the first row and Up the last, and from the first or last row
// they wrap. With several rows selected, Down leaves from the last (7 to 8) and Up from the first
// (3 to 2). Each case ends with one row selected.
TEST(ListKeys, UpAndDownWrapAroundTheList)
{
    struct Case {
        Rows before;
        int key;
        Rows after;
    };
    const Case cases[] = {
        { {}, Qt::Key_Down, { 0 } },
        { {}, Qt::Key_Up, { 29 } },
        { { 0 }, Qt::Key_Up, { 29 } },
        { { 29 }, Qt::Key_Down, { 0 } },
        { { 3, 4, 7 }, Qt::Key_Down, { 8 } },
        { { 3, 4, 7 }, Qt::Key_Up, { 2 } },
    };
    for (const Case& c : cases) {
        // A fresh harness for each case, so selections and scrolling don't carry over.
        ListHarness h(30);
        for (int i : c.before)
            h.catalogue.set_Sel(h.catalogue.Matrix[size_t(i)], true);
        h.key(c.key);
        EXPECT_EQ(h.selected(), c.after);
        EXPECT_EQ(h.catalogue.F_Sel_Cnt(), 1);
        // The new row is in view, 28 pixels from the edge it came in at.
        const int top = h.view.geometry.row_top(c.after[0]);
        EXPECT_GE(top, 0);
        EXPECT_LE(top + h.R(), h.view.geometry.height);
    }
}

TEST(ListKeys, AltArrowsMoveToStarredFontsWithoutWrapping)
{
    struct Case {
        Rows stars;
        int from;
        int key;
        Rows after;
    };
    // With no starred row in that direction the selection is cleared rather than wrapped, so the
    // count is checked against the expected size.
    const Case cases[] = {
        { { 2, 6 }, 2, Qt::Key_Down, { 6 } },
        { { 2, 6 }, 6, Qt::Key_Up, { 2 } },
        { { 2, 6 }, 6, Qt::Key_Down, {} },  // no star after the current row
        { { 2, 9 }, 6, Qt::Key_Down, { 9 } }, // the last row is starred
        { { 6 }, 2, Qt::Key_Up, {} },
    };
    for (const Case& c : cases) {
        ListHarness h(10);
        // The harness stars every visible row, so the stars are cleared before the case sets its
        // own.
        for (PFontRec fr : h.catalogue.Matrix)
            fr->Categories[1] = false;
        for (int i : c.stars)
            h.catalogue.Matrix[size_t(i)]->Categories[1] = true;
        h.catalogue.set_Sel(h.catalogue.Matrix[size_t(c.from)], true);
        h.key(c.key, Qt::AltModifier);
        EXPECT_EQ(h.selected(), c.after) << c.from;
        EXPECT_EQ(h.catalogue.F_Sel_Cnt(), int(c.after.size()));
    }
}

TEST(ListKeys, SelectAllAndClearSelection)
{
    ListHarness h(25);
    h.key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(h.catalogue.F_Sel_Cnt(), 25);
    EXPECT_EQ(h.counted(), 25);
    h.key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(h.catalogue.F_Sel_Cnt(), 0);
    EXPECT_EQ(h.counted(), 0);
}

// The rows are Arial 0, Fira 1, Foo 2, fOrum 3, Garamond 4 and Zed 5. The match is scrolled to the
// top, so V is minus its index times the row height.
TEST(ListKeys, TypeAheadScrollsToTheFirstMatchingName)
{
    ListHarness h(0);
    for (const char* name : { "Arial", "Fira", "Foo", "fOrum", "Garamond", "Zed" }) {
        auto fr = std::make_unique<TFontRec>();
        fr->FontName = QLatin1String(name);
        fr->Load_Error = true;
        h.catalogue.append_record(std::move(fr), Catalogue::Tags::Given, false);
    }
    h.key(Qt::Key_F, {}, QStringLiteral("f"));
    EXPECT_EQ(h.V(), -1 * h.R());
    // 900 ms stays below the one-second pause, so the next letter extends the search to "fo".
    h.clock.t += 900;
    h.key(Qt::Key_O, {}, QStringLiteral("o"));
    EXPECT_EQ(h.V(), -2 * h.R()) << "F then O: Foo";
    h.clock.t += 900;
    h.key(Qt::Key_R, {}, QStringLiteral("r"));
    EXPECT_EQ(h.V(), -3 * h.R()) << "FOR: fOrum, any case";
    // A pause over a second starts a new search.
    h.clock.t += 1001;
    h.key(Qt::Key_G, {}, QStringLiteral("g"));
    // Garamond is row 4. The typed string now holds just G, in capitals.
    EXPECT_EQ(h.V(), -4 * h.R());
    EXPECT_EQ(h.ia.keys.F_KeyStroke_Pressed, QStringLiteral("G"));
    EXPECT_TRUE(h.selected().empty()) << "type-ahead does not select";
}

TEST(ListKeys, HomeEndAndPagingStayInRange)
{
    ListHarness h(50);
    // End goes to the clamp's lowest position: -50 rows, plus the 500-pixel height, less
    // List_Bottom_Space.
    const int lowest = -50 * h.R() + ListHarness::kHeight - h.view.geometry.List_Bottom_Space;
    h.key(Qt::Key_End);
    EXPECT_EQ(h.V(), lowest);
    h.key(Qt::Key_PageUp);
    // Page Up moves by the height less 28 pixels, 472, and Ctrl+Down then scrolls one pixel
    // further down.
    EXPECT_EQ(h.V(), lowest + ListHarness::kHeight - 28);
    h.key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(h.V(), lowest + ListHarness::kHeight - 28 - 1);
    // Home returns to 0, and a further Page Up stays there; none of these keys selects a row.
    h.key(Qt::Key_Home);
    EXPECT_EQ(h.V(), 0);
    h.key(Qt::Key_PageUp);
    EXPECT_EQ(h.V(), 0);
    EXPECT_TRUE(h.selected().empty());

    ListHarness short_list(3);
    short_list.key(Qt::Key_End);
    EXPECT_EQ(short_list.V(), 0) << "a list shorter than the control stays at the top";
}

TEST(ListKeys, KeypadPlusAndMinusChangeTheCellSpaces)
{
    ListHarness h(5);
    // A row read from a real font file gives the list a measured sample to draw.
    h.add_read_row(system_font("dejavu/DejaVuSans.ttf"));
    const int top = h.view.geometry.Cell_WhiteSpace_Top, bottom = h.view.geometry.Cell_WhiteSpace_Bottom;
    // Ctrl with keypad plus or minus changes the top space and Alt the bottom one, here +1 on top
    // and -2 at the bottom.
    h.key(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    h.key(Qt::Key_Minus, Qt::AltModifier | Qt::KeypadModifier);
    h.key(Qt::Key_Minus, Qt::AltModifier | Qt::KeypadModifier);
    EXPECT_EQ(h.view.geometry.Cell_WhiteSpace_Top, top + 1);
    EXPECT_EQ(h.view.geometry.Cell_WhiteSpace_Bottom, bottom - 2);
    // The keys know no limits: a sample squeezed to nothing or spaces below zero still draw.
    for (int i = 0; i < 150; ++i)
        h.key(Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier);
    // 150 more pixels of bottom space leave the sample with a negative height.
    EXPECT_LT(h.view.geometry.sample_font_height(), 0);
    h.view.redraw();
    for (int i = 0; i < 300; ++i)
        h.key(Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_FALSE(h.view.painter.bmpList1_Overlay.isNull());
}

TEST(ListKeys, StatusCounterTellsWhatTheFilterHides)
{
    // Five starred rows are shown and three are hidden by the star filter. The counter shows
    // selected/shown, and adds the hidden count only when some rows are hidden.
    ListHarness h(5, 3);
    h.catalogue.set_Sel(h.catalogue.Matrix[0], true);
    h.catalogue.set_Sel(h.catalogue.Matrix[3], true);
    EXPECT_EQ(status_counter_text(h.catalogue), QStringLiteral("2/5 (") + lang_string(LangText::HiddenByFilter) + QStringLiteral(": 3)"));
    ListHarness all(4);
    EXPECT_EQ(status_counter_text(all.catalogue), QStringLiteral("0/4"));
}

TEST(ListKeys, SelectedNamesComeInDisplayOrder)
{
    ListHarness h(6);
    EXPECT_TRUE(h.ia.selection.selected_font_names().isEmpty());
    // Set in the order 4 then 1, yet names and file paths come out by row, 1 before 4.
    for (int i : { 4, 1 })
        h.catalogue.set_Sel(h.catalogue.Matrix[size_t(i)], true);
    EXPECT_EQ(h.ia.selection.selected_font_names(), (QStringList { QStringLiteral("Font 1"), QStringLiteral("Font 4") }));
    EXPECT_EQ(h.ia.selection.selected_file_names(),
        (QStringList { QStringLiteral("/nonexistent/font1.ttf"), QStringLiteral("/nonexistent/font4.ttf") }));
}

TEST(ListKeys, SendToTopMovesMatchingFontsInBothArrays)
{
    struct Case {
        Catalogue::SendToTop which;
        QStringList order;
    };
    // Selected moves rows 2 and 5 to the top in their old order, and Checked moves the starred row
    // 4. The other rows keep their order.
    const Case cases[] = {
        { Catalogue::SendToTop::Selected, { "Font 2", "Font 5", "Font 0", "Font 1", "Font 3", "Font 4" } },
        { Catalogue::SendToTop::Checked, { "Font 4", "Font 0", "Font 1", "Font 2", "Font 3", "Font 5" } },
    };
    for (const Case& c : cases) {
        ListHarness h(6);
        for (PFontRec fr : h.catalogue.Matrix)
            fr->Categories[1] = false;
        h.catalogue.Matrix[4]->Categories[1] = true;
        h.catalogue.set_Sel(h.catalogue.Matrix[5], true);
        h.catalogue.set_Sel(h.catalogue.Matrix[2], true);
        // The Ctrl-click selects row 3 and leaves it as the anchor and the last hit. Deselecting
        // it afterwards leaves rows 2 and 5 selected. Sending to the top must clear both the
        // anchor and the last hit.
        h.click(h.body(3), Qt::LeftButton, Qt::ControlModifier); // an anchor that must not survive
        h.catalogue.set_Sel(h.catalogue.Matrix[3], false);
        h.ia.send_to_top(c.which);
        QStringList shown, all;
        for (size_t i = 0; i < h.catalogue.Matrix.size(); ++i) {
            shown.append(h.catalogue.Matrix[i]->FontName);
            // Both the shown list and the full list are reordered and renumbered, so each index
            // field matches its position.
            EXPECT_EQ(h.catalogue.Matrix[i]->idx_Showing, int(i));
        }
        for (size_t i = 0; i < h.catalogue.Matrix_Orig.size(); ++i) {
            all.append(h.catalogue.Matrix_Orig[i]->FontName);
            EXPECT_EQ(h.catalogue.Matrix_Orig[i]->idx_MatrixOrig, int(i));
        }
        EXPECT_EQ(shown, c.order);
        EXPECT_EQ(all, c.order);
        EXPECT_EQ(h.catalogue.F_Sel_Cnt(), 2);
        EXPECT_EQ(h.ia.mouse.Mouse_At_Last_HitTest.idx, -1);
        EXPECT_EQ(h.ia.selection.anchor(), -1);
    }
}

} // namespace
