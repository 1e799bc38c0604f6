/*
 * Builds and wires the sample-text controls. The constructor fills the tool bar and the List menu,
 * connects the items to the SampleText, TabRuler and ListPanel, then sets the captions. User
 * choices go to SampleText, and its case_changed, tab_stops_shown and glyph_mode_changed signals
 * come back to set the checks and enabled states of the items. The preset part of the templates
 * menu is rebuilt each time the menu opens, from SampleText::preset_menu. When the settings store
 * reports loaded settings, their values are pushed into the checks and the text box.
 */
#include "app/sample_text_controls.h"

#include "app/app_core.h"
#include "app/list_panel.h"
#include "app/menu_items.h"
#include "listview/ui/font_size_box.h"
#include "listview/ui/lister.h"
#include "persist/lang_text_ids.h"

#include <QActionGroup>
#include <QCursor>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <iterator>

namespace {

// The text modes' menu items and what each sets.
struct TextModeItem {
    // The text shown for the menu item, taken as Latin-1.
    const char* caption;
    // The value passed to SampleText::set_text_mode.
    int mode;
};
// The array order is the menu order. The entry whose mode is 2 starts checked, and kTextModes[0]
// supplies the button's first caption, so both start on the first entry.
constexpr TextModeItem kTextModes[] = { { "Unicode", 2 }, { "ANSI", 1 }, { "ANSI (Advanced)", 0 } };

} // namespace

SampleTextControls::SampleTextControls(AppCore& core, ListPanel& panel, QToolBar& tool_bar, QMenu& list_menu)
    : QObject(&tool_bar), list_(core.list()), sample_(core.interaction().sample), ruler_(core.interaction().ruler), panel_(panel)
{
    // The tool bar is built first because build_list_menu adds A_ShowTabStopMarkers, which
    // build_tool_bar creates, to the List menu.
    build_tool_bar(tool_bar);
    build_list_menu(list_menu);
    // wire runs after both builders, because it connects to every action they create.
    wire();
    // show_loaded_settings runs each time the store reports that settings were loaded, overriding
    // the initial checks set here.
    connect(&core.settings(), &SettingsStore::loaded_settings, this, &SampleTextControls::show_loaded_settings);
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
}

void SampleTextControls::build_tool_bar(QToolBar& tool_bar)
{
    // The menu holds fixed items. pmTemplates1Popup inserts the current presets between them each
    // time the menu opens.
    pmTemplates1 = new QMenu(&tool_bar);
    N_EditText1 = pmTemplates1->addAction(QString());
    N_First50glyphsoffonts1 = checkable(pmTemplates1->addAction(QString()), false);
    pmTemplates1->addSeparator();
    N_AddCurrentTextToPresets1 = pmTemplates1->addAction(QString());
    N_DeleteCurrentTextFromPresets1 = pmTemplates1->addAction(QString());
    tbSelectTextPresets1 = new QToolButton(&tool_bar);
    tbSelectTextPresets1->setObjectName(QStringLiteral("tbSelectTextPresets1"));
    tbSelectTextPresets1->setText(QStringLiteral("Aa"));
    tbSelectTextPresets1->setMenu(pmTemplates1);
    // In MenuButtonPopup mode the arrow opens the menu in place, and a click on the main part
    // emits clicked, which wire connects to a popup at the cursor.
    tbSelectTextPresets1->setPopupMode(QToolButton::MenuButtonPopup);
    tool_bar.addWidget(tbSelectTextPresets1);

    pm_Unicode_ANSI1 = new QMenu(&tool_bar);
    // A QActionGroup is exclusive by default, so checking one mode unchecks the others.
    auto* modes = new QActionGroup(pm_Unicode_ANSI1);
    for (const TextModeItem& m : kTextModes)
        modes->addAction(checkable(pm_Unicode_ANSI1->addAction(QLatin1String(m.caption)), m.mode == 2));
    // This action is not part of the group. Its text shows the current mode, and triggering it
    // opens the mode menu at the cursor.
    A_Unicode_ANSI = new QAction(QLatin1String(kTextModes[0].caption), &tool_bar);
    auto* tbUnicodeANSI1 = new QToolButton(&tool_bar);
    tbUnicodeANSI1->setDefaultAction(A_Unicode_ANSI);
    tbUnicodeANSI1->setMenu(pm_Unicode_ANSI1);
    tbUnicodeANSI1->setPopupMode(QToolButton::MenuButtonPopup);
    tool_bar.addWidget(tbUnicodeANSI1);

    // Both case buttons are checkable. Their checks are reset from SampleText's case_changed
    // signal, which sends both states at once.
    A_UpperCase = checkable(tool_bar.addAction(QStringLiteral("AB")), false);
    A_LowerCase = checkable(tool_bar.addAction(QStringLiteral("ab")), false);
    // The starting check is taken from the list's stored flag, and show_loaded_settings refreshes
    // it later.
    A_ShowTabStopMarkers = checkable(tool_bar.addAction(QString()), list_.text.F_TabStops_Show);

    pbFontSize1 = new FontSizeBox(&tool_bar);
    // The box reads the size through this callback instead of keeping a copy. The
    // font_size_changed connection in wire repaints it.
    pbFontSize1->height_shown = [this] { return sample_.sample_font_height(); };
    tool_bar.addWidget(pbFontSize1);
}

