/*
 * Drives the font information window through its public calls and simulated mouse, wheel and key
 * events, and checks what its four pages show for a loaded font, a font with companion files and a
 * font that cannot be read. The fixture builds the application, a settings store in a temporary
 * folder, a catalogue, a main window and the info window parented to it. Records come from the
 * catalogue, so freeing one or clearing the list reaches the window and closes it. Other tests
 * check that a click is ignored while the window blocks its controls, that the wheel steps the
 * character table only while that page is current, and that the bounds are saved and restored.
 */
#include "fontinfo/ui/font_info_window.h"

#include "fontinfo/font_info_text.h"
#include "fontinfo/ui/char_map_page.h"
#include "gui_app.h"
#include "persist/lang_text_ids.h"
#include "read_record.h"
#include "test_paths.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class FontInfoWindow : public ::testing::Test {
protected:
    // The main window is shown so that the tool window has a visible parent, which the escape test
    // needs in order to hand the focus back.
    void SetUp() override { main_window.show(); }
    // Clearing the catalogue after each test also closes the window and drops its record, as the
    // closing test shows.
    void TearDown() override { catalogue.Clear_List(true); }

    // A record of the catalogue, read as the loading workers read it.
    PFontRec add(const QString& path)
    {
        // The catalogue keeps the record; the returned PFontRec is the handle that Show_FontInfo,
        // Curr_Font and Delete_Mem_FontRec use.
        return catalogue.append_record(read_record(path), Catalogue::Tags::Given, false);
    }

    template <typename T>
    T* child(const char* name)
    {
        // findChild searches all descendants by object name. EXPECT is used rather than ASSERT
        // because a fatal assertion cannot return a value, so a missing widget is reported by its
        // name.
        auto* w = window.findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QString field(const char* name) { return child<QLineEdit>(name)->text(); }

    // Widgets need the application first.
    struct Application {
        Application() { ensure_gui<QApplication>(); }
    } application;
    // Members are built in declaration order: the application before any widget, the folder before
    // the settings stored in it, and the catalogue, settings and main window before the window
    // that takes them.
    QTemporaryDir data;
    SettingsStore settings { data.path() };
    Catalogue catalogue;
    QWidget main_window;
    TForm_FontInfo1 window { catalogue, settings, &main_window };
};

void click(QWidget* w, QPoint at)
{
    // The press carries LeftButton in its button state and the release carries NoButton, as a real
    // click does, and both give the global position.
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(w, &release);
}

void wheel(QWidget* w, int delta)
{
    // The wheel event is sent at the widget's centre with a vertical angle delta. A negative delta
    // moves the table towards its end, which raises the scroll bar value.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

TEST_F(FontInfoWindow, EmptyUntilAFontIsShownThenToolWindowOfTheMainWindow)
{
    // This checks the window before any font has been shown.
    EXPECT_EQ(window.windowTitle(), lang_string(LangText::FontInfoCaption));
    EXPECT_TRUE(window.windowFlags() & Qt::Tool);
    EXPECT_EQ(window.parentWidget(), &main_window);
    EXPECT_EQ(window.minimumSize(), TForm_FontInfo1::kMinimumSize);
    auto* tabs = child<QTabWidget>("sPageControl2");
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->widget(0), &window.char_map());
    const LangText captions[] = { LangText::CharMap, LangText::GeneralPage, LangText::CopyrightsPage, LangText::PanosePage };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabs->tabText(i), lang_string(captions[i])) << i;
    // No record is current until Show_FontInfo is called.
    EXPECT_FALSE(window.Curr_Font());
}

