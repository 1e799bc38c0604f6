#include "app/startup.h"

#include "catalogue/catalogue.h"
#include "listview/list_view.h"
#include "platform/file_names.h"

Startup::Startup(Catalogue& catalogue, ListView& list, QStringList args)
    : catalogue_(catalogue), list_(list), args_(std::move(args))
{
    connect(&catalogue_, &Catalogue::records_added, this, &Startup::Apply_Startup_Paremeters_to_Lister);
}

void Startup::override_font_extensions()
{
    if (const auto fext = font_extensions_override(args_))
        catalogue_.set_FontExtensions(*fext);
}

QString Startup::Timer_StartupTimer()
{
    QString shown_folder;
    bool paths_given = false;
    if (!args_.isEmpty()) {
        const StartupPaths paths = classify_startup_arguments(args_);
        if (paths.any_not_switch)
            catalogue_.clear_sources();
        if (!paths.font_files.isEmpty()) {
            catalogue_.Clear_List(true);
            catalogue_.set_Loading_List(true);
            list_.redraw();
            paths_given = true;
            catalogue_.set_System_Fonts_List_Loaded(false);
            catalogue_.Fill_List_From_FileList(paths.font_files, false, false, true);
        }
        auto take = [&](const QStringList& given, Catalogue::Source sources) {
            if (given.isEmpty())
                return;
            paths_given = true;
            catalogue_.set_System_Fonts_List_Loaded(false);
            catalogue_.set_sources(sources, given);
        };
        take(paths.folders, Catalogue::Source::Folders);
        take(paths.list_files, Catalogue::Source::Lists);
        take(paths.set_files, Catalogue::Source::Sets);
        const StartupSelection sel = startup_selection(args_);
        F_Select_in_Lister_on_Startup_KIND = sel.kind;
        F_Select_in_Lister_on_Startup = sel.texts;
    }
    if (!paths_given)
        catalogue_.Clear_List(false);
    if (catalogue_.F_is_System_Fonts_List_Loaded()) {
        catalogue_.Fill_List_From_SysFonts();
    } else {
        catalogue_.set_Loading_List(true);
        list_.redraw();
        const SourceList folders = catalogue_.F_Multiple_Loaded_Folders();
        const SourceList lists = catalogue_.F_Multiple_Loaded_LNL();
        const SourceList sets = catalogue_.F_Multiple_Loaded_LGSET();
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
            shown_folder = folders[0];
    }
    catalogue_.set_Loading_List(false);
    catalogue_.Do_After_Adding_Files();
    return shown_folder;
}

void Startup::Apply_Startup_Paremeters_to_Lister()
{
    if (F_Select_in_Lister_on_Startup_KIND > 0) {
        const SelectionResult r = select_startup_items(
            catalogue_, StartupSelection { F_Select_in_Lister_on_Startup_KIND, F_Select_in_Lister_on_Startup });
        if (r.selected > 0) {
            list_.geometry.List_Scroll_V = scroll_for_startup_selection(list_.geometry.List_Rec_H, r.first);
            list_.redraw();
        }
    }
    if (F_Select_in_Lister_on_Startup_KIND == 1 || F_Select_in_Lister_on_Startup_KIND == 2) {
        F_Select_in_Lister_on_Startup_KIND = 0;
        F_Select_in_Lister_on_Startup.clear();
    }
}
