#pragma once
// The application object the list benchmarks draw with: off-screen where there is no display,
// with the system folders and the built-in language texts the program has at start.

#include "catalogue/system_folders.h"
#include "persist/lang_pack.h"

#include <QGuiApplication>

#include <memory>

// App: QApplication for a benchmark of widgets.
template <typename App = QGuiApplication>
std::unique_ptr<App> start_bench_app(char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qt_argc = 1;
    auto app = std::make_unique<App>(qt_argc, argv);
    Get_System_Folders();
    Lang_Change(kBuiltInPack, lang_pack_folders());
    return app;
}
