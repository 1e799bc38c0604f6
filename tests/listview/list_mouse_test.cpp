// The mouse on the real list control: selection by click, Ctrl and Shift with the anchor
// rules, the right button, the list's own double clicks, row resizing at a boundary, sliding a
// text, and the start of a file drag.

#include "list_harness.h"

#include "test_paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<int>;

TEST(ListMouse, ClickCtrlAndShiftFollowTheAnchorRules)
{
    ListHarness h(12);
    h.click(h.body(3));
    EXPECT_EQ(h.selected(), Rows({ 3 }));
    h.click(h.body(7), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(h.selected(), Rows({ 3, 4, 5, 6, 7 }));
    // Row 7 is the anchor now: its state (selected) goes into 5..6, nothing is taken away.
    h.click(h.body(5), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(h.selected(), Rows({ 3, 4, 5, 6, 7 }));
    // Ctrl+click on a selected row deselects it alone.
    h.click(h.body(4), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(h.selected(), Rows({ 3, 5, 6, 7 }));
    EXPECT_EQ(h.catalogue.F_Sel_Cnt(), 4);
    // Shift from the deselected row 4 up to 1 clears 1..3.
    h.click(h.body(1), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(h.selected(), Rows({ 5, 6, 7 }));
    EXPECT_EQ(h.catalogue.F_Sel_Cnt(), 3);
    // A plain click on an unselected row selects it alone.
    h.click(h.body(2));
    EXPECT_EQ(h.selected(), Rows({ 2 }));
    EXPECT_EQ(h.catalogue.F_Sel_Cnt(), 1);
    // A click below the last row clears the selection.
    h.view.geometry.List_Scroll_V = -(12 * h.R() - 300);
    h.view.redraw();
    h.click(QPoint(300, 490));
    EXPECT_TRUE(h.selected().empty());
    EXPECT_EQ(h.catalogue.F_Sel_Cnt(), 0);
    // That press left no anchor: a Shift+click extends nothing.
    h.click(h.body(8), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(h.selected().empty());
}

// Whatever one press does to the selection, the window hears of it once (the status bar and the
// tag checks are computed per notice), and not at all when nothing changed.
TEST(ListMouse, OnePressTellsTheSelectionOnceAtMost)
{
    struct Case {
        const char* what;
        int row; // -1: below the last row
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int notices;
    } const cases[] = {
        { "a plain press on another row", 3, Qt::LeftButton, {}, 1 },
        { "a plain press on the one selected row", 2, Qt::LeftButton, {}, 0 },
        { "Ctrl on a selected row", 2, Qt::LeftButton, Qt::ControlModifier, 1 },
        { "Shift over several rows", 0, Qt::LeftButton, Qt::ShiftModifier, 1 },
        { "the right button on a selected row", 2, Qt::RightButton, {}, 0 },
        { "below the last row", -1, Qt::LeftButton, {}, 1 },
    };
    for (const Case& c : cases) {
        ListHarness h(4);
        h.click(h.body(2));
        h.clock.t += 5000; // no double click
        int notices = 0;
        QObject::connect(&h.catalogue, &Catalogue::selection_changed, [&] { ++notices; });
        const QPoint at = c.row >= 0 ? h.body(c.row) : QPoint(300, h.view.geometry.row_top(4) + 10);
        h.press(at, c.button, c.modifiers);
        h.release(at, c.button);
        EXPECT_EQ(notices, c.notices) << c.what;
        EXPECT_EQ(h.catalogue.F_Sel_Cnt(), h.counted()) << c.what;
    }
}

// The keys that move the selection move the anchor with it, so a Shift+click extends from the
// row they selected; keys that only scroll leave the anchor at the clicked row.
TEST(ListMouse, ShiftClickExtendsFromTheRowTheKeysSelected)
{
    struct Case {
        const char* what;
        Rows stars;
        int clicked;
        int key;
        Qt::KeyboardModifiers modifiers;
        int shift_clicked;
        Rows after;
    } const cases[] = {
        { "Down", {}, 3, Qt::Key_Down, {}, 7, { 4, 5, 6, 7 } },
        { "Up", {}, 7, Qt::Key_Up, {}, 2, { 2, 3, 4, 5, 6 } },
        { "Alt+Down to the next star", { 5 }, 1, Qt::Key_Down, Qt::AltModifier, 8, { 5, 6, 7, 8 } },
        { "Alt+Up to the previous star", { 2 }, 6, Qt::Key_Up, Qt::AltModifier, 0, { 0, 1, 2 } },
        { "End scrolls without selecting", {}, 3, Qt::Key_End, {}, 7, { 3, 4, 5, 6, 7 } },
    };
    for (const Case& c : cases) {
        ListHarness h(12);
        for (PFontRec fr : h.catalogue.Matrix)
            fr->Categories[1] = false;
        for (int i : c.stars)
            h.catalogue.Matrix[size_t(i)]->Categories[1] = true;
        h.click(h.body(c.clicked));
        h.key(c.key, c.modifiers);
        h.click(h.body(c.shift_clicked), Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_EQ(h.selected(), c.after) << c.what;
        EXPECT_EQ(h.catalogue.F_Sel_Cnt(), int(c.after.size())) << c.what;
    }
}

TEST(ListMouse, ShiftClickWithAnAnchorThatIsGoneOnlyRecounts)
{
    ListHarness h(6);
    h.click(h.body(2));
    h.ia.selection.set_anchor(40); // the list shrank since
    h.click(h.body(4), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(h.selected(), Rows({ 2 }));
    EXPECT_EQ(h.catalogue.F_Sel_Cnt(), 1);
}

TEST(ListMouse, RightButtonKeepsAMultipleSelectionAndOpensTheMenu)
{
    ListHarness h(8);
    h.click(h.body(1));
    h.click(h.body(3), Qt::LeftButton, Qt::ShiftModifier);
    h.click(h.body(2), Qt::RightButton);
    EXPECT_EQ(h.selected(), Rows({ 1, 2, 3 }));
    EXPECT_EQ(h.signals_seen["menu"], 1);
    h.click(h.body(4), Qt::RightButton);
    EXPECT_EQ(h.selected(), Rows({ 4 }));
    EXPECT_EQ(h.signals_seen["menu"], 2);
}

TEST(ListMouse, PlainPressOnASelectedRowWaitsForDragOrRelease)
{
    ListHarness h(8);
    h.click(h.body(1));
    h.click(h.body(3), Qt::LeftButton, Qt::ShiftModifier);
    // Pressed and released without moving: the row alone stays selected.
    h.clock.t += 2000;
    h.click(h.body(2));
    EXPECT_EQ(h.selected(), Rows({ 2 }));
    // Pressed and moved beyond the drag distance: a drag of the selection, which is kept.
    h.click(h.body(4), Qt::LeftButton, Qt::ShiftModifier);
    h.clock.t += 2000;
    h.press(h.body(3));
    h.move(h.body(3) + QPoint(2, 1), Qt::LeftButton);
    EXPECT_EQ(h.signals_seen["drag"], 0);
    h.move(h.body(3) + QPoint(40, 0), Qt::LeftButton);
    EXPECT_EQ(h.signals_seen["drag"], 1);
    // The drag ran (the test platform drops at once); the files of these records do not exist,
    // as after a drop that moved them, so the three records left the list.
    EXPECT_EQ(h.catalogue.Matrix.size(), 5u);
    EXPECT_TRUE(h.selected().empty());
    EXPECT_EQ(h.catalogue.F_Sel_Cnt(), 0);
}

TEST(ListMouse, DoubleClicksAreCountedByTheList)
{
    struct Case {
        const char* what;
        int second_row;
        uint32_t pause;
        bool opens;
    };
    const Case cases[] = {
        { "same row within 500 ms", 2, 300, true },
        { "same row after 600 ms", 2, 600, false },
        { "another row", 3, 100, false },
    };
    for (const Case& c : cases) {
        ListHarness h(8);
        h.click(h.body(2));
        h.clock.t += c.pause;
        h.click(h.body(c.second_row));
        EXPECT_EQ(h.signals_seen["edit"], c.opens ? 3 : 0) << c.what;
    }
    // After a press on another row body the next press is a first press.
    ListHarness h(8);
    h.click(h.body(2));
    h.clock.t += 100;
    h.click(h.body(3));
    h.clock.t += 100;
    h.click(h.body(3));
    EXPECT_EQ(h.signals_seen["edit"], 0);
}

TEST(ListMouse, BoundaryDoubleClickResetsTheHeightKeepingTheTopRow)
{
    ListHarness h(40);
    h.view.geometry.set_List_Rec_H(150);
    h.view.geometry.List_Scroll_V = -5 * 150;
    h.view.redraw();
    h.click(h.boundary(6));
    h.clock.t += 200;
    h.click(h.boundary(6));
    EXPECT_EQ(h.R(), 100);
    EXPECT_EQ(h.view.geometry.Cell_H, 99);
    EXPECT_EQ(h.V(), -5 * 100);
}

TEST(ListMouse, BoundaryDragSpreadsTheRowsDownToThePointer)
{
    struct Case {
        int to; // pixels below the first visible row's top
        int height;
    };
    for (const Case& c : { Case { 600, 200 }, Case { 90, 50 }, Case { 5000, 700 } }) {
        ListHarness h(40);
        h.view.geometry.List_Scroll_V = -3 * 100 - 40; // row 3 is the first one showing, from y = -40
        h.view.redraw();
        const int first_top = h.view.geometry.row_top(3);
        // The boundary under the third visible row.
        h.press(h.boundary(5));
        h.move(QPoint(300, first_top + c.to), Qt::LeftButton);
        h.release(QPoint(300, first_top + c.to));
        EXPECT_EQ(h.R(), c.height) << c.to;
        EXPECT_EQ(h.view.geometry.row_top(3), first_top) << "the first visible row keeps its place";
        EXPECT_FALSE(h.view.painter.hints.Help_Resize);
    }
}

TEST(ListMouse, SlideTextButtonSlidesOneRowOrWithAltAll)
{
    ListHarness h(2);
    h.view.text.F_SampleText = QString(60, u'W');
    h.view.text.Prepare_F_Substrings();
    h.view.text_settings_changed();
    PFontRec wide = h.add_read_row(system_font("dejavu/DejaVuSans.ttf"));
    if (!wide)
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const ListGeometry& g = h.view.geometry;
    ASSERT_TRUE(g.slide_button_shown(*wide, h.view.text));
    const QPoint button(g.r_Btn_SlideText.Left + 12, g.row_top(2) + g.Cell_H - 8);
    h.press(button);
    h.move(button - QPoint(150, 0), Qt::LeftButton);
    h.release(button - QPoint(150, 0));
    EXPECT_EQ(wide->Offs_X, -150);
    EXPECT_EQ(h.catalogue.Matrix[0]->Offs_X, 0);
    // Far beyond the text's end: the row's clamp stops it.
    h.clock.t += 1000;
    h.press(button);
    h.move(button - QPoint(100000, 0), Qt::LeftButton);
    h.release(button - QPoint(100000, 0));
    EXPECT_EQ(wide->Offs_X, g.Cell_W - wide->Font_Width_Curr - g.Cell_Buttons_W - 10);
    // With Alt every row gets the offset.
    h.clock.t += 1000;
    h.press(button, Qt::LeftButton, Qt::AltModifier);
    h.move(button - QPoint(30, 0), Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(h.catalogue.Matrix[0]->Offs_X, h.catalogue.Matrix[1]->Offs_X);
    EXPECT_NE(h.catalogue.Matrix[0]->Offs_X, 0);
    h.release(button);
    // A double click on the button brings the row back; with Alt all of them.
    h.clock.t += 1000;
    h.click(button);
    h.clock.t += 100;
    h.click(button);
    EXPECT_EQ(wide->Offs_X, 0);
    EXPECT_NE(h.catalogue.Matrix[0]->Offs_X, 0);
    h.clock.t += 1000;
    h.click(button);
    h.clock.t += 100;
    h.click(button, Qt::LeftButton, Qt::AltModifier);
    for (PFontRec fr : h.catalogue.Matrix)
        EXPECT_EQ(fr->Offs_X, 0);
}

TEST(ListMouse, MovedFilesLeaveTheListAfterTheDrag)
{
    QTemporaryDir dir;
    ListHarness h(0);
    for (int i = 0; i < 3; ++i) {
        const QString path = dir.filePath(QStringLiteral("f%1.ttf").arg(i));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        auto fr = std::make_unique<TFontRec>();
        init_file_record(*fr, path);
        fr->Load_Error = true;
        fr->Sel = i != 2;
        h.catalogue.append_record(std::move(fr), Catalogue::Tags::Given, false);
    }
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("f0.ttf"))));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("f2.ttf")))); // not selected: stays
    h.ia.mouse.file_drag_done();
    QStringList left;
    for (PFontRec fr : h.catalogue.Matrix)
        left.append(fr->FName);
    EXPECT_EQ(left, (QStringList { QStringLiteral("f1.ttf"), QStringLiteral("f2.ttf") }));
    EXPECT_EQ(h.catalogue.F_Sel_Cnt(), 1);
}

// A filter that rebuilds the list shows it from its top, and the row remembered under the
// mouse (the anchor of a Shift-click) is forgotten: another font stands there now.
TEST(ListMouse, AFilterStartsTheListAtTheTopAndForgetsTheHoveredRow)
{
    ListHarness h(40);
    h.view.geometry.List_Scroll_V = -10 * h.R();
    h.click(h.body(12));
    ASSERT_EQ(h.ia.mouse.Mouse_At_Last_HitTest.idx, 12);
    std::vector<PFontRec> odd;
    for (size_t i = 1; i < h.catalogue.Matrix_Orig.size(); i += 2)
        odd.push_back(h.catalogue.Matrix_Orig[i].get());
    h.catalogue.show_records(odd);
    EXPECT_EQ(h.view.geometry.List_Scroll_V, 0);
    EXPECT_EQ(h.ia.mouse.Mouse_At_Last_HitTest, THitTestRec {});
    EXPECT_EQ(h.ia.selection.anchor(), -1);
    EXPECT_EQ(h.view.painter.Mouse_At_Last_Point, QPoint(-1, -1));
    EXPECT_EQ(h.catalogue.Matrix.size(), 20u);
}

} // namespace
