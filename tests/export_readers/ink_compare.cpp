/*
 * Measures whether a reader's picture of an export shows the same ink shape as our own rendering.
 * Each picture becomes a darkness map, where alpha weights the inverse of gray over white. Each is
 * then cut to the box of pixels at or above a darkness level, and the reader's crop is scaled to
 * the size of our box. Filled readers are judged by intersection over union of the two ink masks.
 * Stroked readers are judged both ways: how much of the reader's pen lies within kNearPixels of
 * our ink's outline, and how much of that outline lies within kNearPixels of the pen. Both kinds
 * also need the ratio of the boxes' aspects near 1. Mask, one byte per pixel in row-major order,
 * carries every step, and the share measures read two masks position by position, so both must
 * come from crops of the same size.
 */
#include "ink_compare.h"

#include <QColor>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A pixel at least half dark is ink: anti-aliased edges then fall on the side they mostly cover.
constexpr int kInkDarkness = 128;
// A reader's thin pen is drawn lighter than a fill's edge: a quarter dark is a stroke already.
constexpr int kStrokeDarkness = 64;

// One byte per pixel, 1 for ink, at index y * width + x. at reads any coordinate outside the grid
// as no ink, and set drops it, so grown can paint a disc that runs past the border and edge_of
// treats the border as outside.
struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> on;

    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[size_t(y) * size_t(width) + size_t(x)]; }
    void set(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            on[size_t(y) * size_t(width) + size_t(x)] = 1;
    }
    size_t count() const
    {
        size_t n = 0;
        for (uint8_t v : on)
            n += v;
        return n;
    }
};

// A pixel becomes ink when its darkness is at or above the level. At 128, a pixel of 127 stays off
// and one of 128 is on. The mask takes the image's size.
Mask threshold(const QImage& gray, int darkness)
{
    Mask m { gray.width(), gray.height(), std::vector<uint8_t>(size_t(gray.width()) * size_t(gray.height())) };
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            if (row[x] >= darkness)
                m.set(x, y);
    }
    return m;
}

// The box starts inverted, with left at the width and right at -1, so the first ink pixel sets all
// four sides. With no ink, right stays -1 and a null QRect comes back, which isEmpty reports. The
// two-point QRect is inclusive, so a single ink pixel gives a 1x1 box.
QRect box_of(const QImage& gray, int darkness)
{
    int left = gray.width(), top = gray.height(), right = -1, bottom = -1;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            if (row[x] < darkness)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The pixels of `m` that touch a pixel outside it: the outline of filled ink.
Mask edge_of(const Mask& m)
{
    Mask e { m.width, m.height, std::vector<uint8_t>(m.on.size()) };
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.at(x, y) && (!m.at(x - 1, y) || !m.at(x + 1, y) || !m.at(x, y - 1) || !m.at(x, y + 1)))
                e.set(x, y);
    return e;
}

// Every pixel within `radius` of a pixel of `m`.
Mask grown(const Mask& m, int radius)
{
    Mask g { m.width, m.height, std::vector<uint8_t>(m.on.size()) };
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            if (!m.at(x, y))
                continue;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    if (dx * dx + dy * dy <= radius * radius)
                        g.set(x + dx, y + dy);
        }
    return g;
}

// The share of the pixels of `part` that `whole` also has; 0 when `part` is empty.
double inside_share(const Mask& part, const Mask& whole)
{
    size_t n = 0, inside = 0;
    for (size_t i = 0; i < part.on.size(); ++i) {
        n += part.on[i];
        // Both masks hold only 0 or 1, so the and adds 1 exactly where `part` and `whole` share a
        // pixel. Both are read by position in the same grid.
        inside += part.on[i] & whole.on[i];
    }
    return n == 0 ? 0.0 : double(inside) / double(n);
}

// Shared pixels over pixels in either mask. For example, 30 shared out of 40 in either gives 0.75,
// below kMinInkOverlap; two empty masks give 0.
double intersection_over_union(const Mask& a, const Mask& b)
{
    size_t both = 0, either = 0;
    for (size_t i = 0; i < a.on.size(); ++i) {
        both += a.on[i] & b.on[i];
        either += a.on[i] | b.on[i];
    }
    return either == 0 ? 0.0 : double(both) / double(either);
}

// The darkness at which a reader's ink is found: 128 for filled glyphs, 64 for a thin stroked pen.
int ink_level(ReaderInk kind)
{
    return kind == ReaderInk::Filled ? kInkDarkness : kStrokeDarkness;
}

// compare_ink calls this only on boxes that are not empty, so the height is never zero.
double aspect(const QRect& r)
{
    return double(r.width()) / double(r.height());
}

} // namespace

