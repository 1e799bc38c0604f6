/*
 * Builds the File menu's actions and connects them, together with the folder tree, the path box
 * and the path-history button, to the catalogue's loaders and to the find-by-name window. The path
 * box text does three jobs: every open and save dialog starts there, it is written as the LastDir
 * setting, and it is restored in the Sources step of loading settings. Opening by dialog, by tree
 * or by history clears the catalogue's installed-fonts flag before loading. A typed or dropped
 * path goes through open_path instead, which picks the loader by kind and suffix. Saving writes
 * the catalogue as an .lnl list and reports either a failure or the number of records left out.
 */
#include "app/file_commands.h"

#include "app/app_core.h"
#include "app/window_frame.h"
#include "catalogue/catalogue_settings.h"
#include "catalogue/ui/folder_tree.h"
#include "catalogue/ui/path_box.h"
#include "catalogue/ui/path_history_button.h"
#include "persist/lang_text_ids.h"
#include "platform/file_names.h"
#include "tags/ui/find_by_name_window.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>

FileCommands::FileCommands(AppCore& core, WindowFrame& frame, QMenu& file_menu, QWidget& window)
    : QObject(&window), catalogue_(core.catalogue()), tags_(core.tags()), frame_(frame), window_(window)
{
    build_file_menu(file_menu);
    wire();
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
    // The setting puts the stored path into the box when settings load and saves the box's text as
    // it stands when settings are written.
    path_box_key_ = core.settings().add({ .slot = SettingsSlot::LastDir,
        .step = LoadStep::Sources,
        .load = [this](const LoadedSettings& s) { frame_.edPath1->setText(stored_path_box_text(s.main())); },
        .save = [this](SettingsWriter& w) { w.put(QStringLiteral("LastDir"), path_box_text()); } });
}

void FileCommands::build_file_menu(QMenu& file)
{
    A_OpenFolder = file.addAction(QString());
    A_OpenFiles = file.addAction(QString());
    N_Open_LNL1 = file.addAction(QString());
    N_Save_LNL1 = file.addAction(QString());
    N_Save_LNL1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    A_InstalledFonts = file.addAction(QString());
    A_InstalledFonts->setObjectName(QStringLiteral("A_OpenInstalledScreenFonts"));
    file.addSeparator();
    A_FindByName = file.addAction(find_by_name_icon(), QString());
    A_FindByName->setObjectName(QStringLiteral("A_FindByName"));
    // The same action also appears as a button beside the tree, so its text and trigger serve both
    // places.
    frame_.add_tree_button(A_FindByName);
    file.addSeparator();
    A_Exit = file.addAction(QString());
    A_Exit->setObjectName(QStringLiteral("A_Exit"));
}

