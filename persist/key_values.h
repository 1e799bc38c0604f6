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
    explicit KeyValues(const QStringList& lines);
    // Empty when missing.
    QString value(const QString& key) const { return values_.value(key.toCaseFolded()); }
    qsizetype line_count() const { return line_count_; }

private:
    QHash<QString, QString> values_;
    qsizetype line_count_;
};

QString encode_bool(bool b);
QString encode_int(int32_t v);
std::optional<bool> decode_bool(QStringView s);
std::optional<int32_t> decode_int(QStringView s);
std::optional<uint32_t> decode_hex32(QStringView s);
