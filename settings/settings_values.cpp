/*
 * SettingsReader answers typed lookups from the key=value lines held in a KeyValues. It also
 * records every key, list item line and prefix it is asked for, so that unread_lines can hand back
 * the remaining lines unchanged to be written again. Only lookups made before unread_lines is
 * called count as read, so every owner must read first. SettingsWriter builds the output lines in
 * call order and keeps the case-folded key of each line.
 */
#include "settings/settings_values.h"

#include "persist/key_values.h"

QString SettingsReader::value(const QString& key) const
{
    // The key is marked before the lookup, so a key that was asked for but is absent still counts
    // as read. It is marked in case-folded form because unread_lines folds each line's key before
    // comparing, which lets any spelling of case match.
    mark(key.toCaseFolded());
    return keys_.value(key);
}

bool SettingsReader::get_bool(const QString& key, bool def) const
{
    return decode_bool(value(key)).value_or(def);
}

int32_t SettingsReader::get_int(const QString& key, int32_t def) const
{
    return decode_int(value(key)).value_or(def);
}

uint32_t SettingsReader::get_hex(const QString& key, uint32_t def) const
{
    return decode_hex32(value(key)).value_or(def);
}

QStringList SettingsReader::get_list(const QString& count_key) const
{
    mark(count_key.toCaseFolded());
    const auto at = keys_.line_of(count_key);
    // Without a count line the list is empty, and any item lines stay unread unless their keys
    // were read some other way.
    if (!at)
        return {};
    const int32_t count = get_int(count_key, 0);
    const QStringList& all = keys_.lines();
    QStringList items;
    for (qsizetype i = *at + 1; i < all.size() && items.size() < count; ++i) {
        const qsizetype eq = all[i].indexOf(u'=');
        // A line without "=" has no value, yet it still takes its place in the list.
        items.append(eq < 0 ? QString() : all[i].mid(eq + 1));
        // The index, not the key, is recorded, so unread_lines skips this line whatever its key
        // is.
        read_items_.insert(i);
    }
    return items;
}

std::optional<WindowBounds> SettingsReader::get_bounds(const QString& key) const
{
    // "10,20,800,600" gives four items. An empty value splits into one item and so gives nullopt.
    const QStringList items = value(key).split(u',');
    if (items.size() != 4)
        return std::nullopt;
    WindowBounds b;
    int* fields[] = { &b.left, &b.top, &b.width, &b.height };
    for (int i = 0; i < 4; ++i)
        *fields[i] = decode_int(items[i]).value_or(WindowBounds::kUnsetBound);
    return b;
}

void SettingsReader::mark_read_with_prefix(const QString& prefix) const
{
    // Stored folded, because unread_lines matches it against folded keys with startsWith.
    read_prefixes_.append(prefix.toCaseFolded());
}

QStringList SettingsReader::unread_lines() const
{
    QStringList kept;
    const QStringList& all = keys_.lines();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString& line = all[i];
        const qsizetype eq = line.indexOf(u'=');
        // A line without "=" or with an empty key is dropped and never written back.
        if (eq <= 0 || read_items_.contains(i))
            continue;
        const QString key = line.left(eq).toCaseFolded();
        if (read_keys_.contains(key))
            continue;
        const bool by_prefix = std::any_of(read_prefixes_.cbegin(), read_prefixes_.cend(),
            [&](const QString& p) { return key.startsWith(p); });
        if (!by_prefix)
            kept.append(line);
    }
    return kept;
}

void SettingsWriter::put(const QString& key, const QString& value)
{
    // A line break in a value (a folder name may hold one) would start a line of its own on
    // reading: a key nobody wrote, or a list shifted by one.
    QString one_line = value;
    one_line.replace(u'\r', u' ').replace(u'\n', u' ');
    lines_.append(key + u'=' + one_line);
    keys_.insert(key.toCaseFolded());
}

void SettingsWriter::put_bool(const QString& key, bool v)
{
    put(key, encode_bool(v));
}

void SettingsWriter::put_int(const QString& key, int32_t v)
{
    put(key, encode_int(v));
}

void SettingsWriter::put_hex(const QString& key, uint32_t v)
{
    // Zero-padded and upper-cased, so 0xABC is written as "00000ABC".
    put(key, QStringLiteral("%1").arg(v, 8, 16, QChar(u'0')).toUpper());
}

void SettingsWriter::put_list(const QString& count_key, const QString& item, const QStringList& items)
{
    // The count line goes first and the items follow it directly, which is the layout get_list
    // reads by position.
    put_int(count_key, int32_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i)
        put(item + QString::number(i), items[i]);
}

void SettingsWriter::put_bounds(const QString& key, const WindowBounds& b)
{
    put(key, QStringLiteral("%1,%2,%3,%4").arg(b.left).arg(b.top).arg(b.width).arg(b.height));
}

void SettingsWriter::put_lines(const QStringList& key_values)
{
    for (const QString& line : key_values) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        // The split is at the first "=", so a value may itself contain "=". Lines without one are
        // skipped.
        put(line.left(eq), line.mid(eq + 1));
    }
}
