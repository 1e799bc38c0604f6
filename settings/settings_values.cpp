#include "settings/settings_values.h"

#include "persist/key_values.h"

SettingsReader::SettingsReader(QStringList lines) : lines_(std::move(lines))
{
    first_line_.reserve(lines_.size());
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const qsizetype eq = lines_[i].indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = lines_[i].left(eq).toCaseFolded();
        if (!first_line_.contains(key))
            first_line_.insert(key, i);
    }
}

QString SettingsReader::value(const QString& key) const
{
    const QString folded = key.toCaseFolded();
    mark(folded);
    const auto it = first_line_.constFind(folded);
    if (it == first_line_.cend())
        return {};
    const QString& line = lines_[*it];
    return line.mid(line.indexOf(u'=') + 1);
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
    const QString folded = count_key.toCaseFolded();
    mark(folded);
    const auto it = first_line_.constFind(folded);
    if (it == first_line_.cend())
        return {};
    const int32_t count = get_int(count_key, 0);
    QStringList items;
    for (qsizetype i = *it + 1; i < lines_.size() && items.size() < count; ++i) {
        const QString& line = lines_[i];
        const qsizetype eq = line.indexOf(u'=');
        // A line without "=" has no value, yet it still takes its place in the list.
        items.append(eq < 0 ? QString() : line.mid(eq + 1));
        read_items_.insert(i);
    }
    return items;
}

std::optional<WindowBounds> SettingsReader::get_bounds(const QString& key) const
{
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
    read_prefixes_.append(prefix.toCaseFolded());
}

QStringList SettingsReader::unread_lines() const
{
    QStringList kept;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const QString& line = lines_[i];
        const qsizetype eq = line.indexOf(u'=');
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
    put(key, QStringLiteral("%1").arg(v, 8, 16, QChar(u'0')).toUpper());
}

void SettingsWriter::put_list(const QString& count_key, const QString& item, const QStringList& items)
{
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
        put(line.left(eq), line.mid(eq + 1));
    }
}
