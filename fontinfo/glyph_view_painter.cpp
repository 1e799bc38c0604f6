/*
 * Paints one glyph enlarged into an image: the background, an em box sized by advance and box
 * height, the outline with optional guides, and a labelled baseline. The zoom either fits the box
 * height to the image height or comes from the scene. It is returned so the caller can keep its
 * slider in step.
 */
#include "fontinfo/glyph_view_painter.h"

#include "outline/paint_mcurves.h"

#include <QFont>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kBaselineLabelPixels = 9;
constexpr int kBaselineLabelX = 10;
constexpr float kStrokeWidth = 1.0f;

} // namespace

float Draw_Char(QImage& bmp, const GlyphViewScene& s)
{
    // Too small to draw: the picture is not even cleared, and the scene's scale is returned.
    if (bmp.width() <= kMinViewSide || bmp.height() <= kMinViewSide)
        return s.scale;
    bmp.fill(s.look.view_background());
    const GlyphOutline* o = s.outline;
    if (!o || o->box_height <= 0)
        return s.scale;
    // Auto scale fits the box height to the image height: a 400-pixel image and a 1000-unit box
    // give zoom 0.4.
    const float zoom = s.auto_scale ? float(bmp.height()) / float(o->box_height) : s.scale;
    const double w = o->advance * double(zoom), h = o->box_height * double(zoom);
    // Centres the box, then shifts it by the user's drag offset.
    const int left = int(std::lround(bmp.width() / 2.0 - w / 2 + s.offset.x()));
    const int top = int(std::lround(bmp.height() / 2.0 - h / 2 + s.offset.y()));

    QPainter p(&bmp);
    p.fillRect(QRectF(left, top, w, h), s.look.em_box());
    TArray_MultiCurves curves = o->curves;
    Offset_mCurves(curves, left, top, 0, 0, zoom);
    Paint_mCurves(p, s.look.outline_fill(s.switch_fill), s.look.outline_stroke(s.switch_fill), CharMapLook::kGuides,
        s.show_guides, kStrokeWidth, curves);

    // The baseline sits ascent units below the box top, scaled like the outline.
    const int yb = int(std::lround(o->ascent * double(zoom) + top));
    p.setPen(s.look.baseline());
    p.drawLine(0, yb, bmp.width(), yb);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(kBaselineLabelPixels);
    p.setFont(f);
    p.setPen(s.look.baseline_label());
    p.drawText(QRect(kBaselineLabelX, yb, bmp.width() - kBaselineLabelX, bmp.height()), Qt::AlignLeft | Qt::AlignTop,
        s.baseline_label);
    return zoom;
}
