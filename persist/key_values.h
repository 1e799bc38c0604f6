#pragma once
// Settings stored as key=value lines, and the values in them: a key means its first line,
// compared without regard to case; lines without "=" name nothing. Booleans are written "-1" /
// "0" and read from any decimal integer (non-zero is true) or the words true / false in any
// case; integers are decimal and must fit 32 bits; hexadecimal numbers have 1 to 8 digits of
// either case. Blanks around a value are ignored. A value that cannot be read gives nullopt,
// so that the caller keeps its default.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>

class KeyValues {
public:
    explicit KeyValues(QStringList lines);
    const QStringList& lines() const { return lines_; }
    qsizetype line_count() const { return lines_.size(); }
    // The index of the key's first line; nullopt when no line names it.
    std::optional<qsizetype> line_of(const QString& key) const;
    // Empty when missing.
    QString value(const QString& key) const;

private:
    QStringList lines_;
    QHash<QString, qsizetype> first_line_; // case-folded key -> index of its first line
};

QString encode_bool(bool b);
QString encode_int(int32_t v);
std::optional<bool> decode_bool(QStringView s);
std::optional<int32_t> decode_int(QStringView s);
std::optional<uint32_t> decode_hex32(QStringView s);
