#pragma once
// The logical-font description a font file declares, optionally kept in a cache file beside
// the font ("<font path>.ln_cache": the 92 bytes of the description, nothing else).

#include "platform/logfont.h"

#include <QString>

// ResourceName is what the font services load, FontPath the font file the cache is named after.
// All zero when the font cannot be read.
LOGFONTW Get_Font_LogFont(const QString& ResourceName, const QString& FontPath, bool Use_Cache);

QString ln_cache_path(const QString& FontPath);
