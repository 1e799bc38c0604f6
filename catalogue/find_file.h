#pragma once
// The folder search: every file of a folder (and optionally its subfolders) that matches one
// of a list of name patterns, all matches of the first pattern first, then of the second, and
// so on; inside one pattern a folder's matches come before those of its subfolders, entries
// in name order without regard to case. Hidden subfolders (names starting with '.') are not
// entered; hidden files are found.

#include <QString>
#include <QStringList>

#include <functional>

class TFindFile4 {
public:
    bool fAborted = false;
    // Called after every file found, with its name, the number found so far and the abort flag.
    std::function<void(const QString& FName, int ListCount, bool& DoBreak)> SearchCallBack;
    // Called when a folder is entered and after every entry read from it, with that folder and
    // the abort flag, so that a walk of a whole disk, or of one folder of many thousands of
    // entries, can keep a window alive and be stopped however few files it finds.
    std::function<void(const QString& Dir, bool& DoBreak)> WalkCallBack;
    QStringList FoundList;              // full paths, in the order found
    QStringList FoundListFolderNames;   // the folder of each, with a trailing delimiter
    QStringList FoundListFileNamesOnly; // the file name of each

    // `Extensions` holds the patterns separated by ";" ("*" and "?" are wildcards, matched
    // without regard to case; an empty pattern matches nothing; a pattern ending in ".*" also
    // matches names without an extension, so "*.*" matches every file).
    void find(const QString& Dir, const QString& Extensions, bool SubDirs);
    // `find` for font files: a ".pfb" whose ".pfm" was found too (same folder and name, the
    // extensions in any case) is left out, as that pair is one font listed under its ".pfm".
    void find_fonts(const QString& Dir, const QString& Extensions, bool SubDirs);
};

// Whether `name` matches a wildcard pattern as the folder search matches it.
bool wildcard_match(const QString& pattern, const QString& name);
