#pragma once
// The program as main() builds it: the run-time objects first, then the main window over them;
// the window goes first when the test is done with it.

#include "app/app_core.h"
#include "app/main_window.h"

struct ProgramCore {
    AppCore core;
};

class ProgramWindow : private ProgramCore, public TForm1 {
public:
    explicit ProgramWindow(QStringList args) : TForm1(core, std::move(args)) { }

    Catalogue& catalogue() { return core.catalogue(); }
    LoadingWorkers& workers() { return core.workers(); }
    ListView& list() { return core.list(); }
    ListInteraction& interaction() { return core.interaction(); }
    TagsState& tags() { return core.tags(); }
    SettingsStore& settings() { return core.settings(); }
    const FontFolderWatcher& font_folder_watcher() const { return core.font_folder_watcher(); }
};
