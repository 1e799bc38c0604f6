#pragma once
// The arithmetic of the character table and of the page's two sliders: columns, scroll range,
// which cell lies under a point, moving the selection by keys, and where the sliders' markers
// stand.

#include <QPolygon>

#include <cstdint>

// Cell size in pixels (cells are square), as the cell-size slider sets it.
inline constexpr int kCellSizeMin = 28;
inline constexpr int kCellSizeMax = 300;
inline constexpr int kCellSizeStart = 50;

// Zoom of the enlarged glyph in pixels per font unit, as the zoom slider sets it; the slider
// spans 0 to kZoomSpan over its width.
inline constexpr float kZoomMin = 0.01f;
inline constexpr float kZoomMax = 3.0f;
inline constexpr float kZoomSpan = 3.0f;

// What lies under a point of the table: ItemType 1 a character cell at position idx of the
// glyph array; ItemType 0 and idx -1 nothing.
struct CharHitTest {
    int ItemType = 0;
    int64_t idx = -1;
};

struct CharTableGeometry {
    int width = 0;  // of the table's picture
    int height = 0;
    int cell = kCellSizeStart;
    int64_t count = 0; // characters in the table

    // Cells per row; 0 when the table is narrower than one cell.
    int columns() const;
    // The scroll bar's maximum: the last row can be scrolled to the top; 0 (scroll bar
    // disabled) for one row or less.
    int scroll_max() const;
    // Top-left of the cell at position idx with the table scrolled by `scroll`.
    QPoint cell_origin(int64_t idx, int scroll) const;
    CharHitTest Get_Hit_Test(int X, int Y, int scroll) const;
    // The first and one past the last position with a cell at least partly visible.
    std::pair<int64_t, int64_t> visible(int scroll) const;
    // The scroll position nearest to `scroll` that shows the whole row of idx (as much of it
    // as fits), held within 0 .. scroll_max().
    int scroll_to_show(int64_t idx, int scroll) const;
    // Rows a screen holds, at least one.
    int rows_per_screen() const;
};

// Keys that move the table's selection.
enum class CharKey { Left, Right, Up, Down, PageUp, PageDown, Home, End };

// The position a key moves the selection to from idx, held within the table; -1 for an empty
// table.
int64_t move_selection(const CharTableGeometry& g, int64_t idx, CharKey key);

// The cell size the cell-size slider gives at X on a slider `width` pixels wide.
int cell_size_from_slider(int X, int width);
// The zoom the zoom slider gives at X.
float zoom_from_slider(int X, int width);
// Where the sliders draw their marker.
int cell_size_marker(int size, int width);
int zoom_marker(float zoom, int width);
// The sliders' five-sided marker with its tip at (m, 2).
QPolygon scale_marker_shape(int m);
