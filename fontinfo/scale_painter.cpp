/*
 * Draws a slider: it fills the background, frames it in light grey when asked, and draws the
 * marker polygon for the given x, translucent when faded.
 */
#include "fontinfo/scale_painter.h"

#include "fontinfo/char_table.h"

#include <QPainter>

namespace {

constexpr int kFadedAlpha = 50;
const QColor kMarkerEdge(0x64, 0x95, 0xED);
const QColor kMarkerFill(0x87, 0xCE, 0xEB);

} // namespace

void Draw_Scale(QImage& bmp, const ScaleScene& s)
{
    bmp.fill(s.background);
    // A null image gets no painter and no marker.
    if (bmp.isNull())
        return;
    QPainter p(&bmp);
    if (s.framed) {
        p.setPen(QColor(Qt::lightGray));
        p.drawRect(bmp.rect().adjusted(0, 0, -1, -1));
    }
    p.setRenderHint(QPainter::Antialiasing);
    QColor edge = kMarkerEdge, fill = kMarkerFill;
    if (s.faded) {
        // Alpha 50 of 255 on both the edge and the fill.
        edge.setAlpha(kFadedAlpha);
        fill.setAlpha(kFadedAlpha);
    }
    p.setPen(edge);
    p.setBrush(fill);
    p.drawPolygon(scale_marker_shape(s.marker));
}
