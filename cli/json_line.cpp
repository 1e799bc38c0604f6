#include "cli/json_line.h"

#include <charconv>

void JsonLine::append_quoted(QByteArray& out, const QString& s)
{
    // Escaping the UTF-8 bytes is enough: multi-byte sequences never contain bytes below 0x80,
    // and broken surrogate pairs have already become U+FFFD.
    const QByteArray utf8 = s.toUtf8();
    out += '"';
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            static const char hex[] = "0123456789abcdef";
            const char esc[] = { '\\', 'u', '0', '0', hex[c >> 4], hex[c & 15] };
            out.append(esc, sizeof esc);
        } else {
            out += ch;
        }
    }
    out += '"';
}

QByteArray JsonLine::quoted(const QString& s)
{
    QByteArray out;
    append_quoted(out, s);
    return out;
}

void JsonLine::key(const char* k)
{
    // keys are ASCII names of ours
    if (body_.size() > 1)
        body_ += ',';
    body_ += '"';
    body_ += k;
    body_ += "\":";
}

JsonLine& JsonLine::field(const char* k, const QString& value)
{
    key(k);
    append_quoted(body_, value);
    return *this;
}

JsonLine& JsonLine::field(const char* k, bool value)
{
    key(k);
    body_ += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::field(const char* k, int64_t value)
{
    key(k);
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    body_.append(buf, end - buf);
    return *this;
}

JsonLine& JsonLine::raw(const char* k, const QByteArray& json)
{
    key(k);
    body_ += json;
    return *this;
}
