#pragma once
// The main window's frame around the font list: the left pane with the folder tree panel (path
// box, history button, tree), the tags panel and the styles panel, stacked with splitters, and
// the pane's display modes (folder tree, favourites, list only).

#include "persist/lang_pack.h"
#include "settings/settings_store.h"

#include <QObject>

class Catalogue;
class FolderTree;
class PathBox;
class PathHistoryButton;
class QAction;
class QHBoxLayout;
class QSplitter;
class QWidget;

class WindowFrame : public QObject {
    Q_OBJECT
public:
    // `list_side` is what stands right of the pane (the list and what belongs to it); the frame
    // becomes its parent. The pane's mode and the tags panel's height are kept in `settings`.
    WindowFrame(Catalogue& catalogue, QWidget* list_side, SettingsStore& settings, QWidget* parent);

    // The splitter that holds the pane and the list side: the window's central widget.
    QSplitter* root() const { return sSplitter1; }

    enum Mode { TreeMode = 0, FavoritesMode = 1, ListOnlyMode = 2 };
    void Page_Show(int id);
    // The tags panel shown (with the pane, in folder tree mode) or hidden.
    void show_tags_panel(bool shown);
    // The styles panel shown (with the pane, in folder tree mode, at its bottom) or hidden.
    void show_styles_panel(bool shown);
    // A tool button for a command on the selected folders, in the row above the tree.
    void add_tree_button(QAction* action);

    // The radio items of the modes, for the View menu; only the first is shown there.
    QAction* N_Show_Tree1 = nullptr; // the action A_ShowTree, F6
    QAction* N_Show_Favorites1 = nullptr; // Ctrl+F
    QAction* N_Show_List_Only1 = nullptr; // Ctrl+L

    QWidget* panLeft1 = nullptr;
    QWidget* panTree1 = nullptr;
    QWidget* panTags1 = nullptr;
    QWidget* panEffects1 = nullptr;
    PathBox* edPath1 = nullptr;
    PathHistoryButton* sbPathHistory1 = nullptr;
    FolderTree* Tree1 = nullptr;

private:
    void apply_texts();
    void register_settings(SettingsStore& settings);
    // The tags panel `height` high, the styles panel right below it.
    void set_tags_panel_height(int height);

    QSplitter* sSplitter1 = nullptr;
    QSplitter* left_ = nullptr; // its handles are Splitter1 (above the tags) and Splitter2
    QHBoxLayout* path_row_ = nullptr;
    LangTextsRegistration texts_;
    int tags_height_ = 0;
    SettingsRegistration pane_keys_;
};
