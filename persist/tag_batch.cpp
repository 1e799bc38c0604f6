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

void TagBatchUpdate::fail_held()
{
    failed_ = true;
    unstored_.insert(unstored_.end(), held_fonts_.begin(), held_fonts_.end());
    if (!unwritten_folders_.contains(folder_))
        unwritten_folders_ << folder_;
}

void TagBatchUpdate::write_held()
{
    if (lines_ && !Save_LNInfo(&*lines_, folder_))
        fail_held();
    holding_ = false;
    lines_.reset();
    held_fonts_.clear();
}

void TagBatchUpdate::apply(const QString& Dir, const QString& FName, bool has_tag)
{
    const qsizetype position = applied_++;
    if (tag_ == 0 || !is_storable_name(FName)) {
        failed_ = true;
        unstored_.push_back(position);
        return;
    }
    if (holding_ && folder_ != Dir)
        write_held();
    if (!holding_) {
        holding_ = true;
        folder_ = Dir;
        lines_ = read_tag_lines_for_update(Dir);
    }
    held_fonts_.push_back(position);
    if (!lines_) {
        // Nothing of this folder can be rewritten: its fonts count as failed at once.
        fail_held();
        held_fonts_.clear();
        return;
    }
    QStringList& lines = *lines_;
    const qsizetype header = find_section(lines, FName);
    if (has_tag) {
        if (header < 0)
            lines << u'[' + FName + u']' << kStar + tag_text_;
        else
            add_tag(lines, header);
    } else if (header >= 0) {
        remove_tag(lines, header);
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
        lines[j] = star_line(items);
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
    if (holding_)
        write_held();
    std::sort(unstored_.begin(), unstored_.end());
    return !failed_;
}
