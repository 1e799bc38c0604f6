#include "cli/json_line.h"

#include <charconv>

void JsonLine::append_quoted(QByteArray& out, const QString& s)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    // Plain runs are converted in one piece; quotes, backslashes, control characters and lone
    // surrogates are escaped. A lone surrogate is a file name byte that is not UTF-8 (see
    // platform/file_names.h): escaped, the line stays UTF-8 and a reader that knows the
    // convention gets the byte back.
    const qsizetype n = s.size();
    qsizetype run = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c != u'"' && c != u'\\' && c >= 0x20 && !QChar::isSurrogate(c))
            continue;
        out += QStringView(s).sliced(run, i - run).toUtf8();
        run = i + 1;
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += char(c);
        } else {
            const char esc[] = { '\\', 'u', hex[c >> 12], hex[(c >> 8) & 15], hex[(c >> 4) & 15], hex[c & 15] };
            out.append(esc, sizeof esc);
        }
    }
    out += QStringView(s).sliced(run).toUtf8();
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
