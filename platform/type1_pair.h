#pragma once
// A Type 1 font is loaded under one resource name that holds both of its files: the metrics
// file, "|", and the outline file ("/f/a.pfm|/f/a.pfb"). A plain path may hold a "|" of its
// own, so a name is split only where it has exactly the form built here.

#include <QString>

// The resource name of the pair whose metrics file is `pfm` (a path ending in ".pfm").
QString type1_pair_name(const QString& pfm);

// The files behind a resource name: the outlines, and for a Type 1 pair the metrics file
// (empty for any other font).
struct FontResourceFiles {
    QString outlines;
    QString metrics;
};

// A name is a pair only when it reads "X.pfm|X.pfb" (extensions in any case) and is not
// itself the path of an existing file; anything else is one path, "|" and all.
FontResourceFiles font_resource_files(const QString& resource_name);
