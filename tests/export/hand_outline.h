#pragma once
// Hand-made outlines for the writers: the points show each rule of the documents at a glance.

#include "outline/multi_curves.h"

#include <initializer_list>

inline TMultiCurves contour(std::initializer_list<QPoint> pts, bool starts_char)
{
    TMultiCurves c;
    c.pts = pts;
    for (QPoint p : pts)
        c.ptsF.push_back({ float(p.x()), float(p.y()) });
    c.is_Closed = true;
    c.is_Start_New_Char = starts_char;
    return c;
}

// Two characters: the first of two contours (the second of two segments), the second of one.
// x runs 0..3150, y 0..3000; the top-most point is at y 0.
inline TArray_MultiCurves two_characters()
{
    return {
        contour({ { 0, 3000 }, { 7, 3000 }, { 150, 2000 }, { 150, 1000 } }, true),
        contour({ { 2416, 0 }, { 2416, 0 }, { 0, 0 }, { 0, 0 }, { 1208, 100 }, { 1208, 100 }, { 2416, 0 } }, false),
        contour({ { 3150, 1500 }, { 3150, 1500 }, { 3000, 1500 }, { 3000, 1500 } }, true),
    };
}
