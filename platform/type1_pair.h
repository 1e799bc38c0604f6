#pragma once
// A Type 1 font is loaded under one resource name that holds both of its files: the metrics
// file, "|", and the outline file ("/f/a.pfm|/f/a.pfb"). A plain path may hold a "|" of its
// own, so a name is split only where it has exactly the form built here.
//
// Linux ships Type 1 fonts without a ".pfm": an outline file (".pfb" or ".pfa"; Debian's own
// come as ".t1") with an ".afm" beside it. Such a font is loaded under the outline file's path
// alone, and its ".afm" is attached.

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

// The resource name of the pair whose metrics file is `pfm` (a path ending in ".pfm").
QString type1_pair_name(const QString& pfm);

// Whether `path` names a Type 1 outline file by its extension (".pfb", ".pfa", ".t1", any case).
bool is_type1_outline_file(QStringView path);

// The file beside `path` with the same name and the extension `ext` (small letters, no dot)
// in small or capital letters, whichever the file system has; empty when there is none.
QString type1_companion(const QString& path, QLatin1StringView ext);

// The files behind a resource name: the outlines, and the metrics to attach: the ".pfm" of a
// pair, the ".afm" beside a lone outline file, empty for any other font.
struct FontResourceFiles {
    QString outlines;
    QString metrics;
};

// A name is a pair only when it reads "X.pfm|X.pfb" (extensions in any case) and is not
// itself the path of an existing file; anything else is one path, "|" and all. The ".pfb" of
// a pair is taken in whichever case the file system has it.
FontResourceFiles font_resource_files(const QString& resource_name);
