/*
 * Turns any text into one escaped UTF-8 line for stderr, and report_path passes both the path and
 * the reason through it, so neither can split a message in two.
 */
#include "cli/messages.h"

#include "platform/file_names.h"

#include <cstdio>

namespace {

void append_hex(QByteArray& out, const char* prefix, uint value, int digits)
{
    out += prefix;
    out += QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

} // namespace

QByteArray one_line(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A matched surrogate pair is one character outside the Basic Multilingual Plane and goes
        // out as its UTF-8 bytes; only a surrogate without its partner reaches the escape branch
        // below.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += text.sliced(i, 2).toUtf8();
            ++i;
        } else if (QChar::isSurrogate(c)) {
            // A lone surrogate is how a name keeps a byte that is not UTF-8.
            for (const char byte : to_name_bytes(text.sliced(i, 1)))
                append_hex(out, "\\x", uchar(byte), 2);
        } else if (c == u'\\') {
            out += "\\\\";
        } else if (c == u'\n') {
            out += "\\n";
        } else if (c == u'\r') {
            out += "\\r";
        } else if (c == u'\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            // Example: U+0007 becomes \x07 and DEL becomes \x7F, because append_hex upper-cases
            // the hex digits and pads them to two with zeros.
            append_hex(out, "\\x", c, 2);
        } else if ((c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029) {
            // C1 controls and the Unicode line and paragraph separators break lines too.
            append_hex(out, "\\u", c, 4);
        } else {
            out += text.sliced(i, 1).toUtf8();
        }
    }
    return out;
}

void report_path(const QString& path, const QString& reason)
{
    std::fprintf(stderr, "letternest-cli: %s: %s\n", one_line(path).constData(), one_line(reason).constData());
}
