#pragma once
// The styles panel at the bottom of the left pane, one page "Styles": the preset box with its
// save and delete buttons, fill and outline with their colours, the outline's width and offset,
// the list's background, "hide all extras", random colours and a reset. It shows the current
// style of StylePresets and changes it only through that object, which redraws the list.

#include "listview/style_presets.h"
#include "persist/lang_pack.h"

#include <QTabWidget>

class ColorSwatch;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

class StylesPanel : public QTabWidget {
    Q_OBJECT

public:
    explicit StylesPanel(StylePresets& presets, QWidget* parent = nullptr);

    // Shows style `s` in the controls without their handlers running.
    void Apply_Style_to_StyleControls(const TStylePreset& s);
    // The style the controls show, named as the preset box's text is typed.
    void Apply_StyleControls_to_Style(TStylePreset& s) const;

private:
    void build();
    void wire();
    void apply_texts();
    // The controls of every field but the name.
    void show_style_fields(const TStylePreset& s);
    // The box's list from the presets, the typed text kept.
    void show_preset_names();
    // Save and delete need a name that is not blank.
    void update_preset_buttons();

    void cbStylePreset1Select(int index);
    void sbPresetAdd1Click();
    void sbPresetDel1Click();
    void cbStyle_Fill1Click(bool checked);
    void cbStyle_Stroke1Click(bool checked);
    void shpStyleFill1MouseDown(StylePresets::Swatch swatch, ColorSwatch* shape);
    void cb_Style_Show_Only_Font1Click(bool checked);

    StylePresets& presets_;
    QWidget* tabStyles1 = nullptr;
    QComboBox* cbStylePreset1 = nullptr;
    QToolButton* sbPresetAdd1 = nullptr;
    QToolButton* sbPresetDel1 = nullptr;
    QCheckBox* cbStyle_Fill1 = nullptr;
    ColorSwatch* shpStyleFill1 = nullptr;
    QCheckBox* cbStyle_Stroke1 = nullptr;
    ColorSwatch* shpStyleStroke1 = nullptr;
    QSpinBox* udStyleStrokeSize1 = nullptr;
    QLabel* lbOffset1 = nullptr;
    QSpinBox* udStyleStrokeOffsX1 = nullptr;
    QSpinBox* udStyleStrokeOffsY1 = nullptr;
    QLabel* lbBack1 = nullptr;
    ColorSwatch* shpStyleBackList1 = nullptr;
    QCheckBox* cb_Style_Show_Only_Font1 = nullptr;
    QPushButton* sbRandomColors1 = nullptr;
    QPushButton* sbResetStyles1 = nullptr;
    QColorDialog* ColorDialog1 = nullptr;
    LangTextsRegistration texts_;
};
