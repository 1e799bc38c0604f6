#pragma once
// One QCoreApplication for a test program that needs an event loop but no windows.

#include <QCoreApplication>

inline void ensure_app()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "letternest_tests";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
}
