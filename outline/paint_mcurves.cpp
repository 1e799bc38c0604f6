/*
 * Builds one QPainterPath from chain-form contours and paints it: mcurves_path turns each
 * contour's float points into a subpath, and Paint_mCurves strokes and fills that path in an order
 * set by the stroke width, then optionally draws the handles and points on top through
 * draw_handles and draw_points. Only ptsF is read here; the integer pts play no part in painting.
 */
#include "outline/paint_mcurves.h"

#include <QColor>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

QPointF at(const TPointF& p)
{
    return { p.x, p.y };
}

// k steps over the on-curve points (0, 3, 6, …). Each one is joined to the control point before it
// (k-1) and the one after it (k+1), so for a segment (P0, c1, c2, P1) the lines P0–c1 and c2–P1
// are drawn.
void draw_handles(QPainter& dc, const TMultiCurves& c)
{
    const size_t n = c.ptsF.size();
    for (size_t k = 0; k < n; k += 3) {
        if (k > 0)
            dc.drawLine(at(c.ptsF[k - 1]), at(c.ptsF[k]));
        if (k + 1 < n)
            dc.drawLine(at(c.ptsF[k]), at(c.ptsF[k + 1]));
    }
}

void dot(QPainter& dc, const TPointF& p, QRgb color, double diameter)
{
    dc.setBrush(QColor::fromRgba(color));
    dc.drawEllipse(at(p), diameter / 2, diameter / 2);
}

// Off-curve dots are drawn first, so the larger on-curve dots lie on top where they overlap, as
// they do for straight segments (A, B, B).
void draw_points(QPainter& dc, const TMultiCurves& c)
{
    const size_t n = c.ptsF.size();
    for (size_t k = 0; k < n; ++k)
        if (k % 3 != 0)
            dot(dc, c.ptsF[k], 0xFF808080, 5);
    for (size_t k = 0; k < n; k += 3)
        dot(dc, c.ptsF[k], k == 0 ? 0xFF00FF00 : 0xFFFF8080, k == 0 ? 11 : 7);
}

} // namespace

QPainterPath mcurves_path(const TArray_MultiCurves& mCurves_)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const TMultiCurves& c : mCurves_) {
        if (c.ptsF.empty())
            continue;
        path.moveTo(at(c.ptsF[0]));
        // The test i + 2 < size keeps only whole groups. For 8 points, groups start at 1 and 4,
        // and index 7 is left out.
        for (size_t i = 1; i + 2 < c.ptsF.size(); i += 3)
            path.cubicTo(at(c.ptsF[i]), at(c.ptsF[i + 1]), at(c.ptsF[i + 2]));
        path.closeSubpath();
    }
    return path;
}

void Paint_mCurves(QPainter& dc, uint32_t GDIPlus_Fill_Color, uint32_t GDIPlus_Stroke_Color,
    uint32_t GDIPlus_Normales_Color, bool Show_Guides, float Stroke_Width, const TArray_MultiCurves& mCurves_)
{
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, true);
    const QPainterPath path = mcurves_path(mCurves_);

    // The pen is recoloured before every use, by the stroke lambda and by the guides, so its
    // starting colour is never drawn.
    QPen pen(QColor::fromRgba(GDIPlus_Fill_Color), 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    const auto stroke = [&] {
        pen.setColor(QColor::fromRgba(GDIPlus_Stroke_Color));
        pen.setWidthF(std::max(0.0f, Stroke_Width)); // width 0: the thinnest line the device has
        dc.strokePath(path, pen);
    };

    // The two width tests are complementary, so a non-zero stroke colour gets exactly one stroke.
    if (GDIPlus_Stroke_Color != 0 && Stroke_Width > 1)
        stroke();
    if (GDIPlus_Fill_Color != 0)
        dc.fillPath(path, QColor::fromRgba(GDIPlus_Fill_Color));
    if (GDIPlus_Stroke_Color != 0 && Stroke_Width <= 1)
        stroke();

    if (Show_Guides) {
        pen.setColor(QColor::fromRgba(GDIPlus_Normales_Color));
        pen.setWidthF(1);
        dc.setPen(pen);
        for (const TMultiCurves& c : mCurves_)
            draw_handles(dc, c);
        // The dots are brush-only: NoPen keeps the handle pen from outlining them, and dot sets
        // each dot's brush.
        dc.setPen(Qt::NoPen);
        for (const TMultiCurves& c : mCurves_)
            draw_points(dc, c);
    }
    dc.restore();
}
