// The styles panel over the program's styles and a real list: the preset box and its buttons,
// the fill and outline checks that never both go off, the colour swatches through the colour
// dialog, the number boxes, random colours, the reset and "hide all extras", each reaching the
// list's drawing; and a deleted preset that stays deleted after a restart.

#include "list_harness.h"

#include "listview/ui/color_swatch.h"
#include "listview/ui/styles_panel.h"
#include "persist/lang_text_ids.h"
#include "test_paths.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

namespace {

// These are the built-in names in the box's alphabetical order, so "Inverted Outlines" comes
// before "Outlines".
const QStringList kBuiltInSorted = { "Invert", "Inverted Outlines", "Outlines", "Sample 1", "Sample 2", "Sample 3", "Sample 4" };

// A control that is not found is reported by its object name, but the null pointer is still
// returned to the caller.
template <typename T>
T* control(const QWidget& panel, const char* name)
{
    T* w = panel.findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QStringList items(const QComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

// The user types `text` into the preset box.
void type_name(QComboBox& box, const QString& text)
{
    // Selecting everything first makes the insert replace the whole text, the way a user types
    // over it. An empty text leaves the box empty.
    box.lineEdit()->selectAll();
    box.lineEdit()->insert(text);
}

// The user picks `name` from the preset box's list.
void pick(QComboBox& box, const QString& name)
{
    // findText matches exactly and with letter case by default. The ASSERT only returns from this
    // helper, so a missing name is recorded as a failure.
    const int i = box.findText(name);
    ASSERT_GE(i, 0) << name.toStdString();
    box.setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which is the signal for a user's choice. It is
    // emitted here by hand so the panel's handler for a picked preset runs.
    emit box.activated(i);
}

// Presses a swatch with `button` and answers the colour dialog it opens: `color` and OK, or
// Cancel when none. Returns the colour the dialog opened with.
std::optional<QColor> press_swatch(ColorSwatch& swatch, std::optional<QColor> color, Qt::MouseButton button = Qt::LeftButton)
{
    std::optional<QColor> opened_with;
    // The colour dialog is modal and runs its own event loop inside sendEvent below, so the answer
    // has to come from a timer. The timer fires inside that loop every 5 ms until a QColorDialog
    // is the active modal widget.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The timer stops at once so the dialog is answered only once. The colour it opened with
        // is recorded before it is changed.
        answer.stop();
        opened_with = dialog->currentColor();
        if (color) {
            dialog->setCurrentColor(*color);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    answer.start();
    // The press lands 5 pixels into the swatch, and the same button is given as the pressed button
    // and the button state.
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), swatch.mapToGlobal(QPointF(5, 5)), button, button, {});
    QCoreApplication::sendEvent(&swatch, &e);
    // If no dialog ever opens, opened_with stays empty: the wait fails and the helper returns no
    // colour.
    EXPECT_TRUE(wait_for([&] { return opened_with.has_value() && !QApplication::activeModalWidget(); }, 10000));
    // This lets any events queued by the closing dialog reach the panel and the list before the
    // caller checks them.
    QCoreApplication::processEvents();
    return opened_with;
}

// Sets LETTERNEST_DATA_DIR while it lives.
class DataDir {
public:
    // The old value is kept and the variable is pointed at a fresh temporary folder. The folder
    // exists before the body runs, because dir_ is declared first.
    DataDir() : saved_(qgetenv("LETTERNEST_DATA_DIR")) { qputenv("LETTERNEST_DATA_DIR", QFile::encodeName(dir_.path())); }
    ~DataDir()
    {
        // An empty saved value is restored by unsetting, so a variable that was set but empty
        // comes back unset.
        if (saved_.isEmpty())
            qunsetenv("LETTERNEST_DATA_DIR");
        else
            qputenv("LETTERNEST_DATA_DIR", saved_);
    }

private:
    QTemporaryDir dir_;
    QByteArray saved_;
};

// The members are initialised in order: the harness, its styles, a panel over those styles, and
// then the panel's controls looked up by object name. The lookups must come after the panel.
class StylesPanelTest : public ::testing::Test {
protected:
    ListHarness h { 3 };
    StylePresets& styles = h.core.styles();
    StylesPanel panel { styles };
    QComboBox* box = control<QComboBox>(panel, "cbStylePreset1");
    QToolButton* add = control<QToolButton>(panel, "sbPresetAdd1");
    QToolButton* del = control<QToolButton>(panel, "sbPresetDel1");
    QCheckBox* fill = control<QCheckBox>(panel, "cbStyle_Fill1");
    QCheckBox* stroke = control<QCheckBox>(panel, "cbStyle_Stroke1");
    QCheckBox* only_font = control<QCheckBox>(panel, "cb_Style_Show_Only_Font1");

    // A pixel of the list below its last row, where only the background shows.
    QColor list_background() const { return h.view.painter.bmpList1.pixelColor(400, ListHarness::kHeight - 20); }
    // This reads the vertical scroll bitmap at x 10, three pixels above ListHarness::kBar. The
    // tests compare it with the list background.
    QColor scroll_bar_background() const { return h.ia.scroller.bmpScroll_V.pixelColor(10, ListHarness::kBar - 3); }
};

TEST_F(StylesPanelTest, StartsWithTheBuiltInPresetsSortedAndButtonsThatWaitForAName)
{
    for (const char* name : { "tabStyles1", "shpStyleFill1", "shpStyleStroke1", "udStyleStrokeSize1", "udStyleStrokeOffsX1",
             "udStyleStrokeOffsY1", "lbOffset1", "shpStyleBackList1", "lbBack1", "sbRandomColors1", "sbResetStyles1" })
        control<QWidget>(panel, name);
    EXPECT_EQ(items(*box), kBuiltInSorted);
    EXPECT_TRUE(box->currentText().isEmpty());
    EXPECT_EQ(box->lineEdit()->placeholderText(), lang_string(LangText::StylePresetsPlaceholder));
    EXPECT_TRUE(fill->isChecked());
    EXPECT_FALSE(stroke->isChecked());

    // Each case types over the one before it. Empty or blank names leave both buttons off, a
    // padded name or an existing name turns them on, and clearing the box turns them off again.
    const struct {
        const char* typed;
        bool enabled;
    } cases[] = { { "", false }, { "  ", false }, { " a ", true }, { "Sample 1", true }, { "", false } };
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(del->isEnabled());
    for (const auto& c : cases) {
        type_name(*box, QString::fromUtf8(c.typed));
        EXPECT_EQ(add->isEnabled(), c.enabled) << '"' << c.typed << '"';
        EXPECT_EQ(del->isEnabled(), c.enabled) << '"' << c.typed << '"';
    }
}

TEST_F(StylesPanelTest, FillAndOutlineAreNeverBothOff)
{
    const struct {
        const char* what;
        bool fill_on, stroke_on;
        bool click_fill; // else the outline box
        bool fill_after, stroke_after;
    } cases[] = {
        { "fill off while the outline is off", true, false, true, false, true },
        { "outline off while the fill is off", false, true, false, true, false },
        { "fill off with the outline on", true, true, true, false, true },
        { "fill back on", false, true, true, true, true },
        { "outline on", true, false, false, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Turning the fill on first lets the next two setters reach any pair of states. For
        // example, fill off with outline on needs the outline on before the fill goes off.
        styles.set_Fill_On(true);
        styles.set_Stroke_On(c.stroke_on);
        styles.set_Fill_On(c.fill_on);
        ASSERT_EQ(fill->isChecked(), c.fill_on);
        ASSERT_EQ(stroke->isChecked(), c.stroke_on);
        (c.click_fill ? fill : stroke)->click();
        EXPECT_EQ(fill->isChecked(), c.fill_after);
        EXPECT_EQ(stroke->isChecked(), c.stroke_after);
        EXPECT_EQ(styles.current().Fill_On, c.fill_after);
        EXPECT_EQ(styles.current().Stroke_On, c.stroke_after);
        EXPECT_EQ(h.view.look.style, styles.current()) << "the list draws the panel's style";
    }
}

TEST_F(StylesPanelTest, SwatchesPickThroughTheColourDialog)
{
    auto* fill_swatch = control<ColorSwatch>(panel, "shpStyleFill1");
    auto* stroke_swatch = control<ColorSwatch>(panel, "shpStyleStroke1");
    auto* back_swatch = control<ColorSwatch>(panel, "shpStyleBackList1");
    // The fill off, so that picking its colour turns it on.
    stroke->click();
    fill->click();
    ASSERT_FALSE(styles.current().Fill_On);
    // The ruler's marker bitmap is light here while the background is white. It must darken once
    // the background turns black.
    const QColor ruler_before = h.ia.ruler.bmpMarkers.pixelColor(2, 2);
    ASSERT_GT(ruler_before.lightness(), 150) << "white shows through the ruler";
    const struct {
        const char* what;
        ColorSwatch* swatch;
        Qt::MouseButton button;
        QColor picked;
        TColor stored;
        QCheckBox* turned_on;
        // This pointer to a member picks the field of the style each case checks.
        TColor TStylePreset::*field;
    } cases[] = {
        { "black fill is kept as 1", fill_swatch, Qt::LeftButton, Qt::black, 0x000001, fill, &TStylePreset::Fill_color },
        { "outline, right button", stroke_swatch, Qt::RightButton, QColor(0x80, 0, 0), 0x000080, stroke, &TStylePreset::Stroke_Color },
        { "background", back_swatch, Qt::LeftButton, QColor(0x12, 0x34, 0x56), 0x563412, nullptr, &TStylePreset::BackList_color },
        { "black background", back_swatch, Qt::MiddleButton, Qt::black, 0x000001, nullptr, &TStylePreset::BackList_color },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QColor before = c.swatch->color();
        // The dialog must open with the colour the swatch showed before the press.
        EXPECT_EQ(press_swatch(*c.swatch, c.picked, c.button), before) << "the dialog opens with the swatch's colour";
        EXPECT_EQ(styles.current().*c.field, c.stored);
        EXPECT_EQ(c.swatch->color(), color_from_tcolor(c.stored));
        // Picking a fill or outline colour turns its check on. The background has no check.
        if (c.turned_on) {
            EXPECT_TRUE(c.turned_on->isChecked());
        }
        EXPECT_TRUE(fill->isEnabled() && stroke->isEnabled());
        EXPECT_EQ(h.view.look.style, styles.current());
    }
    // The last background, drawn below the rows and in the strips beside them.
    EXPECT_EQ(list_background(), QColor(1, 0, 0));
    EXPECT_EQ(scroll_bar_background(), QColor(1, 0, 0));
    EXPECT_LT(h.ia.ruler.bmpMarkers.pixelColor(2, 2).lightness(), ruler_before.lightness() - 50) << "the ruler shows it through";

    const TStylePreset before = styles.current();
    // Cancel must change neither the style nor the swatch.
    press_swatch(*back_swatch, std::nullopt);
    EXPECT_EQ(styles.current(), before) << "Cancel changes nothing";
    EXPECT_EQ(back_swatch->color(), QColor(1, 0, 0));
}

// The outline's width and offset reach the drawn row: the outline of a real font's text moves
// by the offset typed and grows with the width.
TEST_F(StylesPanelTest, NumberBoxesReachTheDrawnOutline)
{
    const QString font = system_font("dejavu/DejaVuSans.ttf");
    SKIP_UNLESS_EXISTS(font);
    const PFontRec row = h.add_read_row(font);
    ASSERT_NE(row, nullptr);
    auto* size = control<QSpinBox>(panel, "udStyleStrokeSize1");
    auto* dx = control<QSpinBox>(panel, "udStyleStrokeOffsX1");
    auto* dy = control<QSpinBox>(panel, "udStyleStrokeOffsY1");
    EXPECT_EQ(size->minimum(), 1);
    EXPECT_EQ(size->maximum(), 50);
    EXPECT_EQ(dx->minimum(), -50);
    EXPECT_EQ(dy->maximum(), 50);

    // The outline is made blue and the fill is switched off, so the only strongly blue pixels in
    // the row are the outline.
    press_swatch(*control<ColorSwatch>(panel, "shpStyleStroke1"), QColor(0, 0, 0xFF));
    fill->click(); // the outline alone
    ASSERT_TRUE(styles.current().Stroke_On && !styles.current().Fill_On);
    // The blue of the real row: its leftmost and topmost pixel, and how many there are.
    struct Blue {
        QPoint corner { INT_MAX, INT_MAX };
        int count = 0;
    };
    // The scan covers the row's band of h.R() pixel lines, starting at its top. The corner takes
    // the smallest x and the smallest y separately, so it need not be a single pixel.
    const auto blue = [&] {
        const QImage& img = h.view.painter.bmpList1;
        const int top = h.view.geometry.row_top(row->idx_Showing);
        Blue b;
        for (int y = top; y < top + h.R(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.blue() > 200 && c.red() < 80 && c.green() < 80) {
                    b.corner = QPoint(std::min(b.corner.x(), x), std::min(b.corner.y(), y));
                    ++b.count;
                }
            }
        return b;
    };
    const Blue at_rest = blue();
    ASSERT_GT(at_rest.count, 0) << "no outline drawn";
    // Offsets of 20 and -5 should move the corner 20 pixels right and 5 up. The tolerance of 1
    // allows for antialiasing.
    dx->setValue(20);
    dy->setValue(-5);
    EXPECT_EQ(styles.current().Stroke_OffsX, 20);
    EXPECT_EQ(styles.current().Stroke_OffsY, -5);
    const Blue moved = blue();
    EXPECT_NEAR(moved.corner.x() - at_rest.corner.x(), 20, 1);
    EXPECT_NEAR(moved.corner.y() - at_rest.corner.y(), -5, 1);
    // A width of 4 must give more than one and a half times the blue pixels counted at the earlier
    // width.
    size->setValue(4);
    EXPECT_EQ(h.view.look.style.Stroke_Size, 4);
    EXPECT_GT(blue().count, moved.count * 3 / 2) << "a wider outline";
}

TEST_F(StylesPanelTest, SavingUnderAnotherLetterCaseOverwritesTheOneItem)
{
    // Sample 1 has stroke size 8 and the background FE FE D8. The background shows both in the
    // list and in the scroll bar.
    pick(*box, QStringLiteral("Sample 1"));
    EXPECT_EQ(box->currentText(), u"Sample 1");
    EXPECT_TRUE(add->isEnabled());
    EXPECT_EQ(control<QSpinBox>(panel, "udStyleStrokeSize1")->value(), 8);
    EXPECT_EQ(list_background(), QColor(0xFE, 0xFE, 0xD8));
    EXPECT_EQ(scroll_bar_background(), QColor(0xFE, 0xFE, 0xD8));

    // Saving under the lowercase name replaces the existing preset: the count stays 7, the stored
    // name takes the typed spelling, and the box still holds one item for it.
    type_name(*box, QStringLiteral("sample 1"));
    control<QSpinBox>(panel, "udStyleStrokeSize1")->setValue(20);
    add->click();
    // This is a reference into the live list, so the later size checks see the presets as they
    // change.
    const auto& presets = styles.state().StylePresets;
    ASSERT_EQ(presets.size(), 7u);
    const int i = Get_StylePreset_Idx_by_Name(presets, QStringLiteral("SAMPLE 1"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(presets[size_t(i)].Name, u"sample 1");
    EXPECT_EQ(presets[size_t(i)].Stroke_Size, 20);
    EXPECT_EQ(items(*box).filter(QStringLiteral("sample 1"), Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(box->count(), 7);
    EXPECT_EQ(box->currentText(), u"sample 1") << "the typed name stays";

    // A new name is one more item, in its sorted place; deleting it in any case removes it
    // and leaves the current style as it is.
    type_name(*box, QStringLiteral("Mine"));
    add->click();
    // The new name sorts after "Invert" and "Inverted Outlines", at index 2.
    EXPECT_EQ(items(*box).indexOf(QStringLiteral("Mine")), 2) << "after Inverted Outlines";
    EXPECT_EQ(presets.size(), 8u);
    const TStylePreset current = styles.current();
    type_name(*box, QStringLiteral("MINE"));
    // The delete finds "Mine" through the uppercase name. The current style is left as it was.
    del->click();
    EXPECT_EQ(items(*box).indexOf(QStringLiteral("Mine")), -1);
    EXPECT_EQ(presets.size(), 7u);
    EXPECT_EQ(styles.current(), current);
}

TEST_F(StylesPanelTest, RandomColoursAndResetShowInTheControls)
{
    // Sample 4 has no outline. Random colours leave the outline colour alone but clear the preset
    // name, which turns the add button off.
    pick(*box, QStringLiteral("Sample 4")); // no outline
    const TColor outline = styles.current().Stroke_Color;
    control<QPushButton>(panel, "sbRandomColors1")->click();
    EXPECT_TRUE(box->currentText().isEmpty()) << "no longer the preset it came from";
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(styles.current().Stroke_Color, outline);
    EXPECT_EQ(control<ColorSwatch>(panel, "shpStyleBackList1")->color(), color_from_tcolor(styles.current().BackList_color));
    EXPECT_EQ(control<ColorSwatch>(panel, "shpStyleFill1")->color(), color_from_tcolor(styles.current().Fill_color));
    EXPECT_EQ(list_background(), color_from_tcolor(styles.current().BackList_color));

    // Each click flips the list's hidden extras. The third click leaves them hidden, so the reset
    // below must turn them back on.
    only_font->click();
    EXPECT_TRUE(h.view.geometry.extras_hidden);
    only_font->click();
    EXPECT_FALSE(h.view.geometry.extras_hidden);
    only_font->click();
    pick(*box, QStringLiteral("Sample 2"));
    control<QPushButton>(panel, "sbResetStyles1")->click();
    EXPECT_FALSE(only_font->isChecked());
    EXPECT_FALSE(h.view.geometry.extras_hidden);
    // The list follows the (light) theme: white background, black letters.
    EXPECT_EQ(styles.current().BackList_color, 0xFFFFFFu);
    EXPECT_EQ(styles.current().Fill_color, 0u);
    EXPECT_TRUE(fill->isChecked());
    EXPECT_FALSE(stroke->isChecked());
    EXPECT_EQ(control<QSpinBox>(panel, "udStyleStrokeSize1")->value(), 1);
    EXPECT_TRUE(box->currentText().isEmpty());
    EXPECT_EQ(list_background(), QColor(Qt::white));
}

// The store of the program's own AppCore writes into the data folder; a second program over
// the same folder is the restart.
TEST(StylesPanelRestart, ADeletedPresetStaysDeleted)
{
    // The data folder is set before either harness is built and outlives both, so both programs'
    // stores use the same temporary folder.
    const DataDir data;
    {
        // The first program and its panel are destroyed at the end of this block, before the
        // second one loads.
        ListHarness h(1);
        h.core.settings().Load_Settings();
        StylesPanel panel(h.core.styles());
        auto* box = control<QComboBox>(panel, "cbStylePreset1");
        // "sample 2" is typed in lowercase and still deletes "Sample 2". Picking Sample 3 then
        // makes that the current style that gets saved.
        type_name(*box, QStringLiteral("sample 2"));
        control<QToolButton>(panel, "sbPresetDel1")->click();
        pick(*box, QStringLiteral("Sample 3"));
        ASSERT_TRUE(h.core.settings().Save_Settings());
    }
    ListHarness h(1);
    h.core.settings().Load_Settings();
    StylesPanel panel(h.core.styles());
    auto* box = control<QComboBox>(panel, "cbStylePreset1");
    QStringList expected = kBuiltInSorted;
    expected.removeAll(QStringLiteral("Sample 2"));
    EXPECT_EQ(items(*box), expected);
    // After the restart the box shows the saved current preset. Its name keeps the delete button
    // on, and its stroke size of 5 reaches both the number box and the list.
    EXPECT_EQ(box->currentText(), u"Sample 3");
    EXPECT_TRUE(control<QToolButton>(panel, "sbPresetDel1")->isEnabled());
    EXPECT_EQ(control<QSpinBox>(panel, "udStyleStrokeSize1")->value(), 5);
    EXPECT_EQ(h.view.look.style.Stroke_Size, 5);
}

} // namespace