void FileCommands::wire()
{
    connect(A_OpenFolder, &QAction::triggered, this, [this] {
        // The dialog starts at the path box's folder; cancelling it gives an empty string and
        // opens nothing.
        const QString dir = QFileDialog::getExistingDirectory(&window_, lang_string(LangText::OpenFolder), path_box_text());
        if (!dir.isEmpty())
            open_path(dir);
    });
    connect(A_OpenFiles, &QAction::triggered, this, [this] {
        const QStringList files = QFileDialog::getOpenFileNames(&window_, lang_string(LangText::OpenFontFiles), path_box_text(),
            lang_string(LangText::FontFilesFilter) + QStringLiteral(" (*.ttf *.otf *.pfm *.pfb *.pfa *.t1 *.ttc);;")
                + lang_string(LangText::AllFilesFilter) + QStringLiteral(" (*)"));
        if (!files.isEmpty()) {
            // The installed-fonts flag is cleared before the chosen files replace the list.
            catalogue_.set_System_Fonts_List_Loaded(false);
            catalogue_.Fill_List_From_FileList(files, true, false, false);
        }
    });
    connect(N_Open_LNL1, &QAction::triggered, this, &FileCommands::N_Open_LNL1Click);
    connect(N_Save_LNL1, &QAction::triggered, this, &FileCommands::N_Save_LNL1Click);
    // Connected straight to the catalogue, so showing the installed fonts needs no dialog or path.
    connect(A_InstalledFonts, &QAction::triggered, &catalogue_, &Catalogue::Fill_List_From_SysFonts);
    connect(A_FindByName, &QAction::triggered, this, &FileCommands::A_FindByNameExecute);
    // Exit closes the window, taking the same path as closing it from its frame.
    connect(A_Exit, &QAction::triggered, &window_, &QWidget::close);

    FolderTree* tree = frame_.Tree1;
    connect(tree, &FolderTree::open_requested, this, &FileCommands::A_OpenFolderExecute);
    // The path box follows the tree, except while the user types into it: a tree that arrives
    // late (start-up sends it to the loaded folders in the background) leaves the text alone.
    connect(tree, &FolderTree::current_path_changed, this, [this](const QString& path) {
        const PathBox* box = frame_.edPath1;
        if (!path.isEmpty() && !(box->hasFocus() && box->isModified()))
            frame_.edPath1->setText(QDir::toNativeSeparators(path));
    });
    // Enter in the path box: the tree goes to the typed path, which alone is then opened (once
    // the tree is there: it may have to read the folders on the way first).
    connect(frame_.edPath1, &PathBox::open_requested, this, [this, tree](const QString& path) {
        // Clearing the selection first makes the typed path the only one selected. The callback
        // ignores its result and opens that path without subfolders.
        tree->clearSelection();
        tree->go_to(QDir::fromNativeSeparators(path.trimmed()), false, [this](bool) { A_OpenFolderExecute(false); });
    });
    connect(frame_.sbPathHistory1, &PathHistoryButton::folder_chosen, this, [this, tree](const QString& folder, bool with_subfolders) {
        // A history entry is loaded directly with the subfolder choice stored with it. The tree
        // page is then shown and the tree moves to the folder.
        catalogue_.set_System_Fonts_List_Loaded(false);
        catalogue_.Fill_List_From_Folder(folder, true, with_subfolders, false);
        frame_.Page_Show(WindowFrame::TreeMode);
        tree->go_to(folder, true);
    });
    // The tag marks of the folders whose tag files were written follow.
    connect(&tags_, &TagsState::tag_files_changed, tree, [tree](const QStringList& folders) { tree->folders().recheck_tag_files(folders); });
    // Back in the program: the tree may show what changed meanwhile.
    connect(qApp, &QGuiApplication::applicationStateChanged, tree, [tree](Qt::ApplicationState state) {
        // Only a return to the active state repaints, and only the tree's viewport is redrawn.
        if (state == Qt::ApplicationActive)
            tree->viewport()->update();
    });
}

void FileCommands::apply_texts()
{
    A_OpenFolder->setText(lang_string(LangText::OpenFolder) + QStringLiteral("..."));
    A_OpenFiles->setText(lang_string(LangText::OpenFontFiles) + QStringLiteral("..."));
    N_Open_LNL1->setText(lang_string(LangText::OpenList) + QStringLiteral("..."));
    N_Save_LNL1->setText(lang_string(LangText::SaveList) + QStringLiteral("..."));
    A_InstalledFonts->setText(lang_string(LangText::ShowInstalledFonts));
    A_FindByName->setText(lang_string(LangText::FindByFontName));
    A_Exit->setText(lang_string(LangText::Exit));
}

QString FileCommands::path_box_text() const
{
    // The text is returned as typed, possibly with native separators and possibly different from
    // the tree.
    return frame_.edPath1->text();
}

void FileCommands::A_OpenFolderExecute(bool with_subfolders)
{
    catalogue_.set_System_Fonts_List_Loaded(false);
    // Every path selected in the tree is opened, so several folders can load together.
    catalogue_.open_selected_paths(frame_.Tree1->selected_paths(), with_subfolders);
}

