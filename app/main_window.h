#pragma once
// The main window: the composition root that owns the catalogue, the loading workers and the
// font list, wires their signals together and holds the menus, the status bar and the timers.
// Other windows get the objects they need (the catalogue, the list view), never this window.

#include "catalogue/catalogue.h"
#include "catalogue/font_folder_watcher.h"
#include "catalogue/loading_workers.h"
#include "listview/list_clock.h"
#include "listview/list_interaction.h"
#include "listview/list_view.h"
#include "listview/style_preset.h"
#include "listview/ui/wheel_notches.h"
#include "tags/list_filter.h"
#include "tags/tags_state.h"

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

class FontSizeBox;
class KeyPreview;
class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QToolBar;
class QToolButton;
class QWidgetAction;
class SampleTextEditor;
class StripWidget;
class TLister;
class TForm_Filter;
class TabFocus;
class TagsPanel;
class WindowFrame;

class TForm1 : public QMainWindow {
public:
    // `args` are the command-line arguments without the program path.
    explicit TForm1(QStringList args);
    ~TForm1() override;

    Catalogue& catalogue() { return catalogue_; }
    LoadingWorkers& workers() { return workers_; }
    ListView& list() { return list_; }
    ListInteraction& interaction() { return interaction_; }
    TLister* list_control() const { return lister; }
    // The start-up step has not run yet.
    bool startup_pending() const { return Timer_Startup.isActive(); }
    // What the command line asked to select after the first load; 0 once applied.
    int startup_selection_kind() const { return F_Select_in_Lister_on_Startup_KIND; }
    const FontFolderWatcher& font_folder_watcher() const { return font_folder_watcher_; }
    WindowFrame& frame() const { return *frame_; }
    TagsState& tags() { return tags_; }
    TagsPanel& tags_panel() const { return *pcTags1; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // A wheel turn no control took: it scrolls the list while the list has the focus.
    void wheelEvent(QWheelEvent* e) override;

private:
    void FormCreate();
    void build_window();
    void build_menus();
    void build_list_menu(QMenu* menu);
    void build_tool_bar();
    void build_context_menu();
    void wire_events();
    void wire_frame();
    void build_tags();
    // The list draws tag labels in the categories' captions and colours.
    void sync_tag_looks();
    void report_unstored_tags(const TagChangeResult& result);
    // Opens what is selected in the folder tree, folders with their subfolders on request.
    void A_OpenFolderExecute(bool with_subfolders);
    void wire_list_controls();
    void apply_list_texts();
    void Timer_StartupTimer();
    void Apply_Startup_Paremeters_to_Lister();
    // Sizes the list bitmaps and the strips to their controls and redraws the strips.
    void Set_Sizes_of_BMPs();
    // The installed fonts changed.
    void WMFONTCHANGE();
    void open_path(const QString& path);
    void Update_StatusBar();
    void pmLister1Popup();
    void pmTemplates1Popup();
    // The in-place sample text box over row `row` (a double click), or over the first row.
    void open_in_place_editor(int row);
    void N_EditText1Click();
    void close_in_place_editor(bool commit);
    void glyph_mode_changed(bool on);
    void A_ShowTabStopMarkersExecute();
    void copy_lines(const QStringList& lines);
    void N_Open_LNL1Click();
    void N_Save_LNL1Click();
    void show_progress(int maximum);
    void hide_progress();
    void build_sorting();
    // Moves the sort items, in their order, into `target`, which is about to open.
    void move_sort_items(QMenu* target);
    // A sort item clicked: sorts by its key, measuring the widths again first when sorting by
    // width and they are out of date.
    void sort_clicked(int SortBy);
    void build_filter_window();
    // Opens the find-by-name window over the folders selected in the tree.
    void A_FindByNameExecute();
    void apply_sort_filter_texts();

    Catalogue catalogue_;
    LoadingWorkers workers_ { catalogue_ };
    ListView list_ { catalogue_, workers_ };
    StyleState styles;
    SystemListClock clock_;
    ListInteraction interaction_ { catalogue_, workers_, list_, clock_, clock_ };
    TagsState tags_ { catalogue_ };
    ListFilter list_filter_ { catalogue_, tags_ };

    bool is_Initialized = true;
    QStringList F_Select_in_Lister_on_Startup;
    int F_Select_in_Lister_on_Startup_KIND = 0;
    bool F_Show_FontCacheWarning = true;
    QTimer Timer_Startup;

    TLister* lister = nullptr;
    StripWidget* pbMarkers = nullptr;
    StripWidget* pbSlider_V = nullptr;
    StripWidget* pbScroll_V = nullptr;
    QProgressBar* sProgressBar1 = nullptr;
    QToolButton* sbBreakLoadingList1 = nullptr;
    QLineEdit* path_box = nullptr;
    QWidget* panLister1 = nullptr;
    // The notice above the list while the installed fonts are listed by name.
    QLabel* pan_SysFonts_Warning1 = nullptr;
    QLabel* lbCount1 = nullptr;
    StripWidget* pbScroll_Horiz1 = nullptr;
    SampleTextEditor* SampleText1 = nullptr;
    FontSizeBox* pbFontSize1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* tbSelectTextPresets1 = nullptr;
    QToolButton* tbUnicodeANSI1 = nullptr;
    QMenu* pmTemplates1 = nullptr;
    QMenu* pm_Unicode_ANSI1 = nullptr;
    QMenu* pmLister1 = nullptr;
    QMenu* N_List1 = nullptr;
    QMenu* N_Text_Align1 = nullptr;
    QAction* N_EditText1 = nullptr;
    QAction* N_First50glyphsoffonts1 = nullptr;
    QAction* N_AddCurrentTextToPresets1 = nullptr;
    QAction* N_DeleteCurrentTextFromPresets1 = nullptr;
    QAction* A_Unicode_ANSI = nullptr;
    QAction* N_Unicode1 = nullptr;
    QAction* N_ANSI1 = nullptr;
    QAction* N_ANSIAdv1 = nullptr;
    QAction* A_UpperCase = nullptr;
    QAction* A_LowerCase = nullptr;
    QAction* A_ShowTabStopMarkers = nullptr;
    QAction* N_ClearTabstopMarkers1 = nullptr;
    QAction* N_Showfontstitles1 = nullptr;
    QAction* A_CellSpaces = nullptr;
    QAction* N_Text_Align_Left1 = nullptr;
    QAction* N_Text_Align_Center1 = nullptr;
    QAction* N_Text_Align_Right1 = nullptr;
    QAction* N_Clearlist1 = nullptr;
    QAction* A_Sel_Next_Star = nullptr;
    QAction* A_Sel_Prev_Star = nullptr;
    QAction* A_Send_to_Top_Selected = nullptr;
    QAction* A_Send_to_Top_Checked = nullptr;
    QAction* A_Copy_Font_Names = nullptr;
    QAction* A_Copy_Full_File_Names = nullptr;
    QAction* A_Del_From_List = nullptr;
    QAction* N_Open_LNL1 = nullptr;
    QAction* N_Save_LNL1 = nullptr;
    int lang_registration_ = -1;
    WheelNotches wheel_;
    KeyPreview* key_preview_ = nullptr;
    TabFocus* tab_focus_ = nullptr;
    WindowFrame* frame_ = nullptr;
    TagsPanel* pcTags1 = nullptr;
    QAction* A_Show_TagsPanel = nullptr;
    QAction* A_StarFilter = nullptr;
    QAction* A_Star_OnOff = nullptr;
    QAction* A_Show_StylesPanel = nullptr;
    QMenu* N_View1 = nullptr;
    // The sort items, one set moving between the List menu, the tool button and the list's menu.
    QMenu* N_Sort1 = nullptr;
    QMenu* N_Sort2 = nullptr;
    QMenu* pmSort1 = nullptr;
    QToolButton* tbSort1 = nullptr;
    QAction* N_Sort_Filename1 = nullptr;
    QAction* N_Sort_Directory1 = nullptr;
    QAction* N_Sort_Extension1 = nullptr;
    QAction* N_Sort_DateWrite1 = nullptr;
    QAction* N_LineDelim1 = nullptr;
    QWidgetAction* N_FullListLoad_Info1 = nullptr;
    QAction* N_Sort_by_Fontname1 = nullptr;
    QAction* N_Sort_by_Cyrillic1 = nullptr;
    QAction* N_Sort_by_Width1 = nullptr;
    QAction* N_Glyphseekmatch1 = nullptr;
    QList<QAction*> sort_items_;
    TForm_Filter* Form_Filter = nullptr;
    QAction* A_ShowFilter = nullptr;
    QAction* N_ShowFilter1 = nullptr; // the List menu's item of A_ShowFilter
    QToolButton* tbShowFilter1 = nullptr;
    // The font of the row the in-place box was opened over, loaded for the box alone.
    int editor_font_id_ = -1;

    QStringList args_;
    FontFolderWatcher font_folder_watcher_;
    // Finds fonts by name in the folders selected in the tree (a modal window).
    QAction* A_FindByName = nullptr;
};
