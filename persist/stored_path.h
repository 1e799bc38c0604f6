#pragma once
// Font paths as list and set files store them: written here or on Windows, absolute or
// relative to the file that stores them, with or without "." and ".." in them.

#include <QString>

// `stored` as a path of this system: '/' as the separator, "." and ".." worked out (".." never
// climbs above the root), and a relative path taken from `base_dir`, the folder of the file
// that stores it. A Windows path with a drive ("D:\Fonts\a.ttf") or a server ("\\srv\f\a.ttf")
// is absolute and keeps its root. A path that names a folder (it ends in a separator, "." or
// "..") keeps a trailing '/', so its file part stays empty. A blank path gives an empty one.
//
// A backslash may also be part of a name here; with Backslash::InName it is kept as such.
enum class Backslash { Separator, InName };
QString resolve_stored_path(const QString& stored, const QString& base_dir, Backslash backslash = Backslash::Separator);

// A resolved path cut at its last '/': the folder (without a trailing '/', unless it is the
// root "/") and the file name. A path without a folder has an empty one.
struct StoredPathParts {
    QString dir;
    QString name;
};
StoredPathParts split_stored_path(const QString& path);
