// Loaders that fill the catalogue from folders, from mixed lists of paths and from the
// installed fonts. They only create records; the loading workers read the fonts afterwards.

#include "catalogue/catalogue.h"
#include "catalogue/find_file.h"
#include "catalogue/system_folders.h"
#include "platform/file_names.h"
#include "platform/installed_fonts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

QString upper_extension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

std::unique_ptr<TFontRec> file_record(QString dir, QString name, const QString& path)
{
    auto fr = std::make_unique<TFontRec>();
    init_file_record(*fr, std::move(dir), std::move(name), path);
    return fr;
}

} // namespace

void Catalogue::add_to_path_history(const QString& dir, bool SubDirs)
{
    // The system fonts folder has its own entry.
    if (dir.compare(system_fonts_history_entry(), Qt::CaseInsensitive) != 0)
        PathHistory_.add(dir, SubDirs);
    else
        PathHistory_.remove(dir);
}

void Catalogue::Fill_List_From_Folder(QString Dir, bool DoClear, bool SubDirs, bool is_Multi_Adding)
{
    LoadScope scope(*this);
    F_Loading_List_ = true;
    begin_load(DoClear);
    Dir = with_slash(Dir);

    // A walk of a whole disk takes seconds. It lets the window's messages through now and then,
    // shows the progress bar with its stop button once it takes that long, and stops at that
    // button, when the program closes, or when the catalogue is emptied meanwhile.
    TFindFile4 search;
    Do_Break_Folder_Walk_ = false;
    const uint64_t clears = clears_;
    QElapsedTimer since_messages;
    since_messages.start();
    bool progress_shown = false;
    search.WalkCallBack = [&](const QString&, bool& DoBreak) {
        if (process_messages_while_loading_ && since_messages.elapsed() >= walk_messages_every_.count()) {
            if (!progress_shown)
                emit progress_started(0);
            progress_shown = true;
            process_messages();
            since_messages.restart();
        }
        DoBreak = DoBreak || F_Program_is_Closing_ || Do_Break_Folder_Walk_ || clears_ != clears;
    };
    search.find_fonts(Dir, F_FontExtensions_, SubDirs);
    if (clears_ != clears)
        return; // another load took the catalogue over: what this one found is not wanted now
    // Records of one folder share its name.
    QString folder, folder_no_slash;
    for (qsizetype i = 0; i < search.FoundList.size() && !F_Program_is_Closing_; ++i) {
        if (search.FoundListFolderNames[i] != folder) {
            folder = search.FoundListFolderNames[i];
            folder_no_slash = folder.size() > 1 ? folder.chopped(1) : folder;
        }
        append_record(file_record(folder_no_slash, search.FoundListFileNamesOnly[i], search.FoundList[i]));
    }

    add_to_path_history(Dir, SubDirs);
    F_Loading_List_ = false;
    if (!is_Multi_Adding && !F_Program_is_Closing_) {
        F_Multiple_Loaded_Folders_.assign_single(Dir);
        Do_After_Adding_Files();
    }
}

void Catalogue::Fill_List_From_FileList(const QStringList& sss, bool DoClear, bool SubDirs, bool is_Multi_Adding)
{
    LoadScope scope(*this);
    F_Loading_List_ = true;
    emit busy(true);
    begin_load(DoClear);
    const uint64_t clears = clears_;

    for (const QString& path : sss) {
        if (F_Program_is_Closing_)
            break;
        const FileKind kind = file_kind(path);
        if (kind == FileKind::Directory) {
            F_Multiple_Loaded_Folders_.append(path);
            Fill_List_From_Folder(path, false, SubDirs, true);
            if (clears_ != clears) {
                emit busy(false);
                return; // taken over by another load while the walk let messages through
            }
            if (Do_Break_Folder_Walk_)
                break; // stopped: the rest stays out
        } else if (kind == FileKind::Missing) {
            continue;
        } else if (upper_extension(path) == u".LNL") {
            F_Multiple_Loaded_LNL_.append(path);
            Fill_List_From_LNL(path, false, true);
        } else if (upper_extension(path) == u".LGSET") {
            F_Multiple_Loaded_LGSET_.append(path);
            Fill_List_From_LGSet(path, false, true);
        } else {
            // Any dropped file becomes a record, whatever its type.
            const QFileInfo fi(path); // names only: Qt would not find a name that is not UTF-8
            append_record(file_record(fi.absolutePath(), fi.fileName(), fi.absoluteFilePath()));
        }
    }

    F_Loading_List_ = false;
    emit busy(false);
    if (!is_Multi_Adding)
        Do_After_Adding_Files();
}

void Catalogue::open_selected_paths(const QStringList& selected, bool SubDirs)
{
    LoadScope scope(*this);
    Clear_List(true);
    F_Loading_List_ = true;
    emit list_changed();
    for (const QString& path : selected) {
        const FileKind kind = file_kind(path);
        if (kind == FileKind::Directory)
            F_Multiple_Loaded_Folders_.append(path);
        else if (kind != FileKind::Missing && path.endsWith(QLatin1String(".lnl"), Qt::CaseInsensitive))
            F_Multiple_Loaded_LNL_.append(path);
        else if (kind != FileKind::Missing && path.endsWith(QLatin1String(".lgset"), Qt::CaseInsensitive))
            F_Multiple_Loaded_LGSET_.append(path);
    }
    F_Multiple_Loaded_Folders_.sort();
    F_Multiple_Loaded_LNL_.sort();
    F_Multiple_Loaded_LGSET_.sort();
    // The loaders below must not see the lists change while they walk them.
    const QStringList folders = F_Multiple_Loaded_Folders_.items();
    const QStringList lists = F_Multiple_Loaded_LNL_.items();
    const QStringList sets = F_Multiple_Loaded_LGSET_.items();
    const uint64_t clears = clears_;
    bool stopped = false;
    for (const QString& folder : folders) {
        Fill_List_From_Folder(folder, false, SubDirs, true);
        if (clears_ != clears)
            return; // taken over by another load while the walk let messages through
        stopped = Do_Break_Folder_Walk_;
        if (stopped)
            break; // the stop button: what was found stays, the rest is left out
    }
    for (qsizetype i = 0; i < lists.size() && !stopped; ++i)
        Fill_List_From_LNL(lists[i], false, true);
    for (qsizetype i = 0; i < sets.size() && !stopped; ++i)
        Fill_List_From_LGSet(sets[i], false, true);
    F_Loading_List_ = false;
    Do_After_Adding_Files();
}

void Catalogue::Fill_List_From_SysFonts()
{
    F_Loading_List_ = true;
    Clear_List(true);
    emit list_changed();
    star_filter_ = false;
    for (const QString& name : installed_face_names()) {
        auto fr = std::make_unique<TFontRec>();
        fr->FontName = name;
        append_record(std::move(fr), Tags::Given, false);
    }
    set_System_Fonts_List_Loaded(true);
    F_Loading_List_ = false;
    emit list_changed();
    F_Sel_Cnt_ = 0;
    emit counts_changed();
}
