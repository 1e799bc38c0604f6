#include "persist/tag_batch.h"

#include "persist/tag_file.h"
#include "records/tags_switches.h"

#include <algorithm>

namespace {

const QLatin1String kStar("star=");

// A star line from items; an item that holds a separator keeps its quotes so that it reads
// back as one item.
QString star_line(const QStringList& items)
{
    QString line = kStar;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            line += u',';
        const QString& item = items[i];
        if (item.contains(u',') || item.contains(u' '))
            line += u'"' + item + u'"';
        else
            line += item;
    }
    return line;
}

} // namespace

TagBatchUpdate::TagBatchUpdate(int T)
    : tag_(T >= TTagsSwithes::First && T <= TTagsSwithes::Last ? T : 0)
    , tag_text_(QString::number(tag_))
{
}

void TagBatchUpdate::write_held()
{
    if (held_.empty())
        return;
    std::vector<qsizetype> unread;
    const TagFileWrite written = update_tag_file(folder_, [&](QStringList& lines) { change_lines(lines, unread); });
    if (written.ok()) {
        unstored_.insert(unstored_.end(), unread.begin(), unread.end());
        failed_ = failed_ || !unread.empty();
    } else {
        failed_ = true;
        for (const Change& c : held_)
            unstored_.push_back(c.position);
        const bool known = std::any_of(unwritten_folders_.begin(), unwritten_folders_.end(),
            [&](const TagFolderProblem& p) { return p.folder == folder_; });
        if (!known)
            unwritten_folders_.append({ folder_, written });
    }
    held_.clear();
}

void TagBatchUpdate::apply(const QString& Dir, const QString& FName, bool has_tag)
{
    const qsizetype position = applied_++;
    if (tag_ == 0 || !is_storable_name(FName)) {
        failed_ = true;
        unstored_.push_back(position);
        return;
    }
    if (!held_.empty() && folder_ != Dir)
        write_held();
    folder_ = Dir;
    held_.push_back({ FName, has_tag, position });
}

void TagBatchUpdate::change_lines(QStringList& lines, std::vector<qsizetype>& unread) const
{
    unread.clear();
    for (const Change& c : held_) {
        qsizetype header = find_section(lines, c.FName);
        if (!c.has_tag) {
            // Every star line of the section loses the tag: none is left to be read.
            if (header >= 0)
                remove_tag(lines, header);
            continue;
        }
        if (header < 0) {
            header = lines.size();
            lines << u'[' + c.FName + u']' << kStar + tag_text_;
        } else {
            add_tag(lines, header);
        }
        // As the next reader will see it.
        if (!section_tags(lines, header)[tag_])
            unread.push_back(c.position);
    }
}

void TagBatchUpdate::add_tag(QStringList& lines, qsizetype header) const
{
    const qsizetype end = section_end(lines, header);
    for (qsizetype j = header + 1; j < end; ++j) {
        if (!is_star_line(lines[j]))
            continue;
        QStringList items;
        bool present = false;
        // The whole value, not only the part that is read for tags: rewriting must not cut it.
        for (const QStringView item : star_items(QStringView(lines[j]).sliced(kStarPrefixLength))) {
            present = present || star_item_tag(item) == tag_;
            items << item.toString();
        }
        if (!present)
            items << tag_text_;
        // Sorted as text, the way star lines have always been kept: 1,10,2.
        std::stable_sort(items.begin(), items.end());
        QString line = star_line(items);
        // A damaged line can run past what a reader looks at; the tag then goes first, where
        // it is read, rather than being written where it would never be seen.
        if (!parse_star_value(QStringView(line).sliced(kStarPrefixLength))[tag_]) {
            items.removeIf([&](const QString& item) { return star_item_tag(item) == tag_; });
            items.prepend(tag_text_);
            line = star_line(items);
        }
        lines[j] = std::move(line);
        return;
    }
    lines.insert(header + 1, kStar + tag_text_);
}

void TagBatchUpdate::remove_tag(QStringList& lines, qsizetype header) const
{
    const qsizetype end = section_end(lines, header);
    // Rewrites the body in one pass: star lines lose the tag, and go when nothing is left.
    qsizetype kept = header + 1;
    for (qsizetype j = header + 1; j < end; ++j) {
        QString& line = lines[j];
        if (is_star_line(line)) {
            QStringList items;
            bool removed = false;
            for (const QStringView item : star_items(QStringView(line).sliced(kStarPrefixLength))) {
                if (star_item_tag(item) == tag_)
                    removed = true;
                else
                    items << item.toString();
            }
            if (removed) {
                if (items.isEmpty())
                    continue;
                line = star_line(items);
            }
        }
        if (kept != j)
            lines[kept] = std::move(line);
        ++kept;
    }
    if (kept == header + 1)
        kept = header;
    lines.remove(kept, end - kept);
}

bool TagBatchUpdate::finish()
{
    write_held();
    std::sort(unstored_.begin(), unstored_.end());
    return !failed_;
}
