// The character map page as a user meets it: a real page on fixture fonts, driven by mouse and
// key events on its own surfaces, read through its public interface and its pictures.

#include "fontinfo/ui/char_map_page.h"
#include "fontinfo/ui/paint_box.h"

#include "catalogue/catalogue.h"
#include "gui_app.h"
#include "read_record.h"
#include "test_paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Builds a mouse event at a widget-local point and sends it synchronously. A release holds no
// buttons, and a move reports no changed button but keeps the button held, so a press, move and
// release look like a drag.
void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), type == QEvent::MouseMove ? Qt::NoButton : button,
        held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Sends only the key press; no release follows.
void key(QWidget* w, int k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The page sees the whole drag as one move of the full distance.
void drag(QWidget* w, QPoint from, QPoint to)
{
    mouse(w, QEvent::MouseButtonPress, from);
    mouse(w, QEvent::MouseMove, to);
    mouse(w, QEvent::MouseButtonRelease, to);
}

// Pixels whose grey value is below 96 count as dark ink.
bool is_dark_ink(QRgb c)
{
    return qGray(c) < 96;
}

// Counts the pixels of r that ink accepts, walking both the right and bottom edges, as QRect
// treats them as inside.
int ink_in(const QImage& img, QRect r, bool (*ink)(QRgb))
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += ink(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// A page shown at 800 by 400 with its settings stored in a temporary directory; the tests reach
// its surfaces by object name and drive them with the helpers above.
class CharMapPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Widgets need a QApplication before the page is made.
        ensure_gui<QApplication>();
        ASSERT_TRUE(data_.isValid());
        settings_ = std::make_unique<SettingsStore>(data_.path());
        page_ = std::make_unique<CharMapPage>(catalogue_, *settings_);
        page_->resize(800, 400);
        page_->show();
        // Lets the show and resize be handled before the children are looked up and their buffers
        // are read.
        QCoreApplication::processEvents();
        table_ = page_->findChild<PaintBox*>(QStringLiteral("pbCharTable"));
        view_ = page_->findChild<PaintBox*>(QStringLiteral("pbCharView"));
        zoom_ = page_->findChild<PaintBox*>(QStringLiteral("pbScale1"));
        auto_ = page_->findChild<QCheckBox*>(QStringLiteral("chAutoScale1"));
        scroll_ = page_->findChild<QScrollBar*>(QStringLiteral("sScrollBar1"));
        // A failed assertion in SetUp ends the test before any null child is used.
        ASSERT_TRUE(table_ && view_ && zoom_ && auto_ && scroll_);
    }

    // The page is given raw pointers, so each record is kept alive in records_ for the whole test.
    PFontRec font(const char* name)
    {
        records_.push_back(read_record(fixture(name)));
        return records_.back().get();
    }

    // The centre of the cell at position idx of an unscrolled table.
    QPoint cell_centre(int64_t idx) const
    {
        // Columns are the buffer width divided by the cell size, rounded down: with width 423 and
        // cell 50 there are 8 columns, and idx 9 lands at (75, 75).
        const int c = page_->cell_size(), columns = table_->buffer.width() / c;
        return QPoint(int(idx % columns) * c + c / 2, int(idx / columns) * c + c / 2);
    }

    QTemporaryDir data_;
    Catalogue catalogue_;
    std::unique_ptr<SettingsStore> settings_;
    std::vector<std::unique_ptr<TFontRec>> records_;
    // Declared after settings_ and records_, so the page is destroyed before the store and the
    // records it points at.
    std::unique_ptr<CharMapPage> page_;
    PaintBox* table_ = nullptr;
    PaintBox* view_ = nullptr;
    PaintBox* zoom_ = nullptr;
    QCheckBox* auto_ = nullptr;
    QScrollBar* scroll_ = nullptr;
};