void SampleTextControls::build_list_menu(QMenu& menu)
{
    N_Text_Align1 = menu.addMenu(QString());
    // This group is exclusive as well, with Left checked to start.
    auto* aligns = new QActionGroup(N_Text_Align1);
    N_Text_Align_Left1 = checkable(N_Text_Align1->addAction(QString()), true);
    N_Text_Align_Center1 = checkable(N_Text_Align1->addAction(QString()), false);
    N_Text_Align_Right1 = checkable(N_Text_Align1->addAction(QString()), false);
    for (QAction* item : { N_Text_Align_Left1, N_Text_Align_Center1, N_Text_Align_Right1 })
        aligns->addAction(item);
    N_Showfontstitles1 = checkable(menu.addAction(QString()), list_.geometry.F_Show_Titles);
    // The item is checked when the top white space is nonzero. show_loaded_settings uses
    // cell_spaces() instead.
    A_CellSpaces = checkable(menu.addAction(QString()), list_.geometry.Cell_WhiteSpace_Top != 0);
    menu.addSeparator();
    // This is the same action object as the tool-bar item, so the two places share one check
    // state.
    menu.addAction(A_ShowTabStopMarkers);
    N_ClearTabstopMarkers1 = menu.addAction(QString());
    // Clearing is enabled only while the markers are shown. tab_stops_shown keeps this in step
    // later.
    N_ClearTabstopMarkers1->setEnabled(list_.text.F_TabStops_Show);
    menu.addSeparator();
}

void SampleTextControls::wire()
{
    connect(N_EditText1, &QAction::triggered, &panel_, &ListPanel::N_EditText1Click);
    connect(N_AddCurrentTextToPresets1, &QAction::triggered, &sample_, &SampleText::add_current_to_presets);
    connect(N_DeleteCurrentTextFromPresets1, &QAction::triggered, &sample_, &SampleText::delete_current_from_presets);
    const QList<QAction*> modes = pm_Unicode_ANSI1->actions();
    // pm_Unicode_ANSI1 gets its actions only from build_tool_bar, in kTextModes order, so index i
    // pairs each action with its mode.
    for (size_t i = 0; i < std::size(kTextModes); ++i)
        connect(modes[qsizetype(i)], &QAction::triggered, this, [this, item = modes[qsizetype(i)], mode = kTextModes[i].mode] {
            sample_.set_text_mode(mode);
            A_Unicode_ANSI->setText(item->text()); // the button shows the mode
        });
    // Alignments are numbered 0, 1 and 2 for Left, Center and Right. Each lambda captures the
    // value it had on its own pass.
    int align = 0;
    for (QAction* item : { N_Text_Align_Left1, N_Text_Align_Center1, N_Text_Align_Right1 }) {
        connect(item, &QAction::triggered, this, [this, align] { sample_.Set_Text_Align(align); });
        ++align;
    }
    connect(N_ClearTabstopMarkers1, &QAction::triggered, &ruler_, &TabRuler::clear);
    // Each opening rebuilds the preset items before the menu appears.
    connect(pmTemplates1, &QMenu::aboutToShow, this, &SampleTextControls::pmTemplates1Popup);
    // The button itself pops the menu up at the mouse cursor, its arrow opens it in place.
    connect(tbSelectTextPresets1, &QToolButton::clicked, this, [this] { pmTemplates1->popup(QCursor::pos()); });
    // A_Unicode_ANSI is the mode button's default action, so a click on the button's main part
    // also pops the mode menu at the cursor.
    connect(A_Unicode_ANSI, &QAction::triggered, this, [this] { pm_Unicode_ANSI1->popup(QCursor::pos()); });
    connect(N_First50glyphsoffonts1, &QAction::triggered, &sample_, &SampleText::set_glyph_mode);
    // The checks are not set here; they follow from the case_changed signal connected below.
    connect(A_UpperCase, &QAction::triggered, this, [this] { sample_.toggle_case(true); });
    connect(A_LowerCase, &QAction::triggered, this, [this] { sample_.toggle_case(false); });
    connect(&sample_, &SampleText::case_changed, this, [this](bool upper, bool lower) {
        A_UpperCase->setChecked(upper);
        A_LowerCase->setChecked(lower);
    });
    connect(A_ShowTabStopMarkers, &QAction::triggered, &sample_, &SampleText::show_tab_stops);
    // Tab-stop markers being shown or hidden enables or disables the Clear item.
    connect(&sample_, &SampleText::tab_stops_shown, N_ClearTabstopMarkers1, &QAction::setEnabled);
    connect(&sample_, &SampleText::glyph_mode_changed, this, &SampleTextControls::glyph_mode_changed);
    connect(N_Showfontstitles1, &QAction::triggered, &sample_, &SampleText::set_show_titles);
    connect(A_CellSpaces, &QAction::triggered, this, [this](bool on) { sample_.set_cell_spaces(on, true); });

    connect(pbFontSize1, &FontSizeBox::size_entered, &sample_, &SampleText::apply_font_size);
    // When the size box is finished, the keyboard focus goes back to the list.
    connect(pbFontSize1, &FontSizeBox::done, this, [this] { panel_.list_control()->setFocus(); });
    // qOverload<> picks the argument-less update() from QWidget's overloads.
    connect(&list_, &ListView::font_size_changed, pbFontSize1, qOverload<>(&QWidget::update));
}

