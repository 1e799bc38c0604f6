#pragma once
// The command line: switches, the two windowless helper modes, the paths to open at start and
// the selection to make once they are loaded. Widget-free, so it is tested without a window.
// Every function takes the arguments without the program path.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class Catalogue;

// The value of switch `name`, or nullopt when it is absent. A switch begins with "-" or "/"; the
// name is compared without regard to case with as many characters after that, so a longer
// argument that starts with the name matches too. The value is the rest of the argument (one
// ":" right after the name skipped) or, when the argument is exactly the switch, the next
// argument unless that is a switch itself. A switch given twice: the first one counts.
std::optional<QString> find_switch(const QStringList& args, QStringView name);

// The process runs as a helper that works through a list file and ends, without a window.
struct HelperMode {
    enum Kind { None, InstallFonts, DeleteFiles } kind = None;
    QString list_file; // may be empty: the helper then reports failure
};

// "installfonts" before "delfiles"; either excludes everything else on the command line.
HelperMode helper_mode(const QStringList& args);

// The font file patterns for this run ("fext"), every "=" removed; nullopt when not given or
// empty, so the patterns from the settings stay.
std::optional<QString> font_extensions_override(const QStringList& args);

// What to select once the start-up paths are loaded: kind 0 nothing, 1 by 1-based displayed
// number ("sel_n"), 2 by part of the file name ("sel_f", which wins over "sel_n").
struct StartupSelection {
    int kind = 0;
    QStringList texts;
};

StartupSelection startup_selection(const QStringList& args);

// The paths given on the command line, in argument order, absolute and without duplicates.
struct StartupPaths {
    QStringList font_files;
    QStringList folders;
    QStringList list_files; // ".lnl"
    QStringList set_files;  // ".lgset"
    // Some argument is not a switch: the previous run's sources are not reloaded.
    bool any_not_switch = false;

    bool any_path() const
    {
        return !font_files.isEmpty() || !folders.isEmpty() || !list_files.isEmpty() || !set_files.isEmpty();
    }
};

// Existing folders and files; anything else is ignored. The separate value of a switch
// ("/sel_f bold") is never taken for a path.
StartupPaths classify_startup_arguments(const QStringList& args);

struct SelectionResult {
    int selected = 0; // displayed records selected
    int first = -1;   // position in Matrix of the first one, -1 when none
};

// Sets `Sel` of every displayed record of `c` by `sel`, told as one change of the selection.
// Kind 0 leaves the records alone. The caller scrolls to `first` and clears the selection
// afterwards, so it applies to the first load only.
SelectionResult select_startup_items(Catalogue& c, const StartupSelection& sel);

// The scroll position that puts item `p` 28 pixels below the top of the list.
inline int scroll_for_startup_selection(int List_Rec_H, int p)
{
    return -List_Rec_H * p + 28;
}
