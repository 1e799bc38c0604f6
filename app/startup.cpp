/*
 * Runs the start-up load and keeps the list's place from one run to the next. Timer_StartupTimer
 * sorts the command-line arguments into font files, folders, list files and set files and loads
 * them, or else loads the previous run's sources again, gathering folder-tree places as it goes. A
 * settings registration saves the selection and the top row's key with its pixel offset;
 * restore_list_place applies them only when the command line gave neither paths nor a selection,
 * which Apply_Startup_Paremeters_to_Lister makes on records_added instead.
 */
#include "app/startup.h"

#include "catalogue/catalogue.h"
#include "catalogue/system_folders.h"
#include "listview/list_view.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Keys of the main settings section; put_list takes both the count key and the item key, while
// get_list is given only the count key.
const QString kSelectedCount = QStringLiteral("ListSelectedCnt");
const QString kSelected = QStringLiteral("ListSelected");
const QString kTop = QStringLiteral("ListTop");
const QString kTopOffset = QStringLiteral("ListTopOffset");

} // namespace

QString stored_record_key(const TFontRec& fr)
{
    return fr.is_name_only() ? fr.FontName : fr.FFName_Corrected;
}

Startup::Startup(Catalogue& catalogue, ListView& list, SettingsStore& settings, QStringList args)
    : catalogue_(catalogue), list_(list), args_(std::move(args))
{
    // The command-line selection is tried on every batch of records the catalogue reports as
    // added.
    connect(&catalogue_, &Catalogue::records_added, this, &Startup::Apply_Startup_Paremeters_to_Lister);
    place_keys_ = settings.add({ .slot = SettingsSlot::ListPlace,
        .step = LoadStep::Prepare,
        .load = [this](const LoadedSettings& s) {
            stored_selection_ = s.main().get_list(kSelectedCount);
            stored_top_ = s.main().value(kTop);
            stored_top_offset_ = s.main().get_int(kTopOffset, 0);
        },
        .save = [this](SettingsWriter& w) {
            QStringList selected;
            for (const PFontRec fr : catalogue_.Matrix)
                if (fr->Sel)
                    selected.append(stored_record_key(*fr));
            // Past kMaxStoredSelection the list is emptied, not cut short, so the next run
            // restores no selection at all.
            if (selected.size() > kMaxStoredSelection)
                selected.clear();
            w.put_list(kSelectedCount, kSelected, selected);
            const ListGeometry& g = list_.geometry;
            // List_Scroll_V is the pixel offset, zero or negative: a scroll of -250 with rows 40
            // high gives top 250 / 40 = 6 and a stored offset of -250 + 6 * 40 = -10; a row height
            // of 0 gives row 0.
            const int64_t top = g.List_Rec_H > 0 ? -int64_t(g.List_Scroll_V) / g.List_Rec_H : 0;
            const bool shown = top >= 0 && top < int64_t(catalogue_.Matrix.size());
            w.put(kTop, shown ? stored_record_key(*catalogue_.Matrix[size_t(top)]) : QString());
            w.put_int(kTopOffset, shown ? int32_t(int64_t(g.List_Scroll_V) + top * g.List_Rec_H) : 0);
        } });
}

void Startup::override_font_extensions()
{
    if (const auto fext = font_extensions_override(args_))
        catalogue_.set_FontExtensions(*fext);
}

