#pragma once
// Where the fonts come from: the File menu (open a folder, font files or a list, save the list,
// the installed fonts, find by name) and the folder tree, path box and history of the window's
// left pane.

#include "persist/lang_pack.h"
#include "settings/settings_store.h"

#include <QObject>

class AppCore;
class Catalogue;
class QAction;
class QMenu;
class QWidget;
class TagsState;
class WindowFrame;

class FileCommands : public QObject {
    Q_OBJECT

public:
    // Fills `file_menu`; dialogs open over `window`.
    FileCommands(AppCore& core, WindowFrame& frame, QMenu& file_menu, QWidget& window);

private:
    void build_file_menu(QMenu& menu);
    void wire();
    void apply_texts();
    // Opens a folder, a list file, a set file or a font file given by path.
    void open_path(const QString& path);
    // Opens what is selected in the folder tree, folders with their subfolders on request.
    void A_OpenFolderExecute(bool with_subfolders);
    void N_Open_LNL1Click();
    void N_Save_LNL1Click();
    // Opens the find-by-name window over the folders selected in the tree.
    void A_FindByNameExecute();
    QString path_box_text() const;

    Catalogue& catalogue_;
    TagsState& tags_;
    WindowFrame& frame_;
    QWidget& window_;
    QAction* A_OpenFolder = nullptr;
    QAction* A_OpenFiles = nullptr;
    QAction* N_Open_LNL1 = nullptr;
    QAction* N_Save_LNL1 = nullptr;
    QAction* A_InstalledFonts = nullptr;
    QAction* A_Exit = nullptr;
    // Finds fonts by name in the folders selected in the tree (a modal window).
    QAction* A_FindByName = nullptr;
    LangTextsRegistration texts_;
    SettingsRegistration path_box_key_;
};
