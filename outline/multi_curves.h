#pragma once
// Glyph outlines in one normalised form: every contour is a chain of cubic Bézier segments,
// straight ones included, so one "add a run of Béziers" call draws any contour and exporters
// need only move and curve operators.
//
// Chain form of a contour: the start point, then groups of three points (c1, c2, end), one group
// per segment: 1 + 3k points. A straight segment A→B is (A, B, B); the segment that closes a
// contour back to its start S, when the last point is not S already, is (S, S, S).

#include <QPoint>

#include <cstdint>
#include <span>
#include <vector>

struct TPointF {
    float x = 0;
    float y = 0;

    bool operator==(const TPointF&) const = default;
};

// Declared for TMultiCurves::Moved; nothing fills it yet.
struct TMoved {
    int32_t idx = 0;
    QPoint pt;

    bool operator==(const TMoved&) const = default;
};

// One closed contour.
struct TMultiCurves {
    std::vector<QPoint> pts;      // chain form, integer device units
    std::vector<TPointF> ptsF;    // the same points as floats: painting and exporting use these
    std::vector<uint8_t> pt_type; // reserved
    std::vector<TMoved> Moved;    // reserved
    bool is_Closed = false;
    bool is_Start_New_Char = false; // first contour of one capture (of one character in text)

    bool operator==(const TMultiCurves&) const = default;
};

// The outline of a text run or of one glyph.
using TArray_MultiCurves = std::vector<TMultiCurves>;

struct TRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

    bool operator==(const TRect&) const = default;
};

// Converts one captured platform path (points with PT_MOVETO / PT_LINETO / PT_BEZIERTO codes,
// PT_CLOSEFIGURE or-ed into a figure's last point) into chain-form contours appended to mCurves_,
// emptied first when Clear_Arrays_Before_Fill. Lists of unequal length are read to the shorter.
// Points before the first move-to and points of unknown type are skipped. Every contour's ptsF is
// rebuilt from its pts; the first appended contour gets is_Start_New_Char.
void PolyDraw_to_mCurves(std::span<const QPoint> aPts, std::span<const uint8_t> aTypes, bool Clear_Arrays_Before_Fill,
    TArray_MultiCurves& mCurves_);

// Scales every point about (XXcenter, YYcenter) by zoom (the centre is ignored at zoom 1), then
// moves it by (Dx, Dy). Works on the float points; the integer points are their rounding (ties
// to even), so repeated zooming does not accumulate rounding.
void Offset_mCurves(TArray_MultiCurves& mCurves_, int Dx, int Dy, int XXcenter, int YYcenter, float zoom);

// Bounding rectangle of a point list; (0, 0, 0, 0) for fewer than four points.
TRect aPtBuf_to_Rect(std::span<const QPoint> aPtBuf);
