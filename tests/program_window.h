#pragma once
// The program as main() builds it: the run-time objects first, then the main window over them;
// the window goes first when the test is done with it. Each program keeps its settings in a
// data folder of its own, fresh unless a test hands it the folder of an earlier one.

#include "app/app_core.h"
#include "app/main_window.h"

#include <QTemporaryDir>

struct ProgramData {
    explicit ProgramData(const QString& dir)
    {
        qputenv("LETTERNEST_DATA_DIR", (dir.isEmpty() ? own.path() : dir).toLocal8Bit());
    }
    QTemporaryDir own;
};

struct ProgramCore : ProgramData {
    explicit ProgramCore(const QString& dir) : ProgramData(dir) { }
    AppCore core;
};

class ProgramWindow : private ProgramCore, public TForm1 {
public:
    explicit ProgramWindow(QStringList args, const QString& data_dir = {})
        : ProgramCore(data_dir), TForm1(core, std::move(args))
    {
    }

    Catalogue& catalogue() { return core.catalogue(); }
    LoadingWorkers& workers() { return core.workers(); }
    ListView& list() { return core.list(); }
    ListInteraction& interaction() { return core.interaction(); }
    TagsState& tags() { return core.tags(); }
    StylePresets& styles() { return core.styles(); }
    SettingsStore& settings() { return core.settings(); }
    const FontFolderWatcher& font_folder_watcher() const { return core.font_folder_watcher(); }
};
