/*
 * Indexes key=value lines once, at construction, by mapping each case-folded key to the first line
 * that holds it, so each lookup is one hash search. The free functions turn single values to and
 * from their text form.
 */
#include "persist/key_values.h"

#include <algorithm>

namespace {

bool is_ascii_digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool is_hex_digit(QChar c)
{
    return is_ascii_digit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The digits of a decimal integer with its sign taken off; empty when it is none.
QStringView decimal_digits(QStringView s)
{
    if (s.startsWith(u'-') || s.startsWith(u'+'))
        s = s.sliced(1);
    if (s.isEmpty() || !std::all_of(s.begin(), s.end(), is_ascii_digit))
        return {};
    return s;
}

} // namespace

KeyValues::KeyValues(QStringList lines) : lines_(std::move(lines))
{
    first_line_.reserve(lines_.size());
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        // The key is everything before the first '='; any later '=' belongs to the value. A line
        // that starts with '=' indexes the empty key.
        const qsizetype eq = lines_[i].indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = lines_[i].left(eq).toCaseFolded();
        if (!first_line_.contains(key))
            first_line_.insert(key, i);
    }
}

std::optional<qsizetype> KeyValues::line_of(const QString& key) const
{
    const auto it = first_line_.constFind(key.toCaseFolded());
    return it == first_line_.cend() ? std::nullopt : std::optional(*it);
}

QString KeyValues::value(const QString& key) const
{
    const auto at = line_of(key);
    if (!at)
        return {};
    const QString& line = lines_[*at];
    // indexOf finds the same first '=' the constructor split on, so for "Size=a=b" the value is
    // "a=b".
    return line.mid(line.indexOf(u'=') + 1);
}

QString encode_bool(bool b)
{
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

QString encode_int(int32_t v)
{
    return QString::number(v);
}

std::optional<bool> decode_bool(QStringView s)
{
    s = s.trimmed();
    if (s.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    // Any integer, however long: only whether it is zero matters.
    const QStringView digits = decimal_digits(s);
    if (digits.isEmpty())
        return std::nullopt;
    // "-000" gives false, and a digit run far longer than 32 bits, with any non-zero digit, gives
    // true; the number itself is never parsed.
    return std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; });
}

std::optional<int32_t> decode_int(QStringView s)
{
    s = s.trimmed();
    // Only an optional sign followed by ASCII digits gets this far. toInt then reports failure for
    // a value outside int, for example 2147483648.
    if (decimal_digits(s).isEmpty())
        return std::nullopt;
    bool ok = false;
    const int v = s.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return int32_t(v);
}

std::optional<uint32_t> decode_hex32(QStringView s)
{
    s = s.trimmed();
    // Eight hex digits at most always fit in uint32_t, so toUInt cannot fail here. A sign or a 0x
    // prefix is refused by the digit test.
    if (s.isEmpty() || s.size() > 8 || !std::all_of(s.begin(), s.end(), is_hex_digit))
        return std::nullopt;
    return uint32_t(s.toUInt(nullptr, 16));
}
