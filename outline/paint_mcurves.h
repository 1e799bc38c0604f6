#pragma once
// Painting chain-form contours: fill, stroke, and optionally the Bézier handles and points.

#include "outline/multi_curves.h"

#include <QPainterPath>

#include <cstdint>

class QPainter;

// One closed subpath per contour: a move to the start, a cubic per group of three points (a
// trailing incomplete group is left out), closed; non-zero winding.
QPainterPath mcurves_path(const TArray_MultiCurves& mCurves_);

// Paints the contours anti-aliased. Colours are ARGB (0xAARRGGBB); 0 as fill or stroke colour
// draws no fill or no stroke. A stroke wider than 1 goes under the fill (the fill covers its
// inner half), a thin one over it. With Show_Guides the handles are drawn in the normals colour,
// then the points: off-curve grey, the start green, other on-curve points light red.
// The painter's state is as it was on return.
void Paint_mCurves(QPainter& dc, uint32_t GDIPlus_Fill_Color, uint32_t GDIPlus_Stroke_Color,
    uint32_t GDIPlus_Normales_Color, bool Show_Guides, float Stroke_Width, const TArray_MultiCurves& mCurves_);
