/*
 * Builds and drives the character-map page. A splitter holds the enlarged glyph view with its
 * tools and zoom slider on the left, and the character table with its scroll bar and cell-size
 * slider on the right. show_font opens the record's font, rebuilds the glyph array and redraws.
 * Each input handler changes one piece of state (selection, scroll, zoom, offset, cell size or
 * dark mode) and then calls the Draw_ methods, which render into a PaintBox buffer and request a
 * repaint. F_Block_Controls stops pointer input on the table, view and sliders.
 */
#include "fontinfo/ui/char_map_page.h"

#include "catalogue/catalogue.h"
#include "fontinfo/char_table_painter.h"
#include "fontinfo/glyph_view_painter.h"
#include "fontinfo/scale_painter.h"
#include "fontinfo/ui/paint_box.h"
#include "persist/lang_text_ids.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kSliderHeight = 20;
constexpr int kStartLeftWidth = 340;
// The slider panel colour used when the window palette is light.
const QColor kLightSliderPanel(0xE9, 0xE9, 0xE9);

// The keys under which the settings below are stored and read back.
const QString kFInfoW1 = QStringLiteral("FInfoW1");
const QString kFInfoGuides = QStringLiteral("FInfoGuides");
const QString kFInfoBlack = QStringLiteral("FInfoBlack");
const QString kFInfoCellSizeW = QStringLiteral("FInfoCellSizeW");
const QString kUseDark = QStringLiteral("Use_Dark_FontTable_Window");

QToolButton* tool_button(QWidget* parent, const char* name, bool checkable)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    return b;
}