TEST_F(CharMapPageTest, ListsTheFontsCharactersAndFallsBackToTheSpace)
{
    // The fixture covers 0x20..0x7E and 0xA0..0xFF, 95 plus 96 characters, hence 191 entries.
    const PFontRec latin = font("latin_ranges.ttf");
    ASSERT_TRUE(latin->FontLoaded);
    page_->show_font(latin);
    const std::vector<uint16_t>& g = page_->glyphs();
    ASSERT_EQ(g.size(), 191u);
    EXPECT_EQ(g[0], 0x20);
    EXPECT_EQ(g[94], 0x7E);
    EXPECT_EQ(g[95], 0xA0);
    EXPECT_EQ(g[190], 0xFF);
    EXPECT_EQ(page_->current_char(), 32u);

    // A click picks é; a font that has it keeps it, one that lacks it falls back to the first
    // entry and the space.
    const int64_t e_acute = 95 + 0xE9 - 0xA0;
    scroll_->setValue(0);
    // Subtracting the scroll value turns the unscrolled cell position into table coordinates.
    mouse(table_, QEvent::MouseButtonPress, cell_centre(e_acute) - QPoint(0, scroll_->value()));
    ASSERT_EQ(page_->current_char(), 0xE9u);
    // A fresh record of the same file: the selection is found again by its code, not kept by its
    // record.
    page_->show_font(font("latin_ranges.ttf"));
    EXPECT_EQ(page_->current_char(), 0xE9u);
    EXPECT_EQ(page_->current_index(), e_acute);
    // plain.ttf lacks é, so the selection falls back to index 0, the space, and the table scrolls
    // back to the top.
    page_->show_font(font("plain.ttf"));
    EXPECT_EQ(page_->current_char(), 32u);
    EXPECT_EQ(page_->current_index(), 0);
    EXPECT_EQ(scroll_->value(), 0);

    // No font leaves an empty list and no selected index, shown as -1.
    page_->show_font(nullptr);
    EXPECT_TRUE(page_->glyphs().empty());
    EXPECT_EQ(page_->current_index(), -1);
}

TEST_F(CharMapPageTest, ScrollRangeFollowsTheTablesColumns)
{
    page_->show_font(font("latin_ranges.ttf"));
    // The step of 50 shows the cell size: 423 / 50 gives 8 columns, 191 glyphs make 24 rows, and
    // the maximum 23 × 50 = 1150 brings the last row to the top.
    table_->setFixedWidth(423);
    // Polls until the new width has reached the table's buffer.
    ASSERT_TRUE(wait_for([&] { return table_->buffer.width() == 423; }));
    EXPECT_EQ(scroll_->maximum(), 1150);
    EXPECT_EQ(scroll_->singleStep(), 50);
    EXPECT_TRUE(scroll_->isEnabled());

    // false scrolls down by one step; two steps up from 50 stop at 0.
    page_->wheel_step(false);
    EXPECT_EQ(scroll_->value(), 50);
    page_->wheel_step(true);
    page_->wheel_step(true);
    EXPECT_EQ(scroll_->value(), 0);
}

TEST_F(CharMapPageTest, TableShowsTheSelectionAndTheCharactersInk)
{
    page_->show_font(font("latin_ranges.ttf"));
    const int c = page_->cell_size();
    // Position 0 is the space (no ink), selected; position 1 is "!" drawn with a filled shape.
    const QImage light = table_->buffer;
    // A point inside cell 0, away from its edges, shows the selection background.
    EXPECT_EQ(light.pixel(c - 5, c - 5), qRgb(0xB0, 0xE0, 0xE6));
    // x = c is the line between cell 0 and cell 1.
    EXPECT_EQ(light.pixel(c, c / 2), qRgb(0xC0, 0xC0, 0xC0)); // the edge between the two cells
    // The lower part of cell 1 holds the filled shape of "!".
    EXPECT_GT(ink_in(light, QRect(c + 1, 14, c - 2, c - 15), is_dark_ink), 50);
    // Two rows just inside the second row of cells under cell 1 must have no ink from "!".
    EXPECT_EQ(ink_in(light, QRect(c + 1, c + 1, c - 2, 2), is_dark_ink), 0) << "ink past the cell";

    // set_dark redraws at once, so the buffer read next already shows the dark look.
    page_->set_dark(true);
    const QImage dark = table_->buffer;
    EXPECT_EQ(dark.pixel(c - 5, c - 5), qRgb(0x00, 0x46, 0x64));
    // In the dark look the ink is light, so it is counted by grey above 200.
    EXPECT_GT(ink_in(dark, QRect(c + 1, 14, c - 2, c - 15), [](QRgb p) { return qGray(p) > 200; }), 50);
    // The button shows the look and toggles it.
    auto* negative = page_->findChild<QToolButton*>(QStringLiteral("tbNegative1"));
    EXPECT_TRUE(negative->isChecked());
    negative->click();
    EXPECT_FALSE(page_->dark());
    EXPECT_FALSE(negative->isChecked());
    EXPECT_EQ(table_->buffer.pixel(c - 5, c - 5), qRgb(0xB0, 0xE0, 0xE6));
}