TEST_F(FontInfoWindow, FillPropsShowsTheRecordOnEveryPage)
{
    PFontRec styles = add(fixture("styles.ttf"));
    // Both counts are set by hand, so the title and the glyph field can be checked against "220
    // [250]".
    styles->GlyphsCount = 220;
    styles->GlyphsCountReal = 250;
    window.Show_FontInfo(styles);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Curr_Font(), styles);
    EXPECT_EQ(window.char_map().font(), styles);
    // The title is the font name, three spaces, then the glyph word with the two counts in
    // parentheses.
    EXPECT_EQ(window.windowTitle(), styles->FontName + QStringLiteral("   (%1: 220 [250])").arg(lang_string(LangText::Glyphs)));
    EXPECT_EQ(field("edGlyphCount"), QStringLiteral("220 [250] - ") + lang_string(LangText::UncodedGlyphsNotShown));
    EXPECT_EQ(field("edName"), styles->FontName);
    EXPECT_EQ(field("edFamily"), QStringLiteral("LN Styles"));
    EXPECT_EQ(field("edStyle"), QStringLiteral("Bold Italic"));
    EXPECT_EQ(field("edDir"), styles->Dir);
    EXPECT_EQ(field("edFile"), QStringLiteral("styles.ttf"));
    // (The page is not in front: what counts is which of the two is hidden.)
    EXPECT_FALSE(child<QLineEdit>("edFile")->isHidden());
    EXPECT_TRUE(child<QComboBox>("cbFiles")->isHidden());
    // The character-set list holds one entry per set, with the set's number stored under
    // Qt::UserRole; here that is Western with 0.
    auto* sets = child<QListWidget>("lbCharSets");
    ASSERT_EQ(sets->count(), 1);
    EXPECT_EQ(sets->item(0)->text(), QStringLiteral("Western"));
    EXPECT_EQ(sets->item(0)->data(Qt::UserRole).toInt(), 0);
    EXPECT_EQ(child<QLabel>("lbEmbeddable")->text(), lang_string(LangText::EmbedNo));
    auto* grid = child<QTableWidget>("sgPanose");
    ASSERT_EQ(grid->rowCount(), 10);
    // The Weight row is last, and its key is padded to the 15-character width of the longest key.
    EXPECT_EQ(grid->item(9, 0)->text(), QStringLiteral("Weight         "));
    EXPECT_EQ(grid->item(9, 1)->text(), QStringLiteral("Bold (#8)"));
    for (const char* name : { "edName", "edCopyright", "edGlyphCount" })
        EXPECT_TRUE(child<QLineEdit>(name)->isReadOnly()) << name;

    // A font with its companion files lists them in a drop-down.
    PFontRec type1 = add(fixture("type1.pfm"));
    // Because type1.pfm has companion files, the file field is replaced by a drop-down of three
    // entries, and the selected entry is the shown file.
    window.Show_FontInfo(type1);
    auto* files = child<QComboBox>("cbFiles");
    EXPECT_FALSE(files->isHidden());
    EXPECT_TRUE(child<QLineEdit>("edFile")->isHidden());
    EXPECT_EQ(files->count(), 3);
    EXPECT_EQ(files->currentText(), QStringLiteral("type1.pfm"));

    // The multi-line boxes take the text's lines with the caret at the start.
    PFontRec names = add(fixture("names_en_de.ttf"));
    window.Show_FontInfo(names);
    EXPECT_EQ(field("edCopyright"), QStringLiteral("Copyright LN fixtures"));
    EXPECT_EQ(field("edVersion"), QStringLiteral("Version 1.000"));
    auto* description = child<QPlainTextEdit>("mmDescription");
    EXPECT_TRUE(description->isReadOnly());
    // The caret is at position 0 with no selection, so the description opens at its first line.
    EXPECT_EQ(description->textCursor().position(), 0);
    EXPECT_FALSE(description->textCursor().hasSelection());
}

TEST_F(FontInfoWindow, AFontThatCannotBeLoadedShowsWhatItsRecordKnowsAndNothingOfTheFontBefore)
{
    PFontRec good = add(fixture("styles.ttf"));
    window.Show_FontInfo(good);
    EXPECT_EQ(field("edFamily"), QStringLiteral("LN Styles"));
    PFontRec broken = add(fixture("random.ttf"));
    broken->FontName = QStringLiteral("Broken");
    broken->GlyphsCount = 7;
    window.Show_FontInfo(broken);
    EXPECT_EQ(window.Curr_Font(), broken);
    // Only the record's own count is shown, without the bracketed part seen for styles.ttf.
    EXPECT_EQ(field("edGlyphCount"), QStringLiteral("7"));
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Broken   (")));
    EXPECT_EQ(field("edName"), QStringLiteral("Broken"));
    // Fields that only the font file can supply are empty rather than left over from styles.ttf.
    EXPECT_EQ(field("edFamily"), QString());
    EXPECT_EQ(field("edCopyright"), QString());
    // The Panose grid has no rows at all for the unreadable font.
    EXPECT_EQ(child<QTableWidget>("sgPanose")->rowCount(), 0);
}

TEST_F(FontInfoWindow, ClosesWhenItsRecordIsFreedOrTheCatalogueEmptied)
{
    PFontRec a = add(fixture("plain.ttf"));
    PFontRec b = add(fixture("styles.ttf"));
    window.Show_FontInfo(a);
    catalogue.Delete_Mem_FontRec(b); // another record: stays open
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Curr_Font(), a);
    catalogue.Delete_Mem_FontRec(a);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.Curr_Font());
    // Without this check, the character map could still point at the freed record.
    EXPECT_FALSE(window.char_map().font()); // nothing kept of the freed record

    window.Show_FontInfo(add(fixture("plain.ttf")));
    // Emptying the whole list closes the window in the same way as freeing its own record.
    catalogue.Clear_List(true);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.Curr_Font());
}

