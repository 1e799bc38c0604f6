#pragma once
// A JSON object written field by field in the order given, on one line.

#include <QByteArray>
#include <QString>

#include <cstdint>

class JsonLine {
public:
    JsonLine() = default;
    // Room for a line of about `expected` bytes, so building it does not reallocate.
    explicit JsonLine(qsizetype expected) { body_.reserve(expected); }

    JsonLine& field(const char* key, const QString& value);
    JsonLine& field(const char* key, const char* value) { return field(key, QString::fromUtf8(value)); }
    JsonLine& field(const char* key, bool value);
    JsonLine& field(const char* key, int64_t value);
    JsonLine& field(const char* key, int32_t value) { return field(key, int64_t(value)); }
    JsonLine& field(const char* key, uint32_t value) { return field(key, int64_t(value)); }
    // A value that is already JSON (a nested object or an array).
    JsonLine& raw(const char* key, const QByteArray& json);

    QByteArray text() const { return body_ + '}'; }

    static QByteArray quoted(const QString& s);
    static void append_quoted(QByteArray& out, const QString& s);

private:
    void key(const char* k);
    QByteArray body_ = QByteArrayLiteral("{");
};
