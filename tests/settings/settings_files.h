#pragma once
// Settings files made by hand for the tests: text turned into UTF-16 LE bytes the way another
// editor or an older version would have saved it, and a file's bytes read back.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringView>

#include <optional>

// `text` as UTF-16 LE bytes, nothing added: line breaks are whatever `text` holds.
inline QByteArray utf16le(QStringView text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

inline bool write_bytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The file's bytes, or nullopt when it cannot be opened (absent): an empty file is not a
// missing one.
inline std::optional<QByteArray> file_bytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}
