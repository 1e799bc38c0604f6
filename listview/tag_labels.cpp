/*
 * Lays out one pill per tag the record carries, highest tag first, moving left: with right = 300
 * and a first label 40 wide, the next label ends at 300 - 40 - 14 = 246.
 */
#include "listview/tag_labels.h"

#include <QFontMetrics>

std::vector<TagPill> layout_tag_pills(const TTagsSwithes& tags, const TagTable& table, const QFontMetrics& metrics,
    int right, const QString& unknown_label)
{
    std::vector<TagPill> pills;
    int x = right;
    for (int n = TTagsSwithes::Last; n >= TTagsSwithes::First; --n) {
        if (!tags[n])
            continue;
        TagPill p;
        p.tag = n;
        // Tags beyond the table, or hidden in it, show as unknown with an invalid colour.
        p.known = size_t(n) < table.size() && table[size_t(n)].visible;
        p.label = p.known ? table[size_t(n)].caption : u'<' + unknown_label + u'>';
        p.color = p.known ? table[size_t(n)].color : QColor();
        p.x = x;
        p.w = metrics.horizontalAdvance(p.label);
        p.h = metrics.height();
        pills.push_back(p);
        x -= p.w + 14;
    }
    return pills;
}
