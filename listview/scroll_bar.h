#pragma once
// The picture of the list's vertical scroll bar: the list's background with the thumb where the
// scroll position puts it.

#include <QImage>

class ListView;

// Draws the scroll bar of `view`, whose list has `rows` displayed records, into `image`, which
// is (re)made at `size`; an empty size draws nothing.
void draw_scroller(QImage& image, QSize size, const ListView& view, size_t rows);
