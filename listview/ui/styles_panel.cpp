/*
 * Builds the Styles tab and links it to a shared StylePresets. The tab holds a preset name box
 * with save and delete buttons, fill and outline switches with their colours, outline size and
 * offsets, the list background colour, a hide-extras switch and two action buttons. User actions
 * go straight to StylePresets setters. StylePresets answers with signals: style_changed refreshes
 * the fields, style_replaced also shows the preset name, presets_changed refills the name list,
 * and extras_hidden_changed sets the switch. Controls are filled under QSignalBlocker, so showing
 * a value does not feed it back as an edit.
 */
#include "listview/ui/styles_panel.h"

#include "listview/ui/color_swatch.h"
#include "persist/lang_text_ids.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The two narrow columns right of the captions: a swatch, or a number box with its arrows.
constexpr int kFieldWidth = 56;
constexpr int kSwatchHeight = 20;

// The value is set after the range, so Qt clamps it into that range.
QSpinBox* number_box(QWidget* parent, const char* name, int min, int max, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setValue(value);
    box->setFixedWidth(kFieldWidth);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Swatches share the number boxes' width, so the grid's columns line up.
ColorSwatch* swatch(QWidget* parent, const char* name, const QColor& color)
{
    auto* s = new ColorSwatch(parent);
    s->setObjectName(QLatin1String(name));
    s->setFixedSize(kFieldWidth, kSwatchHeight);
    s->set_color(color);
    return s;
}

// Uses the style's standard icon, or the fallback text when the style has none.
QToolButton* icon_button(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& fallback)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    const QIcon i = parent->style()->standardIcon(icon, nullptr, parent);
    if (i.isNull())
        b->setText(fallback);
    else
        b->setIcon(i);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// Every control is filled before wire connects the handlers, so setting the starting values calls
// no setter of presets_.
StylesPanel::StylesPanel(StylePresets& presets, QWidget* parent) : QTabWidget(parent), presets_(presets)
{
    setObjectName(QStringLiteral("pcStyles1"));
    build();
    show_preset_names();
    Apply_Style_to_StyleControls(presets_.current());
    {
        const QSignalBlocker quiet(cb_Style_Show_Only_Font1);
        cb_Style_Show_Only_Font1->setChecked(presets_.extras_hidden());
    }
    wire();
    // apply_texts is handed to LangTextsRegistration, which is kept in texts_, and is also run
    // once now, so the captions exist from the start.
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
}

void StylesPanel::build()
{
    tabStyles1 = new QWidget(this);
    tabStyles1->setObjectName(QStringLiteral("tabStyles1"));
    addTab(tabStyles1, QString());
    auto* page = new QVBoxLayout(tabStyles1);
    page->setContentsMargins(0, 0, 0, 0);
    // A pane squeezed by its splitter scrolls the controls rather than piling them up.
    auto* scroll = new QScrollArea(tabStyles1);
    // The inner widget follows the viewport's size; scroll bars appear only when the viewport is
    // smaller than the widget's minimum size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    page->addWidget(scroll);
    auto* inner = new QWidget(scroll);
    scroll->setWidget(inner);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);

    auto* preset_row = new QHBoxLayout;
    preset_row->setSpacing(2);
    cbStylePreset1 = new QComboBox(inner);
    cbStylePreset1->setObjectName(QStringLiteral("cbStylePreset1"));
    cbStylePreset1->setEditable(true);
    // Names are added by the save button only, and an inline completion must not turn a new
    // name into an existing one that the save would then overwrite.
    cbStylePreset1->setInsertPolicy(QComboBox::NoInsert);
    cbStylePreset1->setCompleter(nullptr);
    // The box asks for room for about 8 characters, so a long preset name does not widen the pane.
    cbStylePreset1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbStylePreset1->setMinimumContentsLength(8);
    sbPresetAdd1 = icon_button(inner, "sbPresetAdd1", QStyle::SP_DialogSaveButton, QStringLiteral("+"));
    sbPresetDel1 = icon_button(inner, "sbPresetDel1", QStyle::SP_TrashIcon, QStringLiteral("−"));
    // Stretch 1 gives the name box all the spare width, while the two buttons keep their own size.
    preset_row->addWidget(cbStylePreset1, 1);
    preset_row->addWidget(sbPresetAdd1);
    preset_row->addWidget(sbPresetDel1);
    column->addLayout(preset_row);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Column 0 holds the captions and takes all the spare width, which keeps the swatches and
    // number boxes at the right edge.
    grid->setColumnStretch(0, 1);
    cbStyle_Fill1 = new QCheckBox(inner);
    cbStyle_Fill1->setObjectName(QStringLiteral("cbStyle_Fill1"));
    cbStyle_Fill1->setChecked(true);
    shpStyleFill1 = swatch(inner, "shpStyleFill1", Qt::black);
    cbStyle_Stroke1 = new QCheckBox(inner);
    cbStyle_Stroke1->setObjectName(QStringLiteral("cbStyle_Stroke1"));
    shpStyleStroke1 = swatch(inner, "shpStyleStroke1", Qt::gray);
    // Outline size runs from 1 to 50, and each offset from −50 to 50.
    udStyleStrokeSize1 = number_box(inner, "udStyleStrokeSize1", 1, 50, 1);
    lbOffset1 = new QLabel(inner);
    lbOffset1->setObjectName(QStringLiteral("lbOffset1"));
    udStyleStrokeOffsX1 = number_box(inner, "udStyleStrokeOffsX1", -50, 50, 0);
    udStyleStrokeOffsY1 = number_box(inner, "udStyleStrokeOffsY1", -50, 50, 0);
    lbBack1 = new QLabel(inner);
    lbBack1->setObjectName(QStringLiteral("lbBack1"));
    shpStyleBackList1 = swatch(inner, "shpStyleBackList1", Qt::white);
    // The buddies give each label's shortcut a target: the background label goes to its swatch,
    // the offset label to the X box.
    lbBack1->setBuddy(shpStyleBackList1);
    lbOffset1->setBuddy(udStyleStrokeOffsX1);
    // The rows are fill, outline with its size, offset X and Y, and background; column 1 holds the
    // swatch or X box, column 2 the second number.
    grid->addWidget(cbStyle_Fill1, 0, 0);
    grid->addWidget(shpStyleFill1, 0, 1);
    grid->addWidget(cbStyle_Stroke1, 1, 0);
    grid->addWidget(shpStyleStroke1, 1, 1);
    grid->addWidget(udStyleStrokeSize1, 1, 2);
    grid->addWidget(lbOffset1, 2, 0);
    grid->addWidget(udStyleStrokeOffsX1, 2, 1);
    grid->addWidget(udStyleStrokeOffsY1, 2, 2);
    grid->addWidget(lbBack1, 3, 0);
    grid->addWidget(shpStyleBackList1, 3, 1);
    column->addLayout(grid);

    cb_Style_Show_Only_Font1 = new QCheckBox(inner);
    cb_Style_Show_Only_Font1->setObjectName(QStringLiteral("cb_Style_Show_Only_Font1"));
    column->addWidget(cb_Style_Show_Only_Font1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    sbRandomColors1 = new QPushButton(inner);
    sbRandomColors1->setObjectName(QStringLiteral("sbRandomColors1"));
    sbResetStyles1 = new QPushButton(inner);
    sbResetStyles1->setObjectName(QStringLiteral("sbResetStyles1"));
    buttons->addWidget(sbRandomColors1, 1);
    buttons->addWidget(sbResetStyles1, 1);
    column->addLayout(buttons);
    // The stretch keeps the controls at the top when the pane is taller than they need.
    column->addStretch(1);

    // A single colour dialog is created here and reused for every swatch.
    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
}

void StylesPanel::wire()
{
    // Typing a name only switches the buttons on or off; choosing an entry from the list selects
    // that preset.
    connect(cbStylePreset1, &QComboBox::editTextChanged, this, &StylesPanel::update_preset_buttons);
    connect(cbStylePreset1, &QComboBox::activated, this, &StylesPanel::cbStylePreset1Select);
    connect(sbPresetAdd1, &QToolButton::clicked, this, &StylesPanel::sbPresetAdd1Click);
    connect(sbPresetDel1, &QToolButton::clicked, this, &StylesPanel::sbPresetDel1Click);
    // clicked fires only on user action, not on setChecked, so showing a style never comes back as
    // an edit.
    connect(cbStyle_Fill1, &QCheckBox::clicked, this, &StylesPanel::cbStyle_Fill1Click);
    connect(cbStyle_Stroke1, &QCheckBox::clicked, this, &StylesPanel::cbStyle_Stroke1Click);
    // The dialog opens once the press is over, not inside the mouse event.
    const struct {
        ColorSwatch* shape;
        StylePresets::Swatch swatch;
    } swatches[] = {
        { shpStyleFill1, StylePresets::Swatch::Fill },
        { shpStyleStroke1, StylePresets::Swatch::Stroke },
        { shpStyleBackList1, StylePresets::Swatch::BackList },
    };
    // Each lambda copies its entry, so the local array may go once wire returns.
    for (const auto& s : swatches)
        connect(s.shape, &ColorSwatch::pressed, this, [this, s] { shpStyleFill1MouseDown(s.swatch, s.shape); }, Qt::QueuedConnection);
    // udStyleStrokeSize1ChangingEx: each number box sets its own field.
    connect(udStyleStrokeSize1, &QSpinBox::valueChanged, &presets_, &StylePresets::set_Stroke_Size);
    connect(udStyleStrokeOffsX1, &QSpinBox::valueChanged, &presets_, &StylePresets::set_Stroke_OffsX);
    connect(udStyleStrokeOffsY1, &QSpinBox::valueChanged, &presets_, &StylePresets::set_Stroke_OffsY);
    connect(cb_Style_Show_Only_Font1, &QCheckBox::clicked, this, &StylesPanel::cb_Style_Show_Only_Font1Click);
    // With presets_ as the context, the connection ends when presets_ is destroyed.
    connect(sbRandomColors1, &QPushButton::clicked, &presets_, [this] { presets_.random_colors(); });
    connect(sbResetStyles1, &QPushButton::clicked, &presets_, &StylePresets::reset_styles);

    // style_changed refreshes only the fields and leaves alone the name being typed;
    // style_replaced shows the whole preset, name included.
    connect(&presets_, &StylePresets::style_changed, this, [this] { show_style_fields(presets_.current()); });
    connect(&presets_, &StylePresets::style_replaced, this, [this] { Apply_Style_to_StyleControls(presets_.current()); });
    connect(&presets_, &StylePresets::presets_changed, this, &StylesPanel::show_preset_names);
    connect(&presets_, &StylePresets::extras_hidden_changed, this, [this](bool hidden) {
        const QSignalBlocker quiet(cb_Style_Show_Only_Font1);
        cb_Style_Show_Only_Font1->setChecked(hidden);
    });
}

void StylesPanel::apply_texts()
{
    // indexOf looks up where the tab sits now, rather than assuming it is tab 0.
    setTabText(indexOf(tabStyles1), lang_string(LangText::Styles));
    cbStylePreset1->lineEdit()->setPlaceholderText(lang_string(LangText::StylePresetsPlaceholder));
    sbPresetAdd1->setToolTip(lang_string(LangText::SaveStyleAsPreset));
    sbPresetDel1->setToolTip(lang_string(LangText::DeleteHint));
    cbStyle_Fill1->setText(lang_string(LangText::Fill));
    cbStyle_Stroke1->setText(lang_string(LangText::Outline));
    lbOffset1->setText(lang_string(LangText::OutlineOffset));
    lbBack1->setText(lang_string(LangText::ListBackground));
    cb_Style_Show_Only_Font1->setText(lang_string(LangText::HideAllExtras));
    sbRandomColors1->setText(lang_string(LangText::RandomColors));
    sbResetStyles1->setText(lang_string(LangText::ResetStyles));
}

void StylesPanel::show_style_fields(const TStylePreset& s)
{
    // setValue emits valueChanged, which is wired to the StylePresets setters; the blockers stop
    // the values shown from being written back.
    const QSignalBlocker b1(cbStyle_Fill1), b2(cbStyle_Stroke1), b3(udStyleStrokeSize1), b4(udStyleStrokeOffsX1),
        b5(udStyleStrokeOffsY1);
    cbStyle_Fill1->setChecked(s.Fill_On);
    cbStyle_Stroke1->setChecked(s.Stroke_On);
    // Swatches emit only pressed, not a change signal, so they need no blocker.
    shpStyleFill1->set_color(color_from_tcolor(s.Fill_color));
    shpStyleStroke1->set_color(color_from_tcolor(s.Stroke_Color));
    shpStyleBackList1->set_color(color_from_tcolor(s.BackList_color));
    udStyleStrokeSize1->setValue(s.Stroke_Size);
    udStyleStrokeOffsX1->setValue(s.Stroke_OffsX);
    udStyleStrokeOffsY1->setValue(s.Stroke_OffsY);
}

void StylesPanel::Apply_Style_to_StyleControls(const TStylePreset& s)
{
    show_style_fields(s);
    {
        const QSignalBlocker quiet(cbStylePreset1);
        // Blocked so that editTextChanged does not fire here; update_preset_buttons is called once
        // below instead.
        cbStylePreset1->setEditText(s.Name);
    }
    update_preset_buttons();
}

void StylesPanel::Apply_StyleControls_to_Style(TStylePreset& s) const
{
    // Copies every control, the typed name included, into s; the save button uses it to build the
    // preset it stores.
    s.Fill_On = cbStyle_Fill1->isChecked();
    s.Stroke_On = cbStyle_Stroke1->isChecked();
    s.Fill_color = tcolor_from_color(shpStyleFill1->color());
    s.Stroke_Color = tcolor_from_color(shpStyleStroke1->color());
    s.BackList_color = tcolor_from_color(shpStyleBackList1->color());
    s.Stroke_Size = udStyleStrokeSize1->value();
    s.Stroke_OffsX = udStyleStrokeOffsX1->value();
    s.Stroke_OffsY = udStyleStrokeOffsY1->value();
    s.Name = cbStylePreset1->currentText();
}

void StylesPanel::show_preset_names()
{
    // clear also empties the edit text, so the typed name is kept first and put back after
    // refilling.
    const QSignalBlocker quiet(cbStylePreset1);
    const QString typed = cbStylePreset1->currentText();
    cbStylePreset1->clear();
    cbStylePreset1->addItems(presets_.preset_names());
    // MatchFixedString ignores case, so a typed "dark" selects the item "Dark" while the text
    // stays "dark"; an unknown name gives index −1 and no selection.
    cbStylePreset1->setCurrentIndex(cbStylePreset1->findText(typed, Qt::MatchFixedString));
    cbStylePreset1->setEditText(typed);
}

void StylesPanel::update_preset_buttons()
{
    // A name made only of spaces counts as none, and both buttons are disabled.
    const bool named = !cbStylePreset1->currentText().trimmed().isEmpty();
    sbPresetAdd1->setEnabled(named);
    sbPresetDel1->setEnabled(named);
}

void StylesPanel::cbStylePreset1Select(int index)
{
    // A negative index selects nothing, but the buttons are still brought up to date.
    if (index >= 0)
        presets_.select_preset(cbStylePreset1->itemText(index));
    update_preset_buttons();
}

void StylesPanel::sbPresetAdd1Click()
{
    // The name is passed on untrimmed; only the emptiness check trims it.
    const QString name = cbStylePreset1->currentText();
    if (name.trimmed().isEmpty())
        return;
    // The preset is built from what the controls show, not from presets_.current().
    TStylePreset p;
    Apply_StyleControls_to_Style(p);
    presets_.save_preset(name, p);
}

void StylesPanel::sbPresetDel1Click()
{
    presets_.delete_preset(cbStylePreset1->currentText());
}

void StylesPanel::cbStyle_Fill1Click(bool checked)
{
    presets_.set_Fill_On(checked);
}

void StylesPanel::cbStyle_Stroke1Click(bool checked)
{
    presets_.set_Stroke_On(checked);
}

void StylesPanel::shpStyleFill1MouseDown(StylePresets::Swatch swatch, ColorSwatch* shape)
{
    // While the dialog is open the checks wait: what they show may change with its answer.
    cbStyle_Fill1->setEnabled(false);
    cbStyle_Stroke1->setEnabled(false);
    ColorDialog1->setCurrentColor(shape->color());
    // exec runs a nested event loop, and the panel may be destroyed while it runs. The QPointer is
    // then null, and nothing after it is touched.
    const QPointer<StylesPanel> alive(this);
    const bool chosen = ColorDialog1->exec() == QDialog::Accepted;
    if (!alive) // the window closed meanwhile
        return;
    // A cancelled dialog changes nothing. An accepted colour goes to set_color with the swatch
    // that was pressed; the swatch widget itself is not set here.
    if (chosen)
        presets_.set_color(swatch, ColorDialog1->selectedColor());
    // The checks are enabled again whether or not a colour was chosen.
    cbStyle_Fill1->setEnabled(true);
    cbStyle_Stroke1->setEnabled(true);
}

void StylesPanel::cb_Style_Show_Only_Font1Click(bool checked)
{
    presets_.set_extras_hidden(checked);
}