StartupPlaces Startup::Timer_StartupTimer()
{
    StartupPlaces places;
    // Adds each path once, in the order first asked; the tree goes to all of them.
    const auto go_to = [&places](const QString& path) {
        if (!places.tree_paths.contains(path))
            places.tree_paths.append(path);
    };
    bool paths_given = false;
    if (!args_.isEmpty()) {
        const StartupPaths paths = classify_startup_arguments(args_);
        // A path argument of any kind drops the previous run's sources before the given ones are
        // set.
        if (paths.any_not_switch)
            catalogue_.clear_sources();
        if (!paths.font_files.isEmpty()) {
            catalogue_.Clear_List(true);
            catalogue_.set_Loading_List(true);
            list_.redraw();
            paths_given = true;
            catalogue_.set_System_Fonts_List_Loaded(false);
            catalogue_.Fill_List_From_FileList(paths.font_files, false, false, true);
            for (const QString& file : paths.font_files)
                if (const QString folder = QFileInfo(file).absolutePath(); file_kind(folder) == FileKind::Directory)
                    go_to(folder);
        }
        // A non-empty group counts as paths given, turns installed-fonts mode off and replaces
        // that kind of source.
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
    if (!paths_given) {
        // The previous run's sources stay, and so does its installed-fonts mode.
        const bool installed_fonts = catalogue_.F_is_System_Fonts_List_Loaded();
        catalogue_.Clear_List(false);
        catalogue_.set_System_Fonts_List_Loaded(installed_fonts);
    }
    // Taken before the installed fonts, whose listing forgets them.
    const SourceList folders = catalogue_.F_Multiple_Loaded_Folders();
    const SourceList lists = catalogue_.F_Multiple_Loaded_LNL();
    const SourceList sets = catalogue_.F_Multiple_Loaded_LGSET();
    // In installed-fonts mode the sources only give tree places: none is loaded, and the list is
    // filled from the installed fonts instead.
    const bool installed_fonts = catalogue_.F_is_System_Fonts_List_Loaded();
    if (!installed_fonts) {
        catalogue_.set_Loading_List(true);
        list_.redraw();
    }
    // Sources no longer on disk are skipped, neither loaded nor placed in the tree.
    for (const QString& f : folders.items())
        if (file_kind(f) == FileKind::Directory) {
            go_to(QDir::cleanPath(f));
            // A folder given is loaded alone; one of the previous run as it was opened, so that
            // the same fonts show and its history entry keeps its subfolders.
            const bool with_subfolders = !paths_given && catalogue_.PathHistory().with_subfolders(with_slash(f));
            if (!installed_fonts)
                catalogue_.Fill_List_From_Folder(f, false, with_subfolders, true);
        }
    for (const QString& f : lists.items())
        if (is_regular_file(f)) {
            go_to(QDir::cleanPath(f));
            if (!installed_fonts)
                catalogue_.Fill_List_From_LNL(f, false, true);
        }
    for (const QString& f : sets.items())
        if (is_regular_file(f)) {
            go_to(QDir::cleanPath(f));
            if (!installed_fonts)
                catalogue_.Fill_List_From_LGSet(f, false, true);
        }
    if (installed_fonts)
        catalogue_.Fill_List_From_SysFonts();
    else if (!folders.isEmpty())
        places.path_box = folders[0];
    catalogue_.set_Loading_List(false);
    // The selection the command line asks for is made, and forgotten, as the records come.
    const bool selection_asked = F_Select_in_Lister_on_Startup_KIND != 0;
    catalogue_.Do_After_Adding_Files();
    if (!paths_given && !selection_asked)
        restore_list_place();
    // Cleared so that a later call restores nothing; saving reads the catalogue, not these
    // members.
    stored_selection_.clear();
    stored_top_.clear();
    return places;
}

void Startup::restore_list_place()
{
    const QSet<QString> selected(stored_selection_.cbegin(), stored_selection_.cend());
    int top = -1;
    {
        const Catalogue::SelectionChange change(catalogue_);
        for (size_t i = 0; i < catalogue_.Matrix.size(); ++i) {
            const PFontRec fr = catalogue_.Matrix[i];
            const QString key = stored_record_key(*fr);
            if (selected.contains(key))
                catalogue_.set_Sel(fr, true);
            // The first record with the stored key is the top row; a file listed twice takes its
            // first row.
            if (top < 0 && !stored_top_.isEmpty() && key == stored_top_)
                top = int(i);
        }
    }
    if (top >= 0) {
        // Reverses the save: top 6, rows 40 high and offset -10 give -250. The clamp keeps the
        // scroll within INT32_MIN to 0, whatever the row height now is.
        list_.geometry.List_Scroll_V = int32_t(std::clamp<int64_t>(-int64_t(top) * list_.geometry.List_Rec_H + stored_top_offset_, INT32_MIN, 0));
        list_.redraw();
    }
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
    // Kinds 1 and 2 act once and are then forgotten; any other positive kind is tried again on
    // each later records_added.
    if (F_Select_in_Lister_on_Startup_KIND == 1 || F_Select_in_Lister_on_Startup_KIND == 2) {
        F_Select_in_Lister_on_Startup_KIND = 0;
        F_Select_in_Lister_on_Startup.clear();
    }
}