void SampleTextControls::apply_texts()
{
    tbSelectTextPresets1->setToolTip(lang_string(LangText::ChooseSampleTextPreset));
    A_Unicode_ANSI->setToolTip(lang_string(LangText::TextModeUnicodeOrAnsi));
    A_ShowTabStopMarkers->setText(lang_string(LangText::UseTabStopMarkers));
    N_EditText1->setText(lang_string(LangText::EditSampleText));
    N_First50glyphsoffonts1->setText(lang_string(LangText::ShowFirst50Glyphs));
    N_AddCurrentTextToPresets1->setText(lang_string(LangText::AddTextToPresets));
    N_DeleteCurrentTextFromPresets1->setText(lang_string(LangText::DeleteTextFromPresets));
    N_ClearTabstopMarkers1->setText(lang_string(LangText::ClearTabStopMarkers));
    N_Showfontstitles1->setText(lang_string(LangText::ShowFontTitles));
    A_CellSpaces->setText(lang_string(LangText::CellSpaces));
    N_Text_Align1->setTitle(lang_string(LangText::TextAlignment));
    N_Text_Align_Left1->setText(lang_string(LangText::AlignLeft));
    N_Text_Align_Center1->setText(lang_string(LangText::AlignCenter));
    N_Text_Align_Right1->setText(lang_string(LangText::AlignRight));
    pbFontSize1->setToolTip(lang_string(LangText::SampleSizeHint));
    A_UpperCase->setToolTip(lang_string(LangText::UpperCase));
    A_LowerCase->setToolTip(lang_string(LangText::LowerCase));
}

void SampleTextControls::pmTemplates1Popup()
{
    // The preset items of the last opening go; the current presets come in their place.
    for (QAction* a : pmTemplates1->actions())
        if (a->property("preset").toBool()) {
            pmTemplates1->removeAction(a);
            a->deleteLater();
        }
    const PresetMenu m = sample_.preset_menu();
    // The separator is placed just above the Add item. Each preset goes in before it, so presets A
    // and B end up as A, B, separator, Add, Delete.
    QAction* sep = pmTemplates1->insertSeparator(N_AddCurrentTextToPresets1);
    sep->setProperty("preset", true);
    // checked[i] is the check for items[i].
    for (int i = 0; i < m.items.size(); ++i) {
        auto* item = checkable(new QAction(m.items[i], pmTemplates1), m.checked[i]);
        item->setProperty("preset", true);
        // The text is captured by value, so picking an item uses its own preset text after the
        // menu has been rebuilt.
        const QString text = m.items[i];
        connect(item, &QAction::triggered, this, [this, text] {
            sample_.pick_preset(text);
            panel_.show_text(text);
        });
        pmTemplates1->insertAction(sep, item);
    }
    // Whether Add and Delete are enabled comes from the same PresetMenu snapshot as the items.
    N_AddCurrentTextToPresets1->setEnabled(m.add_enabled);
    N_DeleteCurrentTextFromPresets1->setEnabled(m.delete_enabled);
}

void SampleTextControls::glyph_mode_changed(bool on)
{
    N_First50glyphsoffonts1->setChecked(on);
    // In glyph mode the text editing, mode, case and tab-stop controls are all disabled, and they
    // are enabled again when the mode is turned off.
    N_EditText1->setEnabled(!on);
    for (QAction* a : { A_ShowTabStopMarkers, A_Unicode_ANSI, A_UpperCase, A_LowerCase })
        a->setEnabled(!on);
}

void SampleTextControls::show_loaded_settings()
{
    QAction* const aligns[] = { N_Text_Align_Left1, N_Text_Align_Center1, N_Text_Align_Right1 };
    // An out-of-range alignment falls back to Left. For example, 1 checks Center and 5 checks
    // Left. The exclusive group unchecks the rest.
    aligns[list_.text.F_TextAlign < std::size(aligns) ? list_.text.F_TextAlign : 0]->setChecked(true);
    N_Showfontstitles1->setChecked(list_.geometry.F_Show_Titles);
    A_CellSpaces->setChecked(list_.geometry.cell_spaces());
    A_ShowTabStopMarkers->setChecked(list_.text.F_TabStops_Show);
    // The text box shows the sample text that was loaded.
    panel_.show_text(list_.text.F_SampleText);
}
