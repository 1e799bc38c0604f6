/*
 * Caches small pictures of single characters drawn in one font. On a miss, get draws the character
 * into the shared scratch image and crops it to its inked pixels. The crop and its offset are then
 * stored in a byte-bounded LRU keyed by code and colour.
 */
#include "fontinfo/label_pictures.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

LabelPictures::LabelPictures(QFont font, size_t max_bytes) : font_(std::move(font)), cache_(max_bytes)
{
    const QFontMetrics m(font_);
    ascent_ = m.ascent();
    // Fallback fonts may draw wider or taller than the label font itself.
    scratch_ = QImage(3 * m.height(), 2 * m.height(), QImage::Format_ARGB32_Premultiplied);
}

namespace {

// The smallest rectangle holding every pixel with any ink; empty without.
QRect ink_rect(const QImage& image)
{
    // The bounds start inverted so that any inked pixel narrows them; right stays -1 when nothing
    // has ink.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            // Rows are scanned top-down, so the last inked row seen is the bottom.
            bottom = y;
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

const LabelPictures::Label& LabelPictures::get(char16_t code, QRgb rgb)
{
    const auto make = [&] {
        scratch_.fill(Qt::transparent);
        {
            QPainter p(&scratch_);
            p.setFont(font_);
            p.setPen(QColor::fromRgb(rgb));
            // Drawing at the ascent puts the text box's top-left at (0, 0), which makes the ink
            // rectangle's top-left the offset.
            p.drawText(QPoint(0, ascent_), QString(QChar(code)));
        }
        Label label;
        if (const QRect ink = ink_rect(scratch_); !ink.isEmpty()) {
            label.image = scratch_.copy(ink);
            label.offset = ink.topLeft();
        }
        return label;
    };
    // The code goes in the high 32 bits and the colour, with alpha forced opaque, in the low 32
    // bits: code 0x41 with 0x00112233 gives 0x00000041FF112233. Two colours that differ only in
    // alpha therefore share an entry. Each entry costs the byte size of its cropped image.
    return cache_.get(uint64_t(code) << 32 | (rgb | 0xFF000000u), make,
        [](const Label& l) { return size_t(l.image.sizeInBytes()); });
}
