/*
 * Paints the character table into a QImage from a CharTableScene. Only the visible range is
 * visited. Each cell gets its glyph from the shared GlyphImageCache and its small code label from
 * LabelPictures, both keyed by the ink colour. The note is placed below the last visible row
 * drawn.
 */
#include "fontinfo/char_table_painter.h"

#include "fontinfo/label_pictures.h"
#include "glyphs/glyph_images.h"
#include "glyphs/sized_font.h"

#include <QFont>
#include <QPainter>

namespace {

constexpr int kLabelPixels = 12;
constexpr int kNotePoints = 8;
constexpr int kNoteGap = 5;          // between the last row and the note
constexpr int kNoteLeft = 10;
constexpr int kNoteRightMargin = 20;

} // namespace

QFont char_label_font()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(kLabelPixels);
    return f;
}

void Draw_Table(QImage& bmp, const CharTableScene& s, GlyphImageCache& images, LabelPictures& labels)
{
    bmp.fill(s.look.table_background());
    const CharTableGeometry& g = s.geometry;
    const int cell = g.cell;
    if (bmp.width() < cell || bmp.height() < cell || !s.glyphs)
        return;
    QPainter p(&bmp);
    const QColor ink = s.look.ink();
    // This start puts the note at the table's top, offset by the scroll, when no cell is drawn,
    // for example with no font.
    int last_row_y = -s.scroll - cell;
    if (s.font) {
        const auto [first, end] = g.visible(s.scroll);
        for (int64_t i = first; i < end; ++i) {
            const QPoint o = g.cell_origin(i, s.scroll);
            const int x = o.x(), y = o.y();
            // Cells come in increasing order, so this ends as the last visible row's top.
            last_row_y = y;
            // The rectangle leaves one pixel on each side for the edge lines drawn after the clip
            // is lifted.
            const QRect rect(x + 1, y + 1, cell - 1, cell - 1);
            if (i == s.selected)
                p.fillRect(rect, s.look.selected_cell());
            const char16_t code = (*s.glyphs)[size_t(i)];
            // The character and its label stay inside the cell.
            p.setClipRect(rect);
            const uint16_t index = s.font->glyph_index(code, TEXT_UNICODE);
            if (index != MISSING_GLYPH) {
                const GlyphImage& img = images.get(*s.font, index, ink.rgb());
                // Centred on the cell's middle, the character cell's top at the cell's top.
                const int left = x + cell / 2 - s.font->advance(index) / 2;
                if (!img.image.isNull())
                    p.drawImage(QPoint(left + img.offset.x(), y + img.offset.y()), img.image);
            }
            const LabelPictures::Label& label = labels.get(code, ink.rgb());
            if (!label.image.isNull())
                p.drawImage(QPoint(x + 2, y) + label.offset, label.image);
            // Clipping is lifted because the edge lines at x + cell and y + cell lie outside the
            // clip rectangle.
            p.setClipping(false);
            p.setPen(s.look.cell_edge());
            p.drawLine(x, y + cell, x + cell, y + cell);
            p.drawLine(x + cell, y, x + cell, y + cell);
        }
    }
    if (!s.note.isEmpty()) {
        QFont f = p.font();
        f.setPointSize(kNotePoints);
        p.setFont(f);
        p.setPen(Qt::red);
        const int top = last_row_y + cell + kNoteGap;
        const QRect box(kNoteLeft, top, bmp.width() - kNoteRightMargin - kNoteLeft, bmp.height() - top);
        // When rows continue past the picture's bottom, the box has no height and the note is not
        // drawn.
        if (box.width() > 0 && box.height() > 0)
            p.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, s.note);
    }
}
