#pragma once
// File names are bytes on this system, not text. Nearly always they are UTF-8; a byte that is
// not part of a valid UTF-8 sequence is kept as the lone surrogate U+DC80 + byte, so every byte
// string becomes a QString and turns back into exactly the same bytes. Every path that reaches
// the file system goes through `to_name_bytes`, and our own text files (lists, tag files) are
// read and written the same way, so a name they store survives the round trip too.
//
// Qt's own file classes would turn such a byte into U+FFFD and lose the file: a path that may
// hold a name read from disk is opened, listed and looked up through this layer.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

QString from_name_bytes(QByteArrayView bytes);
QByteArray to_name_bytes(QStringView name);

// For showing a name to the user: every raw byte becomes U+FFFD.
QString shown_name(QString name);

// The file's address for other programs (drag and drop, the file clipboard): "file://" and the
// path's bytes, percent-encoded.
QByteArray file_uri(const QString& path);

enum class FileKind { Missing, Regular, Directory, Other };

// What `path` names, following symbolic links. Missing also for an empty path or one holding a
// NUL, which no file can have.
FileKind file_kind(const QString& path);

inline bool is_regular_file(const QString& path)
{
    return file_kind(path) == FileKind::Regular;
}

inline bool path_exists(const QString& path)
{
    return file_kind(path) != FileKind::Missing;
}

// Why `path` cannot be taken as an input: the system's reason when it cannot be looked up, a
// folder cannot be listed or a file cannot be opened for reading ("No such file or directory",
// "Permission denied"), "not a regular file" for a FIFO, a socket or a device; an empty string
// when it can. Never blocks, whatever the path names.
QString read_refusal(const QString& path);

// When the file was last changed, in nanoseconds since 1970, or nullopt when it is missing.
std::optional<qint64> modified_ns(const QString& path);

// Whether the folder holds an entry of that name, even a symbolic link that leads nowhere.
bool entry_exists(const QString& path);

// Whether the entry at `path` is a symbolic link (the link itself, not what it leads to).
bool is_symbolic_link(const QString& path);

// Removes a file (not a folder); true when it is gone, also when it was never there.
bool remove_file(const QString& path);