TEST_F(CharMapPageTest, NoteBelowTheLastRowWhenGlyphsHaveNoCode)
{
    // The note is drawn in red; no other part of the table is expected to be red.
    const auto is_red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; };
    const auto red_pixels = [&] { return ink_in(table_->buffer, table_->buffer.rect(), is_red); };
    const PFontRec fr = font("latin_ranges.ttf");
    page_->show_font(fr);
    // With the last row at the top, the space below it is in view.
    scroll_->setValue(scroll_->maximum()); // the last row at the top
    EXPECT_EQ(red_pixels(), 0);
    // A real count above the coded count means glyphs without a code; showing the font again
    // redraws with the note.
    fr->GlyphsCountReal = uint32_t(fr->GlyphsCount) + 10;
    page_->show_font(fr);
    scroll_->setValue(scroll_->maximum());
    EXPECT_GT(red_pixels(), 20);
    // Only below the last row: the rows above have none.
    const QImage& t = table_->buffer;
    // The first row of cells, at the top after scrolling to the end, has no red.
    EXPECT_EQ(ink_in(t, QRect(0, 0, t.width(), page_->cell_size()), is_red), 0);
}

TEST_F(CharMapPageTest, UnusableAndSymbolFonts)
{
    // A damaged file and a record that was never read give an empty table and view.
    for (const char* name : { "truncated.ttf", "random.ttf" }) {
        // Each file gets a record of its own; the table stays white, and a click leaves the space
        // selected.
        page_->show_font(font(name));
        EXPECT_TRUE(page_->glyphs().empty()) << name;
        EXPECT_EQ(page_->current_char(), 32u) << name;
        EXPECT_EQ(table_->buffer.pixel(10, 10), qRgb(255, 255, 255)) << name;
        mouse(table_, QEvent::MouseButtonPress, QPoint(10, 10));
        EXPECT_EQ(page_->current_char(), 32u) << name;
    }
    // A record only set up for a file, never read.
    auto unread = std::make_unique<TFontRec>();
    init_file_record(*unread, fixture("latin_ranges.ttf"));
    page_->show_font(unread.get());
    EXPECT_TRUE(page_->glyphs().empty());
    // Read, then its file went away before the page was opened.
    const QString gone = data_.filePath(QStringLiteral("gone.ttf"));
    ASSERT_TRUE(QFile::copy(fixture("latin_ranges.ttf"), gone));
    records_.push_back(read_record(gone));
    ASSERT_TRUE(records_.back()->FontLoaded);
    // The file is removed after a successful read, so the page cannot open it when the font is
    // shown.
    ASSERT_TRUE(QFile::remove(gone));
    page_->show_font(records_.back().get());
    EXPECT_TRUE(page_->glyphs().empty());
    // The view's middle shows the colour used outside the glyph's box.
    EXPECT_EQ(view_->buffer.pixel(view_->width() / 2, view_->height() / 2), qRgb(0xF7, 0xF7, 0xF7));

    // A symbol font keeps its characters in the private area and answers the low codes too.
    page_->show_font(font("symbol.ttf"));
    const std::vector<uint16_t>& g = page_->glyphs();
    // 0xF041 is in the private area where a symbol font maps its characters.
    EXPECT_NE(std::find(g.begin(), g.end(), 0xF041), g.end());
    EXPECT_NE(std::find(g.begin(), g.end(), 0x0041), g.end());
    const int64_t a = std::find(g.begin(), g.end(), 0x0041) - g.begin();
    mouse(table_, QEvent::MouseButtonPress, cell_centre(a));
    EXPECT_EQ(page_->current_char(), 0x41u);
    // The view's fill colour proves the outline of the symbol was drawn for code 0x41.
    EXPECT_GT(ink_in(view_->buffer, view_->buffer.rect(), [](QRgb p) { return p == qRgb(0xAA, 0xC8, 0xFF); }), 100)
        << "the low code draws the symbol's outline";
}

