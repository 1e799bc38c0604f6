/*
 * Builds the font list's side column and the status-bar text slider, then connects each strip and
 * the in-place sample text box to the list's interaction objects. The constructor runs build,
 * creates the editor next to the list control, wires the signals and registers apply_texts so that
 * a language change redraws labels, ruler and overlay. A size change of the list or its strips
 * goes through Set_Sizes_of_BMPs, which resizes the painter, scroller and ruler bitmaps before
 * anything redraws. While the in-place editor is visible it may hold an application font loaded
 * from its row's file, which close_in_place_editor releases; scrolling, clearing, wheel notches
 * and mode switches all close the editor first.
 */
#include "app/list_panel.h"

#include "app/app_core.h"
#include "listview/ui/list_cursors.h"
#include "listview/ui/lister.h"
#include "listview/ui/sample_text_editor.h"
#include "listview/ui/strip_widget.h"
#include "persist/lang_text_ids.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Fixed pixel height of the tab-stop ruler strip that spans the top row of the grid.
constexpr int kRulerHeight = 25;
// The slider strip has a fixed size and sits above the scroll bar in the right column; its width
// matches kScrollBarWidth, so that column keeps one width.
constexpr QSize kSliderSize(20, 105);
constexpr int kScrollBarWidth = 20;
// Fixed size of the status-bar text slider.
constexpr QSize kTextSliderSize(47, 15);

} // namespace

ListPanel::ListPanel(AppCore& core, QWidget& window)
    : QObject(&window), catalogue_(core.catalogue()), list_(core.list()), interaction_(core.interaction())
{
    // build has to run first, because the editor's parent is lister->parentWidget(), so lister
    // must already exist.
    build(window);
    // The editor's parent is the grid panel, not the list control, so its geometry is in the
    // panel's coordinates; show_in_place_box offsets by lister->pos() for that reason.
    SampleText1 = new SampleTextEditor(interaction_.clicks, core.clock(), lister->parentWidget());
    // wire connects the editor's signals, so it can only run once SampleText1 exists.
    wire();
    // The registration re-runs apply_texts on later language changes; the direct call covers the
    // current language.
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
}

