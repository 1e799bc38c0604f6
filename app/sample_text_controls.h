#pragma once
// The controls of the sample text every row draws: in the tool bar the text presets, the text
// mode, upper and lower case, tab columns and the size box; in the List menu the alignment, the
// titles, the cell spaces and the tab-stop markers.

#include "persist/lang_pack.h"

#include <QObject>

class FontSizeBox;
class ListPanel;
class ListView;
class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class SampleText;
class TabRuler;
class AppCore;

class SampleTextControls : public QObject {
    Q_OBJECT

public:
    // Fills `tool_bar` and `list_menu`; the in-place text box is `panel`'s.
    SampleTextControls(AppCore& core, ListPanel& panel, QToolBar& tool_bar, QMenu& list_menu);

private:
    void build_tool_bar(QToolBar& tool_bar);
    void build_list_menu(QMenu& list_menu);
    void wire();
    void apply_texts();
    void pmTemplates1Popup();
    void glyph_mode_changed(bool on);
    // The checks and the text box show what the settings brought back.
    void show_loaded_settings();

    ListView& list_;
    SampleText& sample_;
    TabRuler& ruler_;
    ListPanel& panel_;
    QToolButton* tbSelectTextPresets1 = nullptr;
    QMenu* pmTemplates1 = nullptr;
    QMenu* pm_Unicode_ANSI1 = nullptr;
    QAction* N_EditText1 = nullptr;
    QAction* N_First50glyphsoffonts1 = nullptr;
    QAction* N_AddCurrentTextToPresets1 = nullptr;
    QAction* N_DeleteCurrentTextFromPresets1 = nullptr;
    QAction* A_Unicode_ANSI = nullptr;
    QAction* A_UpperCase = nullptr;
    QAction* A_LowerCase = nullptr;
    QAction* A_ShowTabStopMarkers = nullptr;
    FontSizeBox* pbFontSize1 = nullptr;
    QMenu* N_Text_Align1 = nullptr;
    QAction* N_Text_Align_Left1 = nullptr;
    QAction* N_Text_Align_Center1 = nullptr;
    QAction* N_Text_Align_Right1 = nullptr;
    QAction* N_Showfontstitles1 = nullptr;
    QAction* A_CellSpaces = nullptr;
    QAction* N_ClearTabstopMarkers1 = nullptr;
    LangTextsRegistration texts_;
};
