// What the catalogue shows first: the paths and selection of the command line, otherwise the
// previous run's sources.

#include "app/main_window.h"

#include "app/command_line.h"
#include "platform/file_names.h"

#include <QLineEdit>

void TForm1::Timer_StartupTimer()
{
    Timer_Startup.stop();
    bool paths_given = false;
    if (!args_.isEmpty()) {
        const StartupPaths paths = classify_startup_arguments(args_);
        if (paths.any_not_switch)
            catalogue_.clear_sources();
        if (!paths.font_files.isEmpty()) {
            catalogue_.Clear_List(true);
            catalogue_.F_Loading_List = true;
            list_.redraw();
            paths_given = true;
            catalogue_.F_is_System_Fonts_List_Loaded = false;
            catalogue_.Fill_List_From_FileList(paths.font_files, false, false, true);
        }
        auto take = [&](const QStringList& given, SourceList& sources) {
            if (given.isEmpty())
                return;
            paths_given = true;
            catalogue_.F_is_System_Fonts_List_Loaded = false;
            sources.clear();
            for (const QString& p : given)
                sources.append(p);
        };
        take(paths.folders, catalogue_.F_Multiple_Loaded_Folders);
        take(paths.list_files, catalogue_.F_Multiple_Loaded_LNL);
        take(paths.set_files, catalogue_.F_Multiple_Loaded_LGSET);
        const StartupSelection sel = startup_selection(args_);
        F_Select_in_Lister_on_Startup_KIND = sel.kind;
        F_Select_in_Lister_on_Startup = sel.texts;
    }
    if (!paths_given)
        catalogue_.Clear_List(false);
    if (catalogue_.F_is_System_Fonts_List_Loaded) {
        catalogue_.Fill_List_From_SysFonts();
    } else {
        catalogue_.F_Loading_List = true;
        list_.redraw();
        const SourceList folders = catalogue_.F_Multiple_Loaded_Folders;
        const SourceList lists = catalogue_.F_Multiple_Loaded_LNL;
        const SourceList sets = catalogue_.F_Multiple_Loaded_LGSET;
        for (const QString& f : folders.items())
            if (file_kind(f) == FileKind::Directory)
                catalogue_.Fill_List_From_Folder(f, false, false, true);
        for (const QString& f : lists.items())
            if (is_regular_file(f))
                catalogue_.Fill_List_From_LNL(f, false, true);
        for (const QString& f : sets.items())
            if (is_regular_file(f))
                catalogue_.Fill_List_From_LGSet(f, false, true);
        if (!folders.isEmpty())
            path_box->setText(folders[0]);
    }
    catalogue_.F_Loading_List = false;
    catalogue_.Do_After_Adding_Files();
}

void TForm1::Apply_Startup_Paremeters_to_Lister()
{
    if (F_Select_in_Lister_on_Startup_KIND > 0) {
        const SelectionResult r = select_startup_items(
            catalogue_, StartupSelection { F_Select_in_Lister_on_Startup_KIND, F_Select_in_Lister_on_Startup });
        if (r.selected > 0) {
            list_.geometry.List_Scroll_V = scroll_for_startup_selection(list_.geometry.List_Rec_H, r.first);
            list_.redraw();
        }
    }
    Update_StatusBar();
    if (F_Select_in_Lister_on_Startup_KIND == 1 || F_Select_in_Lister_on_Startup_KIND == 2) {
        F_Select_in_Lister_on_Startup_KIND = 0;
        F_Select_in_Lister_on_Startup.clear();
    }
}
