#include "persist/tag_file.h"

#include "persist/text_lines.h"
#include "platform/file_names.h"

#include <QByteArrayView>

#include <algorithm>
#include <limits>

namespace {

const QLatin1String kStar("star=");
constexpr qsizetype kMaxStarValue = 777;

// Section names are stored as 32-bit offsets into one string; a name never has more UTF-16
// units than the file has bytes.
static_assert(kMaxTextFileBytes <= std::numeric_limits<quint32>::max());

// Calls `f` with every line of a tag file's bytes (a UTF-8 byte-order mark skipped; CR, LF and
// CR LF end lines) until it returns false. Working on the bytes keeps a huge file from being
// copied into a list of strings just to look at a few lines.
template <typename F>
void for_each_line(QByteArrayView text, F&& f)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    const char* data = text.data();
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && data[end] != '\r' && data[end] != '\n')
            ++end;
        if (!f(QByteArrayView(data + start, end - start)))
            return;
        if (end + 1 < n && data[end] == '\r' && data[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}

bool is_star_bytes(QByteArrayView line)
{
    return line.startsWith("star=");
}

TTagsSwithes star_line_tags(QByteArrayView line)
{
    return parse_star_value(QString::fromUtf8(line.sliced(kStarPrefixLength)));
}

quint32 tag_bits(const TTagsSwithes& tags)
{
    quint32 bits = 0;
    for (int t = TTagsSwithes::First; t <= TTagsSwithes::Last; ++t)
        if (tags[t])
            bits |= 1u << t;
    return bits;
}

TTagsSwithes tags_from_bits(quint32 bits)
{
    TTagsSwithes tags;
    for (int t = TTagsSwithes::First; t <= TTagsSwithes::Last; ++t)
        tags[t] = (bits >> t) & 1u;
    return tags;
}

// Appends `s` case-folded so that two names give the same text exactly when
// QString::compare(..., Qt::CaseInsensitive) finds them equal: that compare folds code unit by
// code unit, a low surrogate together with the high surrogate before it, and compares only the
// low half of a folded pair; QString::toCaseFolded would fold the whole pair.
void append_folded(QString& out, QStringView s)
{
    char16_t last = 0;
    for (const QChar qc : s) {
        const char16_t ch = qc.unicode();
        char32_t ucs4 = ch;
        if (QChar::isLowSurrogate(ch) && QChar::isHighSurrogate(last))
            ucs4 = QChar::surrogateToUcs4(last, ch);
        last = ch;
        const char32_t folded = QChar::toCaseFolded(ucs4);
        out.append(QChar(QChar::requiresSurrogates(ucs4) ? QChar::lowSurrogate(folded) : char16_t(folded)));
    }
}

bool is_header_line(const QString& line, const QString& header)
{
    return line.size() == header.size() && line.startsWith(u'[')
        && QString::compare(line, header, Qt::CaseInsensitive) == 0;
}

QString star_text(const TTagsSwithes& values)
{
    QString text = kStar;
    for (int t = TTagsSwithes::First; t <= TTagsSwithes::Last; ++t)
        if (values[t]) {
            if (text.size() > kStar.size())
                text += u',';
            text += QString::number(t);
        }
    return text;
}

} // namespace

QList<QStringView> star_items(QStringView value)
{
    QList<QStringView> items;
    const qsizetype n = value.size();
    const auto is_separator = [](QChar c) { return c == u',' || c == u' '; };
    qsizetype i = 0;
    while (i < n) {
        if (is_separator(value[i])) {
            ++i;
            continue;
        }
        qsizetype start = i;
        qsizetype end;
        if (value[i] == u'"') {
            // A quoted item runs to the closing quote (or the end); the next item starts after it.
            start = i + 1;
            end = value.indexOf(u'"', start);
            if (end < 0)
                end = n;
            i = end + 1;
        } else {
            end = i;
            while (end < n && !is_separator(value[end]))
                ++end;
            i = end;
        }
        if (end > start)
            items.append(value.sliced(start, end - start));
    }
    return items;
}

