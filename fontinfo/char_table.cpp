/*
 * Holds the integer arithmetic of the character table and its sliders, with no drawing. Each
 * CharTableGeometry method derives its answer from columns(), the whole cells that fit across the
 * width. Positions are indices into the glyph array laid out row by row. The scroll offset is in
 * pixels from the top of the first row. 64-bit intermediates keep large counts times the cell size
 * from overflowing before results are clamped.
 */
#include "fontinfo/char_table.h"

#include <algorithm>
#include <cmath>

int CharTableGeometry::columns() const
{
    // For example, a width of 230 with a cell of 50 gives 4 columns; a width under 50 gives 0.
    return cell > 0 && width >= cell ? width / cell : 0;
}

int CharTableGeometry::scroll_max() const
{
    const int c = columns();
    if (c <= 0)
        return 0;
    // The last row scrolled to the top. Counting whole rows of `count` would scroll one empty
    // screen further when the last row is full.
    const int64_t range = count > 0 ? (count - 1) / c * cell : 0;
    return int(std::clamp<int64_t>(range, 0, INT32_MAX));
}

QPoint CharTableGeometry::cell_origin(int64_t idx, int scroll) const
{
    // At least one column keeps the division defined even when the table is narrower than a cell.
    const int c = std::max(1, columns());
    return QPoint(int(idx % c) * cell, int(idx / c * cell - scroll));
}

CharHitTest CharTableGeometry::Get_Hit_Test(int X, int Y, int scroll) const
{
    const int c = columns();
    // Negative X is refused here because integer division truncates toward zero: -10 / 50 would
    // otherwise land in column 0.
    if (c <= 0 || X < 0)
        return {};
    const int column = X / cell;
    if (column >= c)
        return {};
    const int64_t y = int64_t(Y) + scroll;
    if (y < 0)
        return {};
    const int64_t position = column + int64_t(c) * (y / cell);
    if (position >= count)
        return {};
    return { 1, position };
}

std::pair<int64_t, int64_t> CharTableGeometry::visible(int scroll) const
{
    const int c = columns();
    if (c <= 0 || height <= 0)
        return { 0, 0 };
    const int64_t first_row = std::max<int64_t>(0, scroll / cell);
    // For example, a scroll of 75, a height of 100 and a cell of 50 give rows 1 to 3. The range is
    // positions c to 4c, cut to the count.
    const int64_t last_row = (int64_t(scroll) + height - 1) / cell;
    return { std::min(count, first_row * c), std::min(count, (last_row + 1) * c) };
}

int CharTableGeometry::scroll_to_show(int64_t idx, int scroll) const
{
    const int c = columns();
    if (c <= 0 || idx < 0)
        return scroll;
    const int64_t top = idx / c * cell;
    int64_t s = scroll;
    // A row above the view is brought to the top and a row below it to the bottom; a row already
    // in view leaves the scroll unchanged.
    if (top < s)
        s = top;
    else if (top + cell > s + height)
        s = top + cell - height;
    return int(std::clamp<int64_t>(s, 0, scroll_max()));
}

int CharTableGeometry::rows_per_screen() const
{
    return cell > 0 ? std::max(1, height / cell) : 1;
}

int64_t move_selection(const CharTableGeometry& g, int64_t idx, CharKey key)
{
    if (g.count <= 0)
        return -1;
    const int64_t c = std::max(1, g.columns());
    const int64_t page = c * g.rows_per_screen();
    // The start is clamped first, so an out-of-range idx such as -1 moves from the nearest real
    // cell.
    int64_t to = std::clamp<int64_t>(idx, 0, g.count - 1);
    switch (key) {
    case CharKey::Left: to -= 1; break;
    case CharKey::Right: to += 1; break;
    // Up and Down leave the selection where it is when the move would leave the table. For
    // example, with count 10 and 4 columns, Down from 7 stays at 7. Left, Right and the page keys
    // instead stop at the ends.
    case CharKey::Up: to = to >= c ? to - c : to; break;
    case CharKey::Down: to = to + c < g.count ? to + c : to; break;
    case CharKey::PageUp: to -= page; break;
    case CharKey::PageDown: to += page; break;
    case CharKey::Home: to = 0; break;
    case CharKey::End: to = g.count - 1; break;
    }
    return std::clamp<int64_t>(to, 0, g.count - 1);
}

int cell_size_from_slider(int X, int width)
{
    if (width <= 0)
        return kCellSizeMin;
    // For example, X 136 on a width of 272 gives 28 + round(0.5 × 272) = 164. Points past either
    // end clamp to the size limits.
    const double t = double(X) / width;
    return std::clamp(kCellSizeMin + int(std::lround(t * (kCellSizeMax - kCellSizeMin))), kCellSizeMin, kCellSizeMax);
}

float zoom_from_slider(int X, int width)
{
    if (width <= 0)
        return kZoomMin;
    // For example, X 150 on a width of 300 gives 1.5, while X 0 gives 0, which is raised to
    // kZoomMin.
    return std::clamp(float(X / (double(width) / kZoomSpan)), kZoomMin, kZoomMax);
}

int cell_size_marker(int size, int width)
{
    // This is the inverse of cell_size_from_slider, so the marker sits where a click would give
    // that size.
    return int(std::lround(double(size - kCellSizeMin) / (kCellSizeMax - kCellSizeMin) * width));
}

int zoom_marker(float zoom, int width)
{
    return int(std::lround(zoom * width / kZoomSpan));
}

QPolygon scale_marker_shape(int m)
{
    return QPolygon({ QPoint(m, 2), QPoint(m + 4, 6), QPoint(m + 4, 14), QPoint(m - 4, 14), QPoint(m - 4, 6) });
}
