// Feeds arbitrary bytes to the settings reader as a settings file, and asks it for every kind of
// value under keys taken from the input and under a few fixed ones. A key reads its first
// line's value; a typed value is either what the text says or the caller's default; a list holds
// the values of the lines right after its count line, no more than the count; the lines left
// unread are lines of the file with a key nobody asked for; and the lines, written back the way
// the store writes them, read back unchanged.
#include "settings/settings_store.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// The first line whose text before its first "=" is `key` without regard to case.
std::optional<qsizetype> first_line(const QStringList& lines, const QString& key)
{
    const QString folded = key.toCaseFolded();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].indexOf(u'=');
        if (eq >= 0 && lines[i].left(eq).toCaseFolded() == folded)
            return i;
    }
    return std::nullopt;
}

QString value_of(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

// UTF-16 LE, CR LF after every line: what write_settings_lines puts in the file.
QByteArray as_written(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        for (QChar c : line + QStringLiteral("\r\n")) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
    return bytes;
}

void check_key(const SettingsReader& r, const QStringList& lines, const QString& key)
{
    const std::optional<qsizetype> at = first_line(lines, key);
    check(r.has(key) == at.has_value());
    const QString value = r.value(key);
    check(value == (at ? value_of(lines[*at]) : QString()));
    const QString trimmed = value.trimmed();

    // Two different defaults: both come back (nothing readable) or neither does, and then the
    // value is what the text says.
    const bool b0 = r.get_bool(key, false), b1 = r.get_bool(key, true);
    check(b0 == b1 || (!b0 && b1));

    const int32_t i0 = r.get_int(key, 1), i1 = r.get_int(key, 2);
    if (i0 != i1) {
        check(i0 == 1 && i1 == 2);
    } else {
        bool ok = false;
        check(trimmed.toLongLong(&ok, 10) == i0 && ok);
        check(b0 == (i0 != 0));
    }

    const uint32_t h0 = r.get_hex(key, 1), h1 = r.get_hex(key, 2);
    if (h0 != h1) {
        check(h0 == 1 && h1 == 2);
    } else {
        bool ok = false;
        check(trimmed.size() <= 8 && trimmed.toUInt(&ok, 16) == h0 && ok);
    }

    const std::optional<WindowBounds> bounds = r.get_bounds(key);
    check(bounds.has_value() == (value.count(u',') == 3));

    const QStringList items = r.get_list(key);
    if (!at) {
        check(items.isEmpty());
        return;
    }
    check(items.size() <= std::max<int32_t>(i0 == i1 ? i0 : 0, 0));
    check(items.size() <= lines.size() - *at - 1);
    if (i0 == i1 && i0 > 0)
        check(items.size() == std::min<qsizetype>(i0, lines.size() - *at - 1));
    for (qsizetype i = 0; i < items.size(); ++i)
        check(items[i] == value_of(lines[*at + 1 + i]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines = settings_lines_from_bytes(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const QString& line : lines)
        check(!line.contains(u'\r') && !line.contains(u'\n'));
    const SettingsReader r(lines);
    check(r.line_count() == lines.size());

    QStringList keys { QString(), QStringLiteral("Cnt"), QStringLiteral("MainWndPos"), QStringLiteral("use_dark_theme"),
        QStringLiteral("\u00C4") };
    for (qsizetype i = 0; i < lines.size() && keys.size() < 24; ++i) {
        const qsizetype eq = lines[i].indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = lines[i].left(eq);
        keys << key << key.toUpper();
    }
    for (const QString& key : keys)
        check_key(r, lines, key);

    // One key's beginning taken as a prefix of keys read elsewhere.
    QString prefix;
    for (const QString& line : lines)
        if (line.indexOf(u'=') > 1) {
            prefix = line.left(2).toCaseFolded();
            break;
        }
    if (!prefix.isEmpty())
        r.mark_read_with_prefix(prefix);

    QSet<QString> asked;
    for (const QString& key : keys)
        asked.insert(key.toCaseFolded());
    const QStringList unread = r.unread_lines();
    check(unread.size() <= lines.size());
    const QSet<QString> all(lines.cbegin(), lines.cend());
    for (const QString& line : unread) {
        check(all.contains(line));
        const qsizetype eq = line.indexOf(u'=');
        check(eq > 0);
        const QString key = line.left(eq).toCaseFolded();
        check(!asked.contains(key));
        check(prefix.isEmpty() || !key.startsWith(prefix));
    }

    // Written back and read again, the same lines. A first line that begins with U+FEFF cannot
    // survive: written without a byte-order mark, its first character reads as one.
    if (lines.isEmpty() || !lines.first().startsWith(QChar(0xFEFF)))
        check(settings_lines_from_bytes(as_written(lines)) == lines);
    return 0;
}