int star_item_tag(QStringView item)
{
    if (item.isEmpty())
        return 0;
    int n = 0;
    for (const QChar c : item) {
        if (c < u'0' || c > u'9')
            return 0;
        n = std::min(n * 10 + (c.unicode() - u'0'), TTagsSwithes::Last + 1);
    }
    return n >= TTagsSwithes::First && n <= TTagsSwithes::Last ? n : 0;
}

TTagsSwithes parse_star_value(QStringView value)
{
    TTagsSwithes tags;
    for (const QStringView item : star_items(value.left(kMaxStarValue)))
        if (const int t = star_item_tag(item))
            tags[t] = true;
    return tags;
}

QString tag_file_path(const QString& Dir)
{
    if (Dir.isEmpty())
        return {};
    const bool delimited = Dir.endsWith(u'/') || Dir.endsWith(u'\\');
    return (delimited ? Dir.chopped(1) : Dir) + u'/' + kTagFileName;
}

bool is_star_line(QStringView line)
{
    return line.startsWith(kStar);
}

bool is_storable_name(const QString& FName)
{
    return !FName.isEmpty() && !FName.contains(u'\r') && !FName.contains(u'\n');
}

qsizetype find_section(const QStringList& lines, const QString& FName)
{
    const QString header = u'[' + FName + u']';
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (is_header_line(lines[i], header))
            return i;
    return -1;
}

qsizetype section_end(const QStringList& lines, qsizetype header)
{
    qsizetype j = header + 1;
    while (j < lines.size() && !lines[j].startsWith(u'['))
        ++j;
    return j;
}

std::optional<QStringList> tag_lines_from_bytes(QByteArrayView view)
{
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // The writers rewrite every line; bytes that are not UTF-8 come back as they were. A second
    // byte-order mark would be written at the start and then skipped on reading, turning its
    // line into another one, so such a file is left alone.
    const QString text = from_name_bytes(view);
    if (text.startsWith(QChar(0xFEFF)))
        return std::nullopt;
    return split_lines(text);
}

TTagsSwithes section_tags(const QStringList& lines, qsizetype header)
{
    const qsizetype end = section_end(lines, header);
    for (qsizetype j = header + 1; j < end; ++j)
        if (is_star_line(lines[j]))
            return parse_star_value(QStringView(lines[j]).sliced(kStarPrefixLength));
    return {};
}

TTagsSwithes Load_TagsSwithes_of_File(const QString& Dir, const QString& FName)
{
    TTagsSwithes tags;
    const auto bytes = read_file_bytes(tag_file_path(Dir), kMaxTextFileBytes);
    if (!bytes)
        return tags;
    const QString header = u'[' + FName + u']';
    bool in_section = false;
    for_each_line(*bytes, [&](QByteArrayView line) {
        const bool bracket = line.startsWith('[');
        if (in_section) {
            if (bracket)
                return false;
            if (is_star_bytes(line)) {
                tags = star_line_tags(line);
                return false;
            }
            return true;
        }
        // A line never has more UTF-16 units than bytes, so shorter lines need no decoding.
        in_section = bracket && line.size() >= header.size() && is_header_line(from_name_bytes(line), header);
        return true;
    });
    return tags;
}

bool Get_Tags_is_Set(const TTagsSwithes& tags)
{
    return std::any_of(tags.values.begin(), tags.values.end(), [](bool t) { return t; });
}