PaintBox* paint_box(QWidget* parent, const char* name)
{
    auto* b = new PaintBox(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A box's picture at the box's size; the old picture stays when the size is the same.
void fit_buffer(PaintBox& box)
{
    // expandedTo keeps the buffer at least 1×1, so a box laid out at zero size still has an image
    // to draw on.
    const QSize size = box.size().expandedTo(QSize(1, 1));
    if (box.buffer.size() != size)
        box.buffer = QImage(size, QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// labels_ is built from char_label_font() in the initialiser list, before build() runs.
CharMapPage::CharMapPage(Catalogue& catalogue, SettingsStore& settings, QWidget* parent)
    : QWidget(parent), catalogue_(catalogue), labels_(char_label_font())
{
    // build must come first: the settings loaders and apply_texts use the widgets it creates.
    build();
    register_settings(settings);
    // Re-runs apply_texts whenever the language changes, for as long as texts_ holds the
    // registration.
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
}

CharMapPage::~CharMapPage() = default;

void CharMapPage::build()
{
    setObjectName(QStringLiteral("CharMapPage"));
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // Neither side can be dragged down to nothing.
    Splitter1->setChildrenCollapsible(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Splitter1);

    // Left: the glyph view with its tools, the zoom slider and the codes.
    panLeft1 = new QWidget(Splitter1);
    panLeft1->setObjectName(QStringLiteral("panLeft1"));
    panLeft1->setMinimumWidth(kMinPanelWidth);
    auto* left = new QVBoxLayout(panLeft1);
    left->setContentsMargins(2, 2, 2, 2);
    auto* tools = new QHBoxLayout;
    tbNegative1 = tool_button(panLeft1, "tbNegative1", true);
    tbShowCurves1 = tool_button(panLeft1, "tbShowCurves1", true);
    // Guides start shown, matching the FInfoGuides default of true.
    tbShowCurves1->setChecked(true);
    tbShowCurves2 = tool_button(panLeft1, "tbShowCurves2", true);
    tbCharMenu1 = tool_button(panLeft1, "tbCharMenu1", false);
    tbCharMenu1->setArrowType(Qt::DownArrow);
    for (QToolButton* b : { tbNegative1, tbShowCurves1, tbShowCurves2 })
        tools->addWidget(b);
    tools->addStretch(1);
    tools->addWidget(tbCharMenu1);
    left->addLayout(tools);
    pbCharView = paint_box(panLeft1, "pbCharView");
    pbCharView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    left->addWidget(pbCharView, 1);
    auto* zoom = new QHBoxLayout;
    lbZoom1 = label(panLeft1, "lbZoom1");
    pbScale1 = paint_box(panLeft1, "pbScale1");
    pbScale1->setFixedHeight(kSliderHeight);
    chAutoScale1 = new QCheckBox(panLeft1);
    chAutoScale1->setObjectName(QStringLiteral("chAutoScale1"));
    // Auto scale starts on, so the zoom first follows the view.
    chAutoScale1->setChecked(true);
    zoom->addWidget(lbZoom1);
    zoom->addWidget(pbScale1, 1);
    zoom->addWidget(chAutoScale1);
    left->addLayout(zoom);
    auto* codes = new QHBoxLayout;
    lbChar1 = label(panLeft1, "lbChar1");
    lbCharValue1 = label(panLeft1, "lbCharValue1");
    lbHex1 = label(panLeft1, "lbHex1");
    lbHexValue1 = label(panLeft1, "lbHexValue1");
    lbDec1 = label(panLeft1, "lbDec1");
    lbDecValue1 = label(panLeft1, "lbDecValue1");
    for (QLabel* l : { lbCharValue1, lbHexValue1, lbDecValue1 })
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel* l : { lbChar1, lbCharValue1, lbHex1, lbHexValue1, lbDec1, lbDecValue1 })
        codes->addWidget(l);
    codes->addStretch(1);
    left->addLayout(codes);

    // Right: the table with its scroll bar, and the cell-size slider below.
    auto* right = new QWidget(Splitter1);
    right->setObjectName(QStringLiteral("panRight1"));
    right->setMinimumWidth(kMinPanelWidth);
    auto* rl = new QVBoxLayout(right);
    rl->setContentsMargins(2, 2, 2, 2);
    auto* table = new QHBoxLayout;
    table->setSpacing(0);
    pbCharTable = paint_box(right, "pbCharTable");
    pbCharTable->setFocusPolicy(Qt::StrongFocus);
    pbCharTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    sScrollBar1 = new QScrollBar(Qt::Vertical, right);
    sScrollBar1->setObjectName(QStringLiteral("sScrollBar1"));
    table->addWidget(pbCharTable, 1);
    table->addWidget(sScrollBar1);
    rl->addLayout(table, 1);
    pbScale2 = paint_box(right, "pbScale2");
    pbScale2->setFixedHeight(kSliderHeight);
    rl->addWidget(pbScale2);

    Splitter1->addWidget(panLeft1);
    Splitter1->addWidget(right);
    // A wider window widens the table; the glyph view keeps its width.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // Only the wanted width is recorded here; the splitter has no size yet, so resizeEvent applies
    // it.
    left_width_ = kStartLeftWidth;

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // This order must match the text list in apply_texts, which labels the actions by position.
    for (const CharExport what :
        { CharExport::CopyAi, CharExport::SaveAi, CharExport::CopySvgText, CharExport::CopySvg, CharExport::SaveSvg }) {
        QAction* a = PopupMenu1->addAction(QString());
        a->setData(int(what));
        connect(a, &QAction::triggered, this, [this, what] {
            // Without a font, choosing an export does nothing.
            if (Curr_Font)
                emit export_requested(what);
        });
    }

    // Each box redraws its picture when resized, so the buffers follow the layout.
    connect(pbCharTable, &PaintBox::resized, this, &CharMapPage::Draw_Table);
    connect(pbCharView, &PaintBox::resized, this, &CharMapPage::Draw_Char);
    connect(pbScale1, &PaintBox::resized, this, &CharMapPage::Draw_Scale);
    connect(pbScale2, &PaintBox::resized, this, &CharMapPage::Draw_Scale2);
    connect(pbCharTable, &PaintBox::pressed, this, &CharMapPage::table_pressed);
    connect(pbCharTable, &PaintBox::moved, this, &CharMapPage::table_moved);
    // on_key reports whether the key was used; table_key answers false for keys it leaves to the
    // box.
    pbCharTable->on_key = [this](int key, Qt::KeyboardModifiers m) { return table_key(key, m); };
    connect(pbCharView, &PaintBox::pressed, this, &CharMapPage::view_pressed);
    connect(pbCharView, &PaintBox::moved, this, &CharMapPage::view_moved);
    connect(pbCharView, &PaintBox::double_clicked, this, [this] {
        if (F_Block_Controls)
            return;
        // A double-click recentres the glyph by dropping the drag offset.
        F_Char_Offset = QPoint();
        Draw_Char();
    });
    connect(pbScale1, &PaintBox::pressed, this, [this](Qt::MouseButton button, QPoint pos) {
        if (F_Block_Controls || button != Qt::LeftButton)
            return;
        // Pressing the zoom slider takes manual control: auto scale goes off, and its toggled
        // handler redraws, before the new zoom is applied.
        chAutoScale1->setChecked(false);
        zoom_dragged(pos);
    });
    connect(pbScale1, &PaintBox::moved, this, [this](Qt::MouseButtons buttons, QPoint pos) {
        if (!F_Block_Controls && (buttons & Qt::LeftButton))
            zoom_dragged(pos);
    });
    connect(pbScale2, &PaintBox::pressed, this, [this](Qt::MouseButton button, QPoint pos) {
        if (!F_Block_Controls && button == Qt::LeftButton)
            cell_size_dragged(pos);
    });
    connect(pbScale2, &PaintBox::moved, this, [this](Qt::MouseButtons buttons, QPoint pos) {
        if (!F_Block_Controls && (buttons & Qt::LeftButton))
            cell_size_dragged(pos);
    });
    connect(chAutoScale1, &QCheckBox::toggled, this, [this](bool on) {
        // Turning auto scale back on also drops the drag offset, so the fitted glyph is centred.
        if (on)
            F_Char_Offset = QPoint();
        Draw_Scale();
        Draw_Char();
    });
    connect(sScrollBar1, &QScrollBar::valueChanged, this, &CharMapPage::Draw_Table);
    // set_dark also sets the button's check state from the flag, so the button mirrors
    // F_Use_Dark_FontTable_Window.
    connect(tbNegative1, &QToolButton::clicked, this, [this] { set_dark(!F_Use_Dark_FontTable_Window); });
    connect(tbShowCurves1, &QToolButton::toggled, this, &CharMapPage::Draw_Char);
    connect(tbShowCurves2, &QToolButton::toggled, this, &CharMapPage::Draw_Char);
    connect(tbCharMenu1, &QToolButton::clicked, this,
        [this] { open_char_menu(tbCharMenu1->mapToGlobal(tbCharMenu1->rect().bottomLeft())); });
}

void CharMapPage::apply_texts()
{
    tbNegative1->setText(lang_string(LangText::Negative));
    tbNegative1->setToolTip(lang_string(LangText::NegativeDarkBackground));
    tbShowCurves1->setText(lang_string(LangText::ShowCurves));
    tbShowCurves2->setText(lang_string(LangText::SwitchFillColor));
    tbCharMenu1->setToolTip(lang_string(LangText::CharacterMenu));
    lbZoom1->setText(lang_string(LangText::Zoom));
    pbScale1->setToolTip(lang_string(LangText::ZoomHint));
    chAutoScale1->setText(lang_string(LangText::AutoScale));
    chAutoScale1->setToolTip(lang_string(LangText::AutoScaleHint));
    lbChar1->setText(lang_string(LangText::CharLabel));
    lbHex1->setText(lang_string(LangText::HexLabel));
    lbDec1->setText(lang_string(LangText::DecLabel));
    pbScale2->setToolTip(lang_string(LangText::CellSize));
    const LangText items[] = { LangText::CopyAsAi, LangText::SaveAsAi, LangText::CopyAsSvgText, LangText::CopyAsSvg,
        LangText::SaveAsSvg };
    const QList<QAction*> actions = PopupMenu1->actions();
    // actions[i] gets items[i], so the menu must hold the five actions from build in the same
    // order.
    for (qsizetype i = 0; i < actions.size(); ++i)
        actions[i]->setText(lang_string(items[i]));
    // The note below the table and the baseline label are read when drawn.
    Draw_Table();
    Draw_Char();
}

void CharMapPage::register_settings(SettingsStore& settings)
{
    // Each entry pairs a loader, run at its LoadStep, with a saver; the handles are kept in
    // settings_.
    settings_.push_back(settings.add({ .slot = SettingsSlot::Use_Dark_FontTable_Window,
        .step = LoadStep::Options,
        .load = [this](const LoadedSettings& s) { set_dark(s.main().get_bool(kUseDark, false)); },
        .save = [this](SettingsWriter& w) { w.put_bool(kUseDark, F_Use_Dark_FontTable_Window); } }));
    settings_.push_back(settings.add({ .slot = SettingsSlot::FInfoW1,
        .step = LoadStep::WindowBounds,
        .load = [this](const LoadedSettings& s) { set_left_width(s.main().get_int(kFInfoW1, left_width_)); },
        .save = [this](SettingsWriter& w) { w.put_int(kFInfoW1, left_width_); } }));
    settings_.push_back(settings.add({ .slot = SettingsSlot::FInfoGuides,
        .step = LoadStep::ListOptions,
        .load = [this](const LoadedSettings& s) { tbShowCurves1->setChecked(s.main().get_bool(kFInfoGuides, true)); },
        .save = [this](SettingsWriter& w) { w.put_bool(kFInfoGuides, tbShowCurves1->isChecked()); } }));
    settings_.push_back(settings.add({ .slot = SettingsSlot::FInfoBlack,
        .step = LoadStep::ListOptions,
        .load = [this](const LoadedSettings& s) { tbShowCurves2->setChecked(s.main().get_bool(kFInfoBlack, false)); },
        .save = [this](SettingsWriter& w) { w.put_bool(kFInfoBlack, tbShowCurves2->isChecked()); } }));
    settings_.push_back(settings.add({ .slot = SettingsSlot::FInfoCellSizeW,
        .step = LoadStep::ListOptions,
        .load = [this](const LoadedSettings& s) {
            // A stored size outside kCellSizeMin to kCellSizeMax is clamped rather than rejected.
            cell_W = std::clamp(s.main().get_int(kFInfoCellSizeW, kCellSizeStart), kCellSizeMin, kCellSizeMax);
            Draw_Table();
            Draw_Scale2();
        },
        .save = [this](SettingsWriter& w) { w.put_int(kFInfoCellSizeW, cell_W); } }));
    // Dragging the handle records the new left width, so it is saved and reapplied on resize.
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { left_width_ = panLeft1->width(); });
}

void CharMapPage::set_left_width(int w)
{
    // The wanted width never drops below kMinPanelWidth.
    left_width_ = std::max(w, kMinPanelWidth);
    const int total = Splitter1->width() - Splitter1->handleWidth();
    // Before layout the splitter may have no width; the wanted width is then kept for the next
    // resize.
    if (total <= 0)
        return;
    // The left side is held where the right side still gets kMinPanelWidth. When the splitter is
    // too narrow for both, the left side keeps kMinPanelWidth. With m as the minimum, total 600
    // and wanted 700 give 600 - m.
    const int held = std::clamp(left_width_, kMinPanelWidth, std::max(kMinPanelWidth, total - kMinPanelWidth));
    // left_width_ itself is not reduced, so widening the window again restores the wanted width.
    Splitter1->setSizes({ held, total - held });
}

void CharMapPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The glyph view keeps its width while both sides fit.
    set_left_width(left_width_);
}

void CharMapPage::show_font(PFontRec fr)
{
    Curr_Font = fr;
    // A null record leaves font_ null, and a null font_ passes nullopt ranges below.
    font_ = fr ? CharMapFont::open(*fr, catalogue_) : nullptr;
    // A record whose font did not open still selects index 0 of an empty array; having no record
    // at all gives -1.
    Fill_Glyph_Array(glyphs_, fr != nullptr, font_ ? std::optional(font_->ranges()) : std::nullopt);
    {
        // The reset is silenced so that valueChanged does not draw the table a second time;
        // Draw_Table below does it once.
        const QSignalBlocker block(sScrollBar1);
        sScrollBar1->setValue(0);
    }
    Draw_Table();
    Draw_Char();
}

void CharMapPage::set_dark(bool dark)
{
    F_Use_Dark_FontTable_Window = dark;
    tbNegative1->setChecked(dark);
    Draw_Table();
    Draw_Char();
}

void CharMapPage::wheel_step(bool forward)
{
    sScrollBar1->triggerAction(forward ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

CharTableGeometry CharMapPage::table_geometry() const
{
    // The geometry follows the buffer, so fit_buffer must run first for it to match the box's
    // current size.
    const QImage& bmp = pbCharTable->buffer;
    return { bmp.width(), bmp.height(), cell_W, table_count() };
}

void CharMapPage::Draw_Table()
{
    fit_buffer(*pbCharTable);
    const CharTableGeometry g = table_geometry();
    {
        // Setting the range can clamp the value; blocking signals stops that from re-entering
        // Draw_Table.
        const QSignalBlocker block(sScrollBar1);
        // Without a font the bar has no range and is disabled.
        const int max = Curr_Font ? g.scroll_max() : 0;
        sScrollBar1->setRange(0, max);
        // One line step is one cell; a page step is the visible height, at least 1.
        sScrollBar1->setSingleStep(cell_W);
        sScrollBar1->setPageStep(std::max(1, g.height));
        sScrollBar1->setEnabled(max > 0);
    }
    CharTableScene scene;
    scene.geometry = g;
    scene.scroll = sScrollBar1->value();
    scene.glyphs = &glyphs_.A_Glyphs;
    scene.selected = glyphs_.Curr_Char_idx;
    scene.font = font_ ? font_->at_cell_height(cell_W) : nullptr;
    scene.look.dark = F_Use_Dark_FontTable_Window;
    // A negative coded count is treated as 0 here, so any real glyphs then bring the note.
    if (Curr_Font && uint32_t(std::max(Curr_Font->GlyphsCount, 0)) < Curr_Font->GlyphsCountReal)
        scene.note = lang_string(LangText::UncodedGlyphsNotShown);
    // Without a record no cells are drawn.
    if (!Curr_Font)
        scene.glyphs = nullptr;
    ::Draw_Table(pbCharTable->buffer, scene, images_, labels_);
    pbCharTable->update();
}

void CharMapPage::Draw_Char()
{
    fit_buffer(*pbCharView);
    // The labels follow Curr_Char_Code, which is the space when nothing else is selected.
    const uint32_t code = glyphs_.Curr_Char_Code;
    lbCharValue1->setText(QString(QChar(char16_t(code))));
    // Four zero-padded, upper-case hex digits: code 32 gives "0020".
    lbHexValue1->setText(QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper());
    lbDecValue1->setText(QString::number(code));
    GlyphViewScene scene;
    // outline() returns an optional; when the glyph has none, scene.outline stays null and only
    // the background is drawn.
    const std::optional<GlyphOutline>* outline = font_ ? &font_->outline(char16_t(code)) : nullptr;
    scene.outline = outline && *outline ? &**outline : nullptr;
    scene.look.dark = F_Use_Dark_FontTable_Window;
    scene.show_guides = tbShowCurves1->isChecked();
    scene.switch_fill = tbShowCurves2->isChecked();
    scene.auto_scale = chAutoScale1->isChecked();
    scene.scale = F_Scale_Char;
    scene.offset = F_Char_Offset;
    scene.baseline_label = lang_string(LangText::Baseline);
    const float used = ::Draw_Char(pbCharView->buffer, scene);
    pbCharView->update();
    // Under auto scale the fitted zoom is stored so the slider shows it. Draw_Scale runs only when
    // the zoom changed and an outline was drawn.
    if (scene.auto_scale && scene.outline && used != F_Scale_Char) {
        F_Scale_Char = used;
        Draw_Scale();
    }
}

void CharMapPage::Draw_Scale()
{
    fit_buffer(*pbScale1);
    const bool automatic = chAutoScale1->isChecked();
    const QColor panel = palette().window().color();
    ScaleScene s;
    s.marker = zoom_marker(F_Scale_Char, pbScale1->buffer.width());
    // A faded marker with no frame shows that the zoom follows the view; a framed slider is under
    // manual control.
    s.faded = automatic;
    s.framed = !automatic;
    // A dark palette keeps its own window colour; a light one gets the fixed light grey.
    s.background = panel.lightness() < 128 ? panel : kLightSliderPanel;
    ::Draw_Scale(pbScale1->buffer, s);
    pbScale1->update();
}

void CharMapPage::Draw_Scale2()
{
    fit_buffer(*pbScale2);
    const QColor panel = palette().window().color();
    ScaleScene s;
    s.marker = cell_size_marker(cell_W, pbScale2->buffer.width());
    s.framed = true;
    s.background = panel.lightness() < 128 ? panel : kLightSliderPanel;
    ::Draw_Scale(pbScale2->buffer, s);
    pbScale2->update();
}

void CharMapPage::select(int64_t idx)
{
    // Indices outside the array, including -1, are ignored.
    if (idx < 0 || idx >= table_count())
        return;
    glyphs_.Curr_Char_idx = idx;
    // The code is read from the array, so the index and the code stay in step.
    glyphs_.Curr_Char_Code = glyphs_.A_Glyphs[size_t(idx)];
    Draw_Table();
    Draw_Char();
}

void CharMapPage::open_char_menu(QPoint global)
{
    PopupMenu1->popup(global);
}

void CharMapPage::table_pressed(Qt::MouseButton button, QPoint pos)
{
    if (F_Block_Controls || !Curr_Font)
        return;
    pbCharTable->setFocus(Qt::MouseFocusReason);
    // The hit test takes the current scroll. Only a hit whose ItemType is 1, with the left or
    // right button, selects.
    const CharHitTest hit = table_geometry().Get_Hit_Test(pos.x(), pos.y(), sScrollBar1->value());
    if (hit.ItemType != 1 || (button != Qt::LeftButton && button != Qt::RightButton))
        return;
    select(hit.idx);
    // The cell is selected first, so the menu acts on the character under the pointer.
    if (button == Qt::RightButton)
        open_char_menu(pbCharTable->mapToGlobal(pos));
}

void CharMapPage::table_moved(Qt::MouseButtons buttons, QPoint pos)
{
    if (F_Block_Controls || !Curr_Font || !(buttons & Qt::LeftButton))
        return;
    const CharHitTest hit = table_geometry().Get_Hit_Test(pos.x(), pos.y(), sScrollBar1->value());
    // A drag reselects only when the pointer enters another cell, which avoids redraws within one
    // cell.
    if (hit.ItemType == 1 && hit.idx != glyphs_.Curr_Char_idx)
        select(hit.idx);
}

bool CharMapPage::table_key(int key, Qt::KeyboardModifiers modifiers)
{
    // The menu key and Shift+F10 open the character menu from the keyboard.
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        const CharTableGeometry g = table_geometry();
        QPoint at;
        if (glyphs_.Curr_Char_idx >= 0) {
            const QPoint o = g.cell_origin(glyphs_.Curr_Char_idx, sScrollBar1->value());
            // The menu opens at the selected cell's lower-left corner, kept within the table's
            // height; with no selection it opens at the table's top-left.
            at = QPoint(o.x(), std::clamp(o.y() + g.cell, 0, g.height));
        }
        open_char_menu(pbCharTable->mapToGlobal(at));
        return true;
    }
    static const std::pair<int, CharKey> kKeys[] = {
        { Qt::Key_Left, CharKey::Left },
        { Qt::Key_Right, CharKey::Right },
        { Qt::Key_Up, CharKey::Up },
        { Qt::Key_Down, CharKey::Down },
        { Qt::Key_PageUp, CharKey::PageUp },
        { Qt::Key_PageDown, CharKey::PageDown },
        { Qt::Key_Home, CharKey::Home },
        { Qt::Key_End, CharKey::End },
    };
    const auto it = std::find_if(std::begin(kKeys), std::end(kKeys), [key](const auto& k) { return k.first == key; });
    // Other keys, a missing font and an empty table are left unhandled.
    if (it == std::end(kKeys) || !Curr_Font || table_count() == 0)
        return false;
    const CharTableGeometry g = table_geometry();
    const int64_t to = move_selection(g, glyphs_.Curr_Char_idx, it->second);
    {
        const QSignalBlocker block(sScrollBar1);
        // Scrolls to keep the new cell visible before select redraws. Signals are blocked so that
        // the table is drawn once.
        sScrollBar1->setValue(g.scroll_to_show(to, sScrollBar1->value()));
    }
    select(to);
    return true;
}

void CharMapPage::view_pressed(Qt::MouseButton, QPoint pos)
{
    if (F_Block_Controls)
        return;
    // The press is stored relative to the current offset, so a drag continues from where the glyph
    // already is.
    Mouse_At_Last_Point = pos - F_Char_Offset;
}

void CharMapPage::view_moved(Qt::MouseButtons buttons, QPoint pos)
{
    // The glyph can be dragged only under manual zoom; under auto scale the view stays centred.
    if (F_Block_Controls || !(buttons & Qt::LeftButton) || chAutoScale1->isChecked())
        return;
    F_Char_Offset = pos - Mouse_At_Last_Point;
    Draw_Char();
}

void CharMapPage::zoom_dragged(QPoint pos)
{
    // The zoom comes straight from the pointer's x on the slider.
    F_Scale_Char = zoom_from_slider(pos.x(), pbScale1->width());
    Draw_Scale();
    Draw_Char();
}

void CharMapPage::cell_size_dragged(QPoint pos)
{
    const int size = cell_size_from_slider(pos.x(), pbScale2->width());
    // An unchanged size skips both redraws.
    if (size == cell_W)
        return;
    cell_W = size;
    Draw_Table();
    Draw_Scale2();
}
