#pragma once
// What the text writers take of a contour: its start and its complete (c1, c2, end) groups.

#include "outline/multi_curves.h"

#include <cstddef>

// The number of points of a chain-form contour that form a start point and whole groups; a
// group cut short (never made by capture) is left out so every document stays readable.
inline size_t chain_points_in_use(const TMultiCurves& c)
{
    return c.pts.empty() ? 0 : (c.pts.size() - 1) / 3 * 3 + 1;
}