TEST_F(CharMapPageTest, ZoomSliderEndsUncheckAutoAndDoubleClickRecentres)
{
    page_->show_font(font("latin_ranges.ttf"));
    ASSERT_TRUE(auto_->isChecked());
    // With Auto checked the zoom fits the box of all glyphs to the view's height.
    const float fitted = page_->zoom();
    EXPECT_NEAR(fitted, float(view_->height()) / 700.0f, 0.001f); // the box of all glyphs is 700 units high

    // A press at the slider's left end sets the minimum zoom and unchecks Auto; moving past the
    // right end clamps at the maximum.
    mouse(zoom_, QEvent::MouseButtonPress, QPoint(0, 10));
    EXPECT_FALSE(auto_->isChecked());
    EXPECT_FLOAT_EQ(page_->zoom(), 0.01f);
    mouse(zoom_, QEvent::MouseMove, QPoint(zoom_->width() + 40, 10));
    EXPECT_FLOAT_EQ(page_->zoom(), 3.0f);
    mouse(zoom_, QEvent::MouseButtonRelease, QPoint(zoom_->width(), 10));

    // Moved by a drag while Auto is off, back to the centre by a double click.
    drag(view_, QPoint(100, 100), QPoint(130, 120));
    // With Auto off, the glyph moves by the drag's full distance, (30, 20).
    EXPECT_EQ(page_->char_offset(), QPoint(30, 20));
    mouse(view_, QEvent::MouseButtonDblClick, QPoint(130, 120));
    EXPECT_EQ(page_->char_offset(), QPoint());

    // Checking Auto fits the glyph again and the view no longer moves.
    auto_->setChecked(true);
    EXPECT_NEAR(page_->zoom(), fitted, 1e-4);
    drag(view_, QPoint(100, 100), QPoint(130, 120));
    // With Auto on, drags leave the offset at zero.
    EXPECT_EQ(page_->char_offset(), QPoint());
}

