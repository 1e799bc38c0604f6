#pragma once
// Where the tests find their fonts: fixtures made by make_fixtures.py, and real faces from
// the Debian font packages.

#include <QFileInfo>
#include <QString>

inline QString fixture(const char* name)
{
    return QStringLiteral(LN_FIXTURES_DIR "/") + QLatin1String(name);
}

inline QString system_font(const char* relative)
{
    return QStringLiteral("/usr/share/fonts/truetype/") + QLatin1String(relative);
}

#define SKIP_UNLESS_EXISTS(path)                                                   \
    do {                                                                           \
        if (!QFileInfo::exists(path))                                              \
            GTEST_SKIP() << (path).toStdString() << " is not installed";           \
    } while (0)

#include "platform/font_registry.h"

// Holds one load of a font resource for the length of a test.
using ScopedLoad = ScopedFontResource;