// Darkness is alpha * (255 - gray) / 255. Any fully transparent pixel gives 0, whatever its
// colour, and opaque black gives 255. Black at alpha 128 gives 128, just enough for kInkDarkness.
QImage ink_darkness(const QImage& picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* row = out.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            row[x] = uchar(qAlpha(in[x]) * (255 - qGray(in[x])) / 255);
    }
    return out;
}

QRect ink_box(const QImage& picture, ReaderInk kind)
{
    return box_of(ink_darkness(picture), ink_level(kind));
}

// Ours is always filled, so its box and mask use kInkDarkness; the reader's box uses the level of
// `kind`.
InkComparison compare_ink(const QImage& reader, const QImage& ours, ReaderInk kind)
{
    InkComparison c;
    c.kind = kind;
    const QImage our_dark = ink_darkness(ours);
    const QRect our_box = box_of(our_dark, kInkDarkness);
    const QImage reader_dark = ink_darkness(reader);
    const int reader_level = ink_level(kind);
    const QRect reader_box = box_of(reader_dark, reader_level);
    c.reader_has_ink = !reader_box.isEmpty();
    c.ours_has_ink = !our_box.isEmpty();
    // When either side has no ink, the result passes only if neither has any, and every measure
    // stays 0.
    if (!c.ours_has_ink || !c.reader_has_ink) {
        c.passed = c.ours_has_ink == c.reader_has_ink;
        return c;
    }
    // For example, a reader box of 250x100 (2.5) against ours at 200x100 (2.0) gives 1.25, far
    // outside kAspectTolerance. This check is needed because the scaling below ignores aspect.
    c.aspect_ratio = aspect(reader_box) / aspect(our_box);

    // Our mask is cut to our box, so every mask compared below has the size of our box.
    const Mask our_ink = threshold(our_dark.copy(our_box), kInkDarkness);
    if (kind == ReaderInk::Filled) {
        // The reader's crop is stretched to our box's exact size, so only the shape of the ink is
        // compared here.
        const QImage scaled = reader_dark.copy(reader_box).scaled(our_box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        c.iou = intersection_over_union(threshold(scaled, kInkDarkness), our_ink);
    } else {
        // The pen is made ink before scaling: a hairline shrunk by averaging would fade below any
        // threshold. Shrunk, any trace of it stays ink; enlarged, the blur around it does not.
        Mask pen = threshold(reader_dark.copy(reader_box), kStrokeDarkness);
        // The pen mask is turned back into an image of 0 and 255 so Qt can scale it.
        QImage pen_image(pen.width, pen.height, QImage::Format_Grayscale8);
        for (int y = 0; y < pen.height; ++y)
            for (int x = 0; x < pen.width; ++x)
                pen_image.scanLine(y)[x] = pen.at(x, y) ? 255 : 0;
        // Shrinking is judged by width alone.
        const bool shrinking = reader_box.width() > our_box.width();
        const QImage scaled = pen_image.scaled(our_box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // After shrinking, any pixel that averaging left above 0 still counts as pen. After
        // enlarging, 128 trims the blur back to the pen's width.
        const Mask reader_ink = threshold(scaled, shrinking ? 1 : kInkDarkness);
        // The reader draws outlines, so its pen is held against the outline of our filled ink, not
        // against the whole fill.
        const Mask our_edge = edge_of(our_ink);
        c.reader_near_ours = inside_share(reader_ink, grown(our_edge, kNearPixels));
        // This direction catches a glyph the reader left out. The reverse direction catches stray
        // pen marks.
        c.ours_near_reader = inside_share(our_edge, grown(reader_ink, kNearPixels));
    }
    const bool shape_ok = kind == ReaderInk::Filled ? c.iou >= kMinInkOverlap
                                                    : c.reader_near_ours >= kMinInkOverlap && c.ours_near_reader >= kMinInkOverlap;
    // Both the shape test and the aspect test must hold.
    c.passed = shape_ok && std::abs(c.aspect_ratio - 1.0) <= kAspectTolerance;
    return c;
}

// When ink is missing on either side, only the verdict is given. Otherwise the line shows the
// verdict, the aspect ratio to three decimals and the measure or measures of `kind`.
QString InkComparison::summary() const
{
    if (!ours_has_ink)
        return reader_has_ink ? QStringLiteral("FAIL  ink where ours has none") : QStringLiteral("PASS  no ink, as ours");
    if (!reader_has_ink)
        return QStringLiteral("FAIL  no ink in the reader's picture");
    QString s = QStringLiteral("%1  aspect %2").arg(passed ? QStringLiteral("PASS") : QStringLiteral("FAIL")).arg(aspect_ratio, 0, 'f', 3);
    if (kind == ReaderInk::Filled)
        s += QStringLiteral("  IoU %1").arg(iou, 0, 'f', 3);
    else
        s += QStringLiteral("  reader-near-ours %1  ours-near-reader %2").arg(reader_near_ours, 0, 'f', 3).arg(ours_near_reader, 0, 'f', 3);
    return s;
}
