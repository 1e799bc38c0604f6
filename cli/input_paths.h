#pragma once
// The paths a command is given to work on. One that names nothing, or something that cannot be
// read (a FIFO, a device, a folder without permission to list it), is named on stderr with its
// reason and left out; the command still does its work on the others and then fails.

#include <QStringList>

class Catalogue;

struct InputPaths {
    QStringList usable;
    bool all_usable = true;

    // Nothing to work on though paths were given: a command that writes a file must not replace
    // it with an empty one because every path was mistyped.
    bool none_usable() const { return usable.isEmpty() && !all_usable; }
};

InputPaths check_input_paths(const QStringList& paths);

// Loads the usable paths into `cat` as a drop of them does. A list refused whole (more fonts than
// any collection) is named like an unusable path, and then none counts as usable: nothing is
// written from a part of what was asked.
void fill_from_inputs(Catalogue& cat, InputPaths& inputs, bool recursive);