void FileCommands::open_path(const QString& path)
{
    const FileKind kind = file_kind(path);
    // A path that does not exist is ignored silently, with no message and no change to the box.
    if (kind == FileKind::Missing)
        return;
    // Each load clears the catalogue itself (which ends the installed-fonts mode), a list only
    // once it knows the list can be read.
    const QFileInfo fi(path);
    const QString abs = fi.absoluteFilePath();
    // The suffix is upper-cased so that ".lnl", ".Lnl" and ".LNL" all pick the list loader.
    const QString ext = fi.suffix().toUpper();
    if (kind == FileKind::Directory)
        catalogue_.Fill_List_From_Folder(abs, true, false, false);
    else if (ext == u"LNL")
        catalogue_.Fill_List_From_LNL(abs, true, false);
    else if (ext == u"LGSET")
        catalogue_.Fill_List_From_LGSet(abs, true, false);
    else
        catalogue_.Fill_List_From_FileList({ abs }, true, false, false);
    // The box shows the folder itself, or the folder of an opened file; for example "/fonts/a.ttf"
    // shows "/fonts" in native separators.
    frame_.edPath1->setText(QDir::toNativeSeparators(kind == FileKind::Directory ? abs : fi.absolutePath()));
}

void FileCommands::N_Open_LNL1Click()
{
    const QString name = QFileDialog::getOpenFileName(&window_, N_Open_LNL1->text(), path_box_text(),
        lang_string(LangText::LetternestListFilter) + QStringLiteral(" (*.lnl);;") + lang_string(LangText::LendglyphSetFilter)
            + QStringLiteral(" (*.lgset)"));
    if (name.isEmpty())
        return;
    const QString ext = QFileInfo(name).suffix().toUpper();
    if (ext == u"LNL") {
        catalogue_.Fill_List_From_LNL(name, true, false); // clears only once the list can be read
        return;
    }
    // For anything other than an .lnl file the catalogue is cleared first, and only an .lgset file
    // is then loaded into the empty list.
    catalogue_.Clear_List(true);
    if (ext == u"LGSET")
        catalogue_.Fill_List_From_LGSet(name, false, false);
}

void FileCommands::N_Save_LNL1Click()
{
    // Proposed: the list file loaded first, where it is.
    const SourceList& lists = catalogue_.F_Multiple_Loaded_LNL();
    // The first loaded list file is proposed when there is one; otherwise the folder in the path
    // box is proposed.
    const QString proposed = lists.isEmpty() ? path_box_text() : lists[0];
    QString name = QFileDialog::getSaveFileName(&window_, N_Save_LNL1->text(), proposed,
        lang_string(LangText::LetternestListFilter) + QStringLiteral(" (*.lnl)"));
    if (name.isEmpty())
        return;
    // The suffix check ignores case, and any other suffix gets ".lnl" added, so "fonts.txt"
    // becomes "fonts.txt.lnl".
    if (QFileInfo(name).suffix().toUpper() != u"LNL")
        name += QStringLiteral(".lnl");
    const LnlSaveResult saved = catalogue_.Save_LNL(name, false, false);
    const QString title = lang_string(LangText::Error);
    // A failed save shows the error title as both caption and text. A save that left records out
    // shows a warning with their count.
    if (!saved)
        QMessageBox(QMessageBox::Critical, title, title, QMessageBox::Ok, &window_).exec();
    else if (saved.left_out > 0)
        QMessageBox(QMessageBox::Warning, title, left_out_message(saved.left_out), QMessageBox::Ok, &window_).exec();
}

void FileCommands::A_FindByNameExecute()
{
    // The callback reads the tree's selection each time the window asks, rather than taking a copy
    // when the window opens.
    TForm_FindByName1 w(catalogue_, tags_, [this] { return frame_.Tree1->selected_paths(); }, &window_);
    const QRect own = window_.frameGeometry(); // centred over the window
    // The dialog is centred on the main window's frame. For example, a frame at left 100 and 800
    // wide with a 400-wide dialog gives x = 100 + 400 − 200 = 300.
    w.move(own.left() + own.width() / 2 - w.width() / 2, own.top() + own.height() / 2 - w.height() / 2);
    // Runs modally; the window lives on the stack and is destroyed when exec returns.
    w.exec();
}
