#pragma once
// Set files of the sister program: INI-style text whose [Fonts] section lists a count and then
// pairs of lines "f<i>=<font path>" and "m<i>=<...>". Only the paths are taken.

#include <QString>
#include <QStringList>

#include <optional>

// The font paths of the set, in order, resolved (resolve_stored_path) against the set's folder;
// blank ones are left out. nullopt when the file cannot be read; a file without a [Fonts]
// section gives an empty list.
std::optional<QStringList> read_lgset_paths(const QString& path);