namespace {

// The whole-set change of one font's section.
void put_tags(QStringList& lines, const QString& FName, const TTagsSwithes& values)
{
    const qsizetype h = find_section(lines, FName);
    const qsizetype end = h < 0 ? -1 : section_end(lines, h);
    if (Get_Tags_is_Set(values)) {
        const QString star = star_text(values);
        if (h < 0) {
            lines << u'[' + FName + u']' << star;
        } else {
            const auto first_star = std::find_if(lines.begin() + h + 1, lines.begin() + end,
                [](const QString& line) { return is_star_line(line); });
            if (first_star != lines.begin() + end)
                *first_star = star;
            else
                lines.insert(h + 1, star);
        }
    } else if (h >= 0) {
        // Drops the body's star lines in one pass.
        qsizetype kept = h + 1;
        for (qsizetype j = h + 1; j < end; ++j)
            if (!is_star_line(lines[j])) {
                if (kept != j)
                    lines[kept] = std::move(lines[j]);
                ++kept;
            }
        if (kept == h + 1)
            kept = h;
        lines.remove(kept, end - kept);
    }
}

} // namespace

TagFileWrite store_tags_of_file(const QString& Dir, const QString& FName, const TTagsSwithes& values)
{
    if (!is_storable_name(FName))
        return { TagFileWrite::Unwritable, QStringLiteral("the file name cannot be stored in it") };
    return update_tag_file(Dir, [&](QStringList& lines) { put_tags(lines, FName, values); });
}

bool Save_TagsSwithes_of_File(const QString& Dir, const QString& FName, const TTagsSwithes& values)
{
    return store_tags_of_file(Dir, FName, values).ok();
}

bool Save_LNInfo(const QStringList* sss, const QString& path)
{
    return !sss || write_tag_file(path, *sss).ok();
}

TagFileCache::FolderIndex TagFileCache::index_folder(const QString& tag_file)
{
    FolderIndex index;
    const auto bytes = read_file_bytes(tag_file, kMaxTextFileBytes);
    if (!bytes)
        return index;

    // Every section in file order, then sorted by name with the first of equal names kept.
    std::vector<Section> sections;
    bool in_section = false;
    bool star_seen = false;
    for_each_line(*bytes, [&](QByteArrayView line) {
        if (line.startsWith('[')) {
            in_section = line.endsWith(']') && line.size() >= 2;
            star_seen = false;
            if (in_section) {
                const QString text = from_name_bytes(line);
                const auto offset = quint32(index.names.size());
                append_folded(index.names, QStringView(text).sliced(1, text.size() - 2));
                sections.push_back({ offset, quint32(index.names.size() - offset), 0 });
            }
        } else if (in_section && !star_seen && is_star_bytes(line)) {
            star_seen = true;
            sections.back().tags = tag_bits(star_line_tags(line));
        }
        return true;
    });

    const QStringView names(index.names);
    const auto name_of = [&](const Section& s) { return names.sliced(s.offset, s.length); };
    std::stable_sort(sections.begin(), sections.end(),
        [&](const Section& a, const Section& b) { return name_of(a).compare(name_of(b)) < 0; });
    sections.erase(std::unique(sections.begin(), sections.end(),
                       [&](const Section& a, const Section& b) { return name_of(a) == name_of(b); }),
        sections.end());
    // A section without tags reads the same as no section, so only the others are kept.
    sections.erase(std::remove_if(sections.begin(), sections.end(), [](const Section& s) { return s.tags == 0; }),
        sections.end());

    QString kept_names;
    for (Section& s : sections) {
        const auto offset = quint32(kept_names.size());
        kept_names += name_of(s);
        s.offset = offset;
    }
    index.names = std::move(kept_names);
    sections.shrink_to_fit();
    index.sections = std::move(sections);
    return index;
}

TTagsSwithes TagFileCache::tags_of(const QString& Dir, const QString& FName)
{
    const QString path = tag_file_path(Dir);
    auto it = folders_.constFind(path);
    if (it == folders_.constEnd())
        it = folders_.insert(path, index_folder(path));
    const FolderIndex& index = *it;

    QString key;
    append_folded(key, FName);
    const QStringView names(index.names);
    const auto found = std::lower_bound(index.sections.begin(), index.sections.end(), key,
        [&](const Section& s, const QString& k) { return names.sliced(s.offset, s.length).compare(k) < 0; });
    if (found == index.sections.end() || names.sliced(found->offset, found->length) != key)
        return {};
    return tags_from_bits(found->tags);
}
