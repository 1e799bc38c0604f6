#include "outline/multi_curves.h"

#include "platform/font_handle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A point draws when its code has a drawing bit and no bits beyond move/line/Bézier/close.
bool drawable(uint8_t t)
{
    return (t & ~(PT_MOVETO | PT_LINETO | PT_BEZIERTO | PT_CLOSEFIGURE)) == 0 && (t & (PT_LINETO | PT_BEZIERTO)) != 0;
}

void append(TMultiCurves& c, QPoint p, int times)
{
    c.pts.insert(c.pts.end(), size_t(times), p);
}

void rebuild_float_points(TMultiCurves& c)
{
    c.ptsF.resize(c.pts.size());
    for (size_t i = 0; i < c.pts.size(); ++i)
        c.ptsF[i] = { float(c.pts[i].x()), float(c.pts[i].y()) };
}

// Nearest integer, ties to even, independent of the floating-point environment; out-of-range
// values stick to the int range and NaN gives 0 instead of undefined behaviour.
int round_half_even(double v)
{
    if (std::isnan(v))
        return 0;
    double r = std::floor(v);
    const double diff = v - r;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0))
        r += 1;
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(r);
}

} // namespace

void PolyDraw_to_mCurves(std::span<const QPoint> aPts, std::span<const uint8_t> aTypes, bool Clear_Arrays_Before_Fill,
    TArray_MultiCurves& mCurves_)
{
    if (Clear_Arrays_Before_Fill)
        mCurves_.clear();
    const size_t before = mCurves_.size();
    const size_t n = std::min(aPts.size(), aTypes.size());

    // The next point that draws decides how often a point repeats; skipped points in between
    // must not break the 1 + 3k chain.
    const auto next_type = [&](size_t i) -> uint8_t {
        for (size_t k = i + 1; k < n; ++k)
            if (drawable(aTypes[k]))
                return aTypes[k];
        return 0;
    };

    for (size_t i = 0; i < n; ++i) {
        const uint8_t t = aTypes[i];
        if (!drawable(t))
            continue;
        const uint8_t next = next_type(i);
        const QPoint p = aPts[i];

        if (t == PT_MOVETO) {
            TMultiCurves c;
            c.is_Closed = true;
            // Before a line the start doubles as the line's first control point.
            append(c, p, (next & PT_LINETO) ? 2 : 1);
            mCurves_.push_back(std::move(c));
            continue;
        }
        if (mCurves_.size() == before)
            continue; // no figure started in this path yet

        TMultiCurves& c = mCurves_.back();
        const bool closing = t & PT_CLOSEFIGURE;
        int times;
        if (t & PT_LINETO)
            times = closing ? 2 : (next & PT_BEZIERTO) ? 2 : 3;
        else
            times = closing ? 1 : (next & PT_LINETO) ? 2 : 1;
        append(c, p, times);
        if (closing && c.pts.back() != c.pts.front())
            append(c, c.pts.front(), 3);
    }

    for (TMultiCurves& c : mCurves_)
        rebuild_float_points(c);
    if (mCurves_.size() > before)
        mCurves_[before].is_Start_New_Char = true;
}

void Offset_mCurves(TArray_MultiCurves& mCurves_, int Dx, int Dy, int XXcenter, int YYcenter, float zoom)
{
    for (TMultiCurves& c : mCurves_) {
        // A contour assembled without its float copy takes it from the integer points.
        if (c.ptsF.size() != c.pts.size())
            rebuild_float_points(c);
        for (size_t j = 0; j < c.pts.size(); ++j) {
            TPointF& f = c.ptsF[j];
            if (zoom != 1.0f) {
                f.x = float((double(f.x) - XXcenter) * double(zoom));
                f.y = float((double(f.y) - YYcenter) * double(zoom));
            }
            f.x = float(double(f.x) + Dx);
            f.y = float(double(f.y) + Dy);
            c.pts[j] = QPoint(round_half_even(f.x), round_half_even(f.y));
        }
    }
}

TRect aPtBuf_to_Rect(std::span<const QPoint> aPtBuf)
{
    if (aPtBuf.size() < 4)
        return {};
    TRect r { 9999999, 9999999, -9999999, -9999999 };
    for (const QPoint& p : aPtBuf) {
        r.Left = std::min(r.Left, int32_t(p.x()));
        r.Top = std::min(r.Top, int32_t(p.y()));
        r.Right = std::max(r.Right, int32_t(p.x()));
        r.Bottom = std::max(r.Bottom, int32_t(p.y()));
    }
    return r;
}
