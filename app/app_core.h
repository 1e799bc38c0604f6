#pragma once
// The program's run-time objects, without any widget: the settings store, the catalogue and its
// loading workers, the font list with everything the user does to it, the tags, the list
// filter, the style presets and the watcher of the folder fonts are installed into. It is the one place they are built and
// wired to each other; the main window, the tests' list harness and the benchmarks all build
// this, and the windows are given the objects they need. It outlives every window.

#include "catalogue/catalogue.h"
#include "catalogue/font_folder_watcher.h"
#include "catalogue/loading_workers.h"
#include "catalogue/system_folders.h"
#include "listview/list_clock.h"
#include "listview/list_interaction.h"
#include "listview/list_view.h"
#include "listview/style_presets.h"
#include "settings/settings_store.h"
#include "tags/list_filter.h"
#include "tags/tags_state.h"

class AppCore {
public:
    // On the real clock and Qt timers.
    AppCore();
    // The list's gestures measure time on `clock` and run on `timers` (tests turn them by hand).
    AppCore(ListClock& clock, ListTimers& timers);
    ~AppCore();
    AppCore(const AppCore&) = delete;
    AppCore& operator=(const AppCore&) = delete;

    Catalogue& catalogue() { return catalogue_; }
    LoadingWorkers& workers() { return workers_; }
    ListView& list() { return list_; }
    ListInteraction& interaction() { return interaction_; }
    TagsState& tags() { return tags_; }
    ListFilter& filter() { return filter_; }
    StylePresets& styles() { return styles_; }
    SettingsStore& settings() { return settings_; }
    ListClock& clock() { return clock_; }
    const FontFolderWatcher& font_folder_watcher() const { return font_folder_watcher_; }

    // The program is closing: loading and filtering stop, and the catalogue lets its records go.
    void close();

private:
    void wire();
    // The keys of the objects above, and those of windows this version does not have, which
    // are written back as they were read.
    void register_settings();
    // The list draws tag labels in the categories' captions and colours.
    void sync_tag_looks();
    // The installed fonts changed.
    void WMFONTCHANGE();

    SettingsStore settings_ { ln3_data_dir() };
    SystemListClock system_clock_;
    ListClock& clock_;
    ListTimers& timers_;
    Catalogue catalogue_;
    LoadingWorkers workers_ { catalogue_ };
    ListView list_ { catalogue_, workers_ };
    ListInteraction interaction_ { catalogue_, workers_, list_, clock_, timers_ };
    StylePresets styles_ { list_, interaction_.ruler, settings_ };
    TagsState tags_ { catalogue_ };
    ListFilter filter_ { catalogue_, tags_ };
    FontFolderWatcher font_folder_watcher_;
    SettingsRegistrations settings_keys_;
};
