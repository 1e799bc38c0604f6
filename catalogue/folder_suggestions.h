#pragma once
// The folders the path box suggests while the user types a path: read from the disk, so it runs
// on a worker thread (a folder of 50,000 subfolders takes a while to list).

#include <QString>
#include <QStringList>

// At most this many suggestions: typing more of the name narrows them.
inline constexpr int kSuggestedFolders = 500;

// The subfolders (links to folders too) of the folder part of `typed` (up to its last '/')
// whose names begin with the rest, without regard to case: each as that folder part followed
// by the name, in name order without regard to case, at most `limit`. Hidden folders (names
// starting with '.') only when the rest starts with '.'. Nothing for text that is not an
// absolute path or whose folder cannot be read.
QStringList folder_suggestions(const QString& typed, int limit = kSuggestedFolders);