TEST_F(CharMapPageTest, GlyphViewDrawsTheOutlineInTheEmBox)
{
    page_->show_font(font("latin_ranges.ttf"));
    // "!" is drawn with a square of 100..500 × 0..500 units on an advance of 600: the view's
    // middle is inside it, the box's top-left corner is not.
    mouse(table_, QEvent::MouseButtonPress, cell_centre(1));
    ASSERT_EQ(page_->current_char(), 0x21u);
    const QImage& v = view_->buffer;
    const QPoint mid(v.width() / 2, v.height() / 2);
    // The box is the advance of 600 units centred in the view, so its left edge lies 300 units
    // left of the middle; at zoom 0.5 that is 150 pixels.
    const int box_left = mid.x() - int(300 * page_->zoom());
    EXPECT_EQ(v.pixel(box_left - 3, mid.y()), qRgb(0xF7, 0xF7, 0xF7)); // outside the box
    EXPECT_EQ(v.pixel(box_left + 3, 3), qRgb(0xFF, 0xFF, 0xFF));       // the box, no ink
    EXPECT_EQ(v.pixel(mid.x(), mid.y()), qRgb(0xAA, 0xC8, 0xFF));
    // The fill switch draws the shape's inside in black.
    page_->findChild<QToolButton*>(QStringLiteral("tbShowCurves2"))->click();
    EXPECT_EQ(v.pixel(mid.x(), mid.y()), qRgb(0, 0, 0));
    // The dark look swaps the colours: white ink, a black box and dark grey outside.
    page_->set_dark(true);
    EXPECT_EQ(v.pixel(mid.x(), mid.y()), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(v.pixel(box_left + 3, 3), qRgb(0, 0, 0));
    EXPECT_EQ(v.pixel(box_left - 3, mid.y()), qRgb(0x33, 0x33, 0x33));
}

TEST_F(CharMapPageTest, BlockedPageIgnoresTheMouse)
{
    page_->show_font(font("latin_ranges.ttf"));
    // While blocked, neither the table click nor the zoom press changes the selection or Auto.
    page_->set_blocked(true);
    mouse(table_, QEvent::MouseButtonPress, cell_centre(5));
    mouse(zoom_, QEvent::MouseButtonPress, QPoint(0, 10));
    EXPECT_EQ(page_->current_index(), 0);
    EXPECT_TRUE(auto_->isChecked());
    page_->set_blocked(false);
    mouse(table_, QEvent::MouseButtonPress, cell_centre(5));
    EXPECT_EQ(page_->current_index(), 5);
}

TEST_F(CharMapPageTest, KeysMoveTheSelectionAndKeepItInView)
{
    page_->show_font(font("latin_ranges.ttf"));
    table_->setFocus();
    // The same column count the page draws with.
    const int columns = table_->buffer.width() / page_->cell_size();
    key(table_, Qt::Key_Right);
    EXPECT_EQ(page_->current_index(), 1);
    key(table_, Qt::Key_Down);
    EXPECT_EQ(page_->current_index(), 1 + columns);
    // Down moves one row; the first range is contiguous past this point, so the code grows by the
    // column count too.
    EXPECT_EQ(page_->current_char(), 0x21u + uint32_t(columns));
    key(table_, Qt::Key_End);
    EXPECT_EQ(page_->current_index(), 190);
    const int last_row_top = 190 / columns * page_->cell_size();
    // End scrolls just far enough that the whole last row is inside the table's height.
    EXPECT_LE(scroll_->value(), last_row_top);
    EXPECT_GE(scroll_->value() + table_->height(), last_row_top + page_->cell_size());
    key(table_, Qt::Key_Home);
    EXPECT_EQ(page_->current_index(), 0);
    EXPECT_EQ(scroll_->value(), 0);
}

TEST_F(CharMapPageTest, CharacterMenuAsksForExports)
{
    page_->show_font(font("latin_ranges.ttf"));
    std::vector<CharExport> asked;
    // Collects every export the page asks for.
    QObject::connect(page_.get(), &CharMapPage::export_requested, [&](CharExport what) { asked.push_back(what); });
    auto* menu = page_->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    // A right-button press selects the cell before the menu opens; wait_for polls until it is
    // visible.
    mouse(table_, QEvent::MouseButtonPress, cell_centre(3), Qt::RightButton);
    EXPECT_EQ(page_->current_index(), 3);
    ASSERT_TRUE(wait_for([&] { return menu->isVisible(); }));
    ASSERT_EQ(menu->actions().size(), 5);
    // The fourth of the five actions asks for CopySvg.
    menu->actions()[3]->trigger();
    menu->close();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], CharExport::CopySvg);

    // The menu key opens it too; without a font nothing is asked for.
    table_->setFocus();
    key(table_, Qt::Key_Menu);
    ASSERT_TRUE(wait_for([&] { return menu->isVisible(); }));
    menu->close();
    page_->show_font(nullptr);
    // With no font shown, triggering an action emits nothing, so the count stays at one.
    menu->actions()[0]->trigger();
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(CharMapPageTest, SettingsKeysRoundTrip)
{
    settings_->Load_Settings(); // as at start: nothing is written before the files were read
    page_->show_font(font("latin_ranges.ttf"));
    auto* cells = page_->findChild<PaintBox*>(QStringLiteral("pbScale2"));
    // A press at the right end of the cell slider gives the largest cell size, 300.
    mouse(cells, QEvent::MouseButtonPress, QPoint(cells->width(), 10));
    EXPECT_EQ(page_->cell_size(), 300);
    page_->findChild<QToolButton*>(QStringLiteral("tbShowCurves1"))->click(); // guides off
    page_->findChild<QToolButton*>(QStringLiteral("tbShowCurves2"))->click(); // fill switched
    page_->set_dark(true);
    ASSERT_TRUE(settings_->Save_Settings());

    QFile f(settings_->path(SettingsFile::Main));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file is read as UTF-16 text, two bytes a unit.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    // True is stored as -1 and false as 0.
    for (const char* line : { "Use_Dark_FontTable_Window=-1", "FInfoGuides=0", "FInfoBlack=-1", "FInfoCellSizeW=300" })
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("FInfoW1=")));

    SettingsStore again(data_.path());
    // restored is made before Load_Settings, so these checks show the page taking up values loaded
    // after its construction.
    CharMapPage restored(catalogue_, again);
    again.Load_Settings();
    EXPECT_EQ(restored.cell_size(), 300);
    EXPECT_TRUE(restored.dark());
    EXPECT_FALSE(restored.findChild<QToolButton*>(QStringLiteral("tbShowCurves1"))->isChecked());
    EXPECT_TRUE(restored.findChild<QToolButton*>(QStringLiteral("tbShowCurves2"))->isChecked());
}

} // namespace