TEST_F(FontInfoWindow, EscapeClosesAndHandsTheFocusBack)
{
    window.Show_FontInfo(add(fixture("plain.ttf")));
    // The window is made active first, so that closing it has focus to hand back.
    QApplication::setActiveWindow(&window);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.Curr_Font());
    // Activation passes through the event loop, so the test waits up to two seconds for the main
    // window to become active.
    EXPECT_TRUE(wait_for([&] { return QApplication::activeWindow() == &main_window; }, 2000));
}

TEST_F(FontInfoWindow, TheClickThatOpensItPicksNoCharacter)
{
    const QString path = system_font("dejavu/DejaVuSans.ttf");
    // The test is skipped when the system font is not installed.
    SKIP_UNLESS_EXISTS(path);
    PFontRec fr = add(path);
    // The character map page is brought to the front before the font is shown, so the table is
    // visible and laid out.
    window.show_char_map_page();
    window.Show_FontInfo(fr);
    auto* table = window.char_map().findChild<QWidget*>(QStringLiteral("pbCharTable"));
    ASSERT_TRUE(table);
    // The table must be wider than three cells, so that the third cell of the first row exists.
    ASSERT_GT(table->width(), 3 * window.char_map().cell_size());
    const uint32_t before = window.char_map().current_char();
    // The point lies 5 pixels into the third cell of the first row; with 30-pixel cells, for
    // example, it is (65, 5).
    const QPoint third_cell(2 * window.char_map().cell_size() + 5, 5);
    // The controls are blocked just after the window opens.
    EXPECT_TRUE(window.F_Block_Controls());
    click(table, third_cell);
    EXPECT_EQ(window.char_map().current_char(), before);
    // The test waits up to two seconds for the block to lift, then repeats the same click.
    ASSERT_TRUE(wait_for([&] { return !window.F_Block_Controls(); }, 2000));
    click(table, third_cell);
    // The third cell holds the third entry of the glyph list.
    EXPECT_EQ(window.char_map().current_char(), window.char_map().glyphs().at(2));
    EXPECT_NE(window.char_map().current_char(), before);
}

TEST_F(FontInfoWindow, TheWheelAnywhereStepsTheTableOnceAMessageWhileItsPageIsShown)
{
    const QString path = system_font("dejavu/DejaVuSans.ttf");
    SKIP_UNLESS_EXISTS(path);
    window.Show_FontInfo(add(path));
    auto* bar = window.char_map().findChild<QScrollBar*>(QStringLiteral("sScrollBar1"));
    ASSERT_TRUE(bar);
    ASSERT_GT(bar->maximum(), 0);
    // Each wheel message moves the scroll bar by exactly one single step, whatever its delta.
    const int step = bar->singleStep();
    // Over a field of another page, and over the table: one step each, whatever the amount.
    wheel(child<QLineEdit>("edName"), -120);
    EXPECT_EQ(bar->value(), step);
    wheel(window.char_map().findChild<QWidget*>(QStringLiteral("pbCharTable")), -360);
    // The -360 delta still moves one step, not three.
    EXPECT_EQ(bar->value(), 2 * step);
    wheel(child<QListWidget>("lbCharSets")->viewport(), 120); // forward: towards the start
    EXPECT_EQ(bar->value(), step);
    // A wheel over another window is not the table's.
    wheel(&main_window, -120);
    // A wheel event over the main window leaves the table where it was.
    EXPECT_EQ(bar->value(), step);
    // With another page shown, the wheel is its controls': the licence text scrolls.
    child<QTabWidget>("sPageControl2")->setCurrentIndex(2);
    wheel(child<QPlainTextEdit>("mmLicense")->viewport(), -120);
    EXPECT_EQ(bar->value(), step);
}

TEST_F(FontInfoWindow, BoundsAreKeptUnderTheirKey)
{
    // Settings are loaded before the geometry is set, so that the save writes the window's current
    // bounds.
    settings.Load_Settings();
    window.setGeometry(120, 90, 700, 320);
    ASSERT_TRUE(settings.Save_Settings());
    const auto lines = read_settings_lines(settings.path(SettingsFile::Main));
    ASSERT_TRUE(lines);
    // The bounds are written as x,y,width,height under the FInfoWndPos key.
    EXPECT_TRUE(lines->contains(QStringLiteral("FInfoWndPos=120,90,700,320"))) << lines->join(u'|').toStdString();

    QWidget other_main;
    // A second window with a different parent receives the saved size when the settings are loaded
    // after it has been built.
    TForm_FontInfo1 again(catalogue, settings, &other_main);
    settings.Load_Settings();
    EXPECT_EQ(again.size(), QSize(700, 320));
}
