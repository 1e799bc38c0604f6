#pragma once
// The tag labels at the bottom right of a row, laid out right to left; the drawing and the hit
// test both take their positions from here.

#include "records/tags_switches.h"

#include <QColor>
#include <QString>

#include <vector>

class QFontMetrics;

// What a tag looks like in the list; the table is indexed by tag number.
struct TagLook {
    QString caption;
    QColor color; // with its alpha
    bool visible = true;
};
using TagTable = std::vector<TagLook>;

struct TagPill {
    int tag = 0;
    QString label;
    bool known = false; // a visible tag of the table; otherwise drawn as an unknown tag
    QColor color;
    int x = 0; // the label ends here; the pill reaches 6 pixels further on each side
    int w = 0, h = 0;
};

// Pills of the tags the record carries from the right: tag 30 first (rightmost), tag 1 last; `right` is
// where the first pill's label ends, `unknown_label` the caption of tags the table lacks.
std::vector<TagPill> layout_tag_pills(const TTagsSwithes& tags, const TagTable& table, const QFontMetrics& metrics,
    int right, const QString& unknown_label);
