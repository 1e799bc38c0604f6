#pragma once
// The program's run-time objects, without any widget: the catalogue and its loading workers, the
// font list with everything the user does to it, the tags, the list filter, the style presets
// and the watcher of the folder fonts are installed into. It is the one place they are built and
// wired to each other; the main window, the tests' list harness and the benchmarks all build
// this, and the windows are given the objects they need. It outlives every window.

#include "catalogue/catalogue.h"
#include "catalogue/system_folders.h"
#include "catalogue/font_folder_watcher.h"
#include "catalogue/loading_workers.h"
#include "listview/list_clock.h"
#include "listview/list_interaction.h"
#include "listview/list_view.h"
#include "listview/style_preset.h"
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
    StyleState& styles() { return styles_; }
    ListClock& clock() { return clock_; }
    SettingsStore& settings() { return settings_; }
    const FontFolderWatcher& font_folder_watcher() const { return font_folder_watcher_; }

    // The program is closing: loading and filtering stop, and the catalogue lets its records go.
    void close();

private:
    void wire();
    // The list draws tag labels in the categories' captions and colours.
    void sync_tag_looks();
    // The installed fonts changed.
    void WMFONTCHANGE();

    SystemListClock system_clock_;
    ListClock& clock_;
    ListTimers& timers_;
    Catalogue catalogue_;
    LoadingWorkers workers_ { catalogue_ };
    ListView list_ { catalogue_, workers_ };
    StyleState styles_;
    ListInteraction interaction_ { catalogue_, workers_, list_, clock_, timers_ };
    TagsState tags_ { catalogue_ };
    ListFilter filter_ { catalogue_, tags_ };
    FontFolderWatcher font_folder_watcher_;
    SettingsStore settings_ { ln3_data_dir() };
};
