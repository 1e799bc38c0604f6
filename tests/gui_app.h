#pragma once
// What tests of drawing and windows need: one application object for the whole test program
// (QApplication when widgets are used, else QGuiApplication), the built-in language texts,
// and a way to let the event loop run until something has happened, such as the reading of
// every record.

#include "catalogue/catalogue.h"
#include "persist/lang_pack.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <functional>

template <typename App = QGuiApplication>
void ensure_gui()
{
    static int argc = 1;
    static char name[] = "letternest_tests";
    static char* argv[] = { name, nullptr };
    if (!QCoreApplication::instance())
        new App(argc, argv);
    if (Lang_Strings().isEmpty())
        Lang_Change(kBuiltInPack, {});
}

// Runs the event loop until `done` holds; false when `ms` pass first.
inline bool wait_for(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Every record of the catalogue is read or failed.
inline bool all_read(const Catalogue& c)
{
    for (const auto& fr : c.Matrix_Orig)
        if (!fr->FontLoaded && !fr->Load_Error)
            return false;
    return true;
}
