/*
 * Paints the list's scroll bar into an image of the given size: a background, plus a thumb placed
 * by the scroll position when the rows are taller than the list.
 */
#include "listview/scroll_bar.h"

#include "listview/list_view.h"

#include <QPainter>

#include <algorithm>

void draw_scroller(QImage& image, QSize size, const ListView& view, size_t rows)
{
    if (size.isEmpty())
        return;
    // The image is reallocated only when its size changes.
    if (image.size() != size)
        image = QImage(size, QImage::Format_RGB32);
    image.fill(color_from_tcolor(view.look.style.BackList_color));
    const ListGeometry& g = view.geometry;
    const int64_t total = int64_t(rows) * g.List_Rec_H + g.List_Bottom_Space;
    if (total <= g.height)
        return;
    const int thumb = std::min(view.painter.F_Scroll_Thumb_H, size.height());
    // Example: total 2000, height 500, List_Scroll_V -750 gives 0.5, the thumb halfway down its
    // track.
    const double at = double(-g.List_Scroll_V) / double(total - g.height);
    const int y = int((size.height() - thumb) * std::clamp(at, 0.0, 1.0));
    QPainter p(&image);
    const bool dark = Get_Luminance(view.look.style.BackList_color) <= 50;
    p.fillRect(QRect(4, y, size.width() - 8, thumb), dark ? QColor(0x60, 0x60, 0x60) : QColor(0xC0, 0xC0, 0xC0));
}
