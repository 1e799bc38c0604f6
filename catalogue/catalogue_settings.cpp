/*
 * Registers the catalogue's loaders and savers with the settings store, each tied to a slot and a
 * load step, and returns the registrations. Source lists and folder history go from stored
 * settings into the catalogue and back; a catalogue left with no sources gets one folder to show.
 */
#include "catalogue/catalogue_settings.h"

#include "catalogue/catalogue.h"
#include "catalogue/system_folders.h"

namespace {

const QString kLastDir = QStringLiteral("LastDir");
const QString kPathHistoryCount = QStringLiteral("PathHistoryCnt");
// Which history folders were opened with their subfolders: a list of its own, after the
// history, so that a history stored before it reads as it did (none) and an older program
// reading ours sees folders where it expects them.
const QString kPathHistorySubDirsCount = QStringLiteral("PathHistorySubDirsCnt");

// One stored list per source kind: the count key names the list when reading and writing, and the
// item name goes to the writer with it.
struct SourceKeys {
    Catalogue::Source source;
    QString count_key;
    QString item;
};

const SourceKeys kSourceKeys[] = {
    { Catalogue::Source::Folders, QStringLiteral("MulDirLoadedCnt"), QStringLiteral("MulDirLoaded") },
    { Catalogue::Source::Lists, QStringLiteral("MulLNLLoadedCnt"), QStringLiteral("MulLNLLoaded") },
    { Catalogue::Source::Sets, QStringLiteral("MulLGSETLoadedCnt"), QStringLiteral("MulLGSETLoaded") },
};

// Sets, and any value not named in a case, fall through to the set list, so every path returns a
// list.
const SourceList& sources(const Catalogue& c, Catalogue::Source s)
{
    switch (s) {
    case Catalogue::Source::Folders:
        return c.F_Multiple_Loaded_Folders();
    case Catalogue::Source::Lists:
        return c.F_Multiple_Loaded_LNL();
    case Catalogue::Source::Sets:
        break;
    }
    return c.F_Multiple_Loaded_LGSET();
}

} // namespace

QString stored_path_box_text(const SettingsReader& main)
{
    // Trimming makes a text of only spaces count as empty, which then gives the fonts folder under
    // the system root.
    const QString text = main.value(kLastDir).trimmed();
    return text.isEmpty() ? system_folders().System_Root_Dir + QStringLiteral("/fonts") : text;
}

SettingsRegistrations register_catalogue_settings(SettingsStore& store, Catalogue& catalogue)
{
    SettingsRegistrations r;
    // Fonts are read afresh every run.
    r.push_back(store.add({ .slot = SettingsSlot::CheckUpdates_Last,
        .step = LoadStep::Options,
        .load = [&catalogue](const LoadedSettings&) { catalogue.set_Use_LN_Cache(false); },
        .save = {} }));
    r.push_back(store.add({ .slot = SettingsSlot::LoadedSources,
        .step = LoadStep::Sources,
        .load = [&catalogue](const LoadedSettings& s) {
            for (const SourceKeys& k : kSourceKeys)
                catalogue.set_sources(k.source, s.main().get_list(k.count_key));
        },
        .save = [&catalogue](SettingsWriter& w) {
            for (const SourceKeys& k : kSourceKeys)
                w.put_list(k.count_key, k.item, sources(catalogue, k.source).items());
        } }));
    r.push_back(store.add({ .slot = SettingsSlot::PathHistory,
        .step = LoadStep::Sources,
        .load = [&catalogue](const LoadedSettings& s) {
            // Both lists go to the catalogue together so the subfolder marks are matched against
            // the history they belong to.
            catalogue.set_path_history(s.main().get_list(kPathHistoryCount), s.main().get_list(kPathHistorySubDirsCount));
        },
        .save = [&catalogue](SettingsWriter& w) {
            w.put_list(kPathHistoryCount, QStringLiteral("PathHistory"), catalogue.PathHistory().items());
            // Only marked folders still in the history are written, in history order.
            w.put_list(kPathHistorySubDirsCount, QStringLiteral("PathHistorySubDirs"), catalogue.PathHistory().items_with_subfolders());
        } }));
    r.push_back(store.add({ .slot = SettingsSlot::SysFontsList,
        .step = LoadStep::InstalledFonts,
        .load = [&catalogue](const LoadedSettings& s) {
            catalogue.set_System_Fonts_List_Loaded(s.main().get_bool(QStringLiteral("SysFontsList"), false));
            // Something to show: the most recent folder, or the folder of the path box.
            if (catalogue.F_Multiple_Loaded_Folders().isEmpty() && catalogue.F_Multiple_Loaded_LNL().isEmpty()
                && catalogue.F_Multiple_Loaded_LGSET().isEmpty()) {
                const FolderHistory& history = catalogue.PathHistory();
                catalogue.set_sources(Catalogue::Source::Folders,
                    { history.isEmpty() ? stored_path_box_text(s.main()) : history[0] });
            }
        },
        .save = [&catalogue](SettingsWriter& w) { w.put_bool(QStringLiteral("SysFontsList"), catalogue.F_is_System_Fonts_List_Loaded()); } }));
    return r;
}