void ListPanel::build(QWidget& window)
{
    side_ = new QWidget(&window);
    auto* column = new QVBoxLayout(side_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // File commands do nothing on fonts listed by name: the notice says so while they are.
    pan_SysFonts_Warning1 = new QLabel(side_);
    pan_SysFonts_Warning1->setObjectName(QStringLiteral("pan_SysFonts_Warning1"));
    pan_SysFonts_Warning1->setTextFormat(Qt::PlainText);
    pan_SysFonts_Warning1->setWordWrap(true);
    pan_SysFonts_Warning1->setMargin(6);
    pan_SysFonts_Warning1->setFrameShape(QFrame::StyledPanel);
    // Only the starting state; later changes arrive through installed_fonts_shown, connected in
    // wire.
    pan_SysFonts_Warning1->setVisible(catalogue_.F_is_System_Fonts_List_Loaded());
    column->addWidget(pan_SysFonts_Warning1);

    auto* panLister1 = new QWidget(side_);
    auto* grid = new QGridLayout(panLister1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    pbMarkers = new StripWidget(panLister1);
    pbMarkers->setFixedHeight(kRulerHeight);
    lister = new TLister(panLister1);
    pbSlider_V = new StripWidget(panLister1);
    pbSlider_V->setObjectName(QStringLiteral("pbSlider_V"));
    pbSlider_V->setFixedSize(kSliderSize);
    pbScroll_V = new StripWidget(panLister1);
    pbScroll_V->setObjectName(QStringLiteral("pbScroll_V"));
    pbScroll_V->setFixedWidth(kScrollBarWidth);
    // Row 0 holds the ruler across both columns, the list fills rows 1 and 2 of column 0, and
    // column 1 holds the slider above the scroll bar. Row 2 and column 0 stretch, so the scroll
    // bar takes the extra height and the list takes the extra width.
    grid->addWidget(pbMarkers, 0, 0, 1, 2);
    grid->addWidget(lister, 1, 0, 2, 1);
    grid->addWidget(pbSlider_V, 1, 1);
    grid->addWidget(pbScroll_V, 2, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    column->addWidget(panLister1, 1);
    // Settles whether the ruler is visible before any Set_Sizes_of_BMPs reads isVisible.
    layout_ruler();

    // The list control only paints the painter's overlay bitmap; it does not own it.
    lister->picture = &list_.painter.bmpList1_Overlay;
    lister->attach(interaction_, list_, catalogue_);

    // Its parent is the window, not the side column, because text_slider hands it to the status
    // bar.
    pbScroll_Horiz1 = new StripWidget(&window);
    pbScroll_Horiz1->setObjectName(QStringLiteral("pbScroll_Horiz1"));
    pbScroll_Horiz1->setFixedSize(kTextSliderSize);
    pbScroll_Horiz1->setCursor(list_cursor(ListCursor::HandArrows));
}

void ListPanel::wire()
{
    // Each finished composition of the overlay repaints the list control.
    connect(&list_.painter, &ListPainter::presented, lister, qOverload<>(&QWidget::update));
    // The bitmaps are resized before the redraw, so the list is never drawn at its old size.
    connect(lister, &TLister::resized, this, [this] {
        Set_Sizes_of_BMPs();
        list_.redraw();
    });
    connect(lister, &TLister::wheel_notch, this, &ListPanel::wheel_notch);
    // Pixel scrolling closes the editor for the same reason a wheel notch does.
    connect(lister, &TLister::pixel_scroll, this, [this](int dy) {
        close_in_place_editor(false);
        list_.scroll_by(dy);
    });
    connect(&catalogue_, &Catalogue::installed_fonts_shown, pan_SysFonts_Warning1, &QWidget::setVisible);
    // A cleared list closes the text box unapplied.
    connect(&catalogue_, &Catalogue::clearing, this, [this] { close_in_place_editor(false); });
    // Back in the program: the list may show what changed meanwhile.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { list_.redraw(); });

    ListScroller& scroller = interaction_.scroller;
    // A wheel turn over either strip scrolls the list just like one over the list itself.
    for (StripWidget* strip : { pbScroll_V, pbSlider_V })
        connect(strip, &StripWidget::wheel_notch, this, &ListPanel::wheel_notch);
    connect(&scroller, &ListScroller::focus_list, this, [this] { lister->setFocus(); });
    connect(&scroller, &ListScroller::scroller_drawn, this, [this] { pbScroll_V->show_picture(interaction_.scroller.bmpScroll_V); });
    connect(&scroller, &ListScroller::slider_drawn, this, [this] { pbSlider_V->show_picture(interaction_.scroller.bmpSlider_V); });
    // The scroll bar's size change resizes every bitmap, then Draw_Scroller repaints, which comes
    // back through scroller_drawn.
    connect(pbScroll_V, &StripWidget::resized, this, [this] {
        Set_Sizes_of_BMPs();
        interaction_.scroller.Draw_Scroller();
    });
    // The scroller works on vertical positions, so only p.y() is passed; the ruler and the text
    // slider take p.x().
    connect(pbScroll_V, &StripWidget::pressed, &scroller,
        [&scroller](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) { scroller.bar_press(b, m, p.y()); });
    connect(pbScroll_V, &StripWidget::moved, &scroller, [&scroller](Qt::MouseButtons b, QPoint p) { scroller.bar_move(b, p.y()); });
    connect(pbScroll_V, &StripWidget::released, &scroller, [&scroller] { scroller.bar_release(); });
    connect(pbSlider_V, &StripWidget::pressed, &scroller,
        [&scroller](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) { scroller.slider_press(b, p.y()); });
    connect(pbSlider_V, &StripWidget::moved, &scroller, [&scroller](Qt::MouseButtons b, QPoint p) { scroller.slider_move(b, p.y()); });
    connect(pbSlider_V, &StripWidget::released, &scroller, [&scroller] { scroller.slider_release(); });

    TabRuler& ruler = interaction_.ruler;
    connect(&ruler, &TabRuler::markers_drawn, this, [this] { pbMarkers->show_picture(interaction_.ruler.bmpMarkers); });
    connect(pbMarkers, &StripWidget::resized, this, [this] {
        Set_Sizes_of_BMPs();
        interaction_.ruler.Draw_Markers();
    });
    connect(pbMarkers, &StripWidget::pressed, &ruler, [&ruler](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) { ruler.press(b, p.x()); });
    connect(pbMarkers, &StripWidget::moved, &ruler, [&ruler](Qt::MouseButtons b, QPoint p) { ruler.move(b, p.x()); });
    connect(pbMarkers, &StripWidget::released, &ruler, [&ruler] { ruler.release(); });

    TextSlider& slider = interaction_.text_slider;
    connect(&slider, &TextSlider::drawn, this, [this] { pbScroll_Horiz1->show_picture(interaction_.text_slider.picture); });
    connect(pbScroll_Horiz1, &StripWidget::pressed, &slider, [&slider](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) { slider.press(b, p.x()); });
    connect(pbScroll_Horiz1, &StripWidget::moved, &slider, [&slider](Qt::MouseButtons b, QPoint p) { slider.move(b, p.x()); });
    connect(pbScroll_Horiz1, &StripWidget::released, &slider, [&slider] { slider.release(); });
    connect(pbScroll_Horiz1, &StripWidget::double_clicked, &slider, [&slider] { slider.double_click(); });

    connect(&interaction_.mouse, &ListMouse::edit_in_place_requested, this, &ListPanel::open_in_place_editor);
    connect(SampleText1, &SampleTextEditor::committed, this, [this] { close_in_place_editor(true); });
    connect(SampleText1, &SampleTextEditor::cancelled, this, [this] { close_in_place_editor(false); });
    connect(SampleText1, &SampleTextEditor::wheel_notch, this, &ListPanel::wheel_notch);

    SampleText& sample = interaction_.sample;
    // Glyph mode disables the editor. layout_ruler runs before sizing, so a ruler hidden by glyph
    // mode gets an empty size.
    connect(&sample, &SampleText::glyph_mode_changed, this, [this](bool on) {
        SampleText1->setEnabled(!on);
        layout_ruler();
        Set_Sizes_of_BMPs();
    });
    connect(&sample, &SampleText::tab_stops_shown, this, [this] {
        close_in_place_editor(false);
        layout_ruler();
        Set_Sizes_of_BMPs();
    });
}

void ListPanel::apply_texts()
{
    // Tooltip is the hint, a newline, then the double-click note in parentheses.
    pbScroll_Horiz1->setToolTip(lang_string(LangText::SlideTextsHint) + u'\n' + u'('
                                + lang_string(LangText::DoubleClickResetsSlide) + u')');
    pan_SysFonts_Warning1->setText(lang_string(LangText::InstalledFontsNotice));
    // The ruler and the overlay are redrawn here as part of each language change.
    interaction_.ruler.Draw_Markers();
    list_.painter.Draw_List_Overlay();
}

QWidget* ListPanel::text_slider() const
{
    return pbScroll_Horiz1;
}

void ListPanel::first_show()
{
    // Sizes are set before the first redraw and draws, so each bitmap matches its control.
    Set_Sizes_of_BMPs();
    lister->setFocus();
    list_.painter.set_creating(false);
    list_.redraw();
    interaction_.ruler.Draw_Markers();
    interaction_.text_slider.draw(pbScroll_Horiz1->size());
}

void ListPanel::layout_ruler()
{
    // Visible only while tab stops are on and glyph mode is off.
    pbMarkers->setVisible(list_.text.F_TabStops_Show && !list_.text.glyph_mode());
}

void ListPanel::Set_Sizes_of_BMPs()
{
    list_.painter.Set_Sizes_of_BMPs(lister->width(), lister->height());
    interaction_.scroller.set_sizes(pbScroll_V->size(), pbSlider_V->size());
    // A hidden ruler gets an empty size, so it gets no marker area.
    interaction_.ruler.set_size(pbMarkers->isVisible() ? pbMarkers->size() : QSize());
    list_.text_settings_changed();
}

bool ListPanel::window_wheel(QWheelEvent* e)
{
    // Returns false while the list lacks the focus, so the caller can handle the event elsewhere.
    if (!lister->hasFocus())
        return false;
    e->accept();
    // wheel_ collects the angle deltas and calls the lambda with a direction for each notch it
    // counts.
    wheel_.add(e->angleDelta().y(), [this](int direction) { wheel_notch(direction); });
    return true;
}

void ListPanel::wheel_notch(int direction)
{
    // The text box stays over its row: once the list moves, it would cover another one.
    close_in_place_editor(false);
    interaction_.scroller.wheel(direction);
}

void ListPanel::N_EditText1Click()
{
    // Any open box closes unapplied before the box from the presets menu opens.
    close_in_place_editor(false);
    show_in_place_box(interaction_.sample.menu_box());
}

void ListPanel::open_in_place_editor(int row)
{
    // Rejects rows outside the catalogue, including negative ones.
    if (row < 0 || size_t(row) >= catalogue_.Matrix.size())
        return;
    if (list_.text.glyph_mode()) {
        // Modal question; answering No or closing it leaves glyph mode on and opens no editor.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Letternest"), lang_string(LangText::EditTextTurnsOffGlyphs),
            QMessageBox::Yes | QMessageBox::No, lister->window());
        if (box.exec() != QMessageBox::Yes)
            return;
        interaction_.sample.set_glyph_mode(false);
    }
    // Closes an editor open over another row, which also releases its font.
    close_in_place_editor(false);
    // The row may have gone while the question was open.
    if (size_t(row) >= catalogue_.Matrix.size())
        return;
    PFontRec r = catalogue_.Matrix[size_t(row)];
    InPlaceBox box = interaction_.sample.in_place_box(row);
    // Loads the row's font file only when it has a corrected family name and installed-fonts mode
    // is off; otherwise the box keeps the family that in_place_box gave.
    if (!r->FFName_Corrected.isEmpty() && !catalogue_.F_is_System_Fonts_List_Loaded()) {
        // The id is kept so close_in_place_editor can remove the font; a failed load returns -1,
        // the family list is empty and the family stays as it was.
        editor_font_id_ = QFontDatabase::addApplicationFont(record_file_path(*r));
        const QStringList families = QFontDatabase::applicationFontFamilies(editor_font_id_);
        if (!families.isEmpty())
            box.family = families.first();
    }
    // Marks this record as the target of the last operation until a commit clears it.
    interaction_.clicks.global_Last_Operation_FR = r;
    show_in_place_box(box);
}

void ListPanel::show_in_place_box(const InPlaceBox& box)
{
    // box.rect is in list-control coordinates; shifting it by the list's position places it in the
    // parent panel.
    SampleText1->setGeometry(box.rect.translated(lister->pos()));
    QFont f(box.family);
    // A bold or italic font file shares its family with the regular one.
    if (!box.style.isEmpty())
        f.setStyleName(box.style);
    // A pixel size of 0 or less becomes 1.
    f.setPixelSize(std::max(box.pixel_size, 1));
    SampleText1->setFont(f);
    SampleText1->setText(list_.text.F_SampleText);
    // Selecting everything lets typing replace the sample at once.
    SampleText1->selectAll();
    SampleText1->show();
    // Raised so it sits above its sibling, the list control.
    SampleText1->raise();
    SampleText1->setFocus();
}

void ListPanel::show_text(const QString& text)
{
    // Sets the text even while the box is hidden; the next show_in_place_box replaces it with
    // F_SampleText.
    SampleText1->setText(text);
}

void ListPanel::close_in_place_editor(bool commit)
{
    // Returns early while hidden, so the many callers can close freely and a commit happens at
    // most once per opening.
    if (!SampleText1->isVisible())
        return;
    SampleText1->hide();
    // The loaded font is removed only after the editor is hidden.
    if (editor_font_id_ >= 0) {
        QFontDatabase::removeApplicationFont(editor_font_id_);
        editor_font_id_ = -1;
    }
    if (commit) {
        // Reading the text after hide still gets what was typed.
        interaction_.sample.commit(SampleText1->text());
        interaction_.clicks.global_Last_Operation_FR = nullptr;
    }
    // Focus returns to the list, which window_wheel requires before it scrolls.
    lister->setFocus();
}
