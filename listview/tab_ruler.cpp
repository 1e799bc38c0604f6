/*
 * Edits the list's tab stops by mouse and paints the ruler picture; the stops are kept ascending
 * in view_.text.F_TabStops. A press grabs the first stop within 6 pixels, adds a stop on a left
 * press over empty space, or removes one on a right press. It records the dragged stop's index in
 * z1, and move rewrites that stop and finds it again after sorting. Adding, removing and clearing
 * rebuild the text's columns through stops_changed; a drag skips Prepare_F_Substrings.
 * Draw_Markers repaints bmpMarkers and emits markers_drawn.
 */
#include "listview/tab_ruler.h"

#include "listview/list_icons.h"
#include "listview/list_view.h"
#include "persist/lang_text_ids.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

void Sort_TabStops(std::vector<int>& stops)
{
    std::sort(stops.begin(), stops.end());
}

TabRuler::TabRuler(ListView& view) : view_(view) { }

void TabRuler::stops_changed()
{
    view_.text.Prepare_F_Substrings();
    view_.text_settings_changed();
    Draw_Markers();
    view_.redraw();
}

void TabRuler::press(Qt::MouseButton button, int x)
{
    std::vector<int>& stops = view_.text.F_TabStops;
    // The test is |s - x| < 7 and the first match wins: with stops at 100 and 110, a press at 105
    // grabs 100.
    auto near = std::find_if(stops.begin(), stops.end(), [x](int s) { return std::abs(s - x) < 7; });
    int b = near == stops.end() ? -1 : int(near - stops.begin());
    if (button == Qt::LeftButton && b < 0) {
        stops.push_back(x);
        Sort_TabStops(stops);
        // Found by value after the sort: a left press at 150 between stops 100 and 200 sets z1 to
        // 1.
        b = int(std::find(stops.begin(), stops.end(), x) - stops.begin());
        stops_changed();
    } else if (button == Qt::RightButton && b >= 0) {
        stops.erase(stops.begin() + b);
        stops_changed();
        b = -1;
    }
    // A left press on a stop only grabs it; a right press on empty space leaves z1 at -1.
    z1 = b;
}

void TabRuler::move(Qt::MouseButtons buttons, int x)
{
    std::vector<int>& stops = view_.text.F_TabStops;
    if (!(buttons & Qt::LeftButton) || z1 < 0 || z1 >= int(stops.size()))
        return;
    // A drag to x = 2 puts the stop at 5.
    stops[size_t(z1)] = std::max(x, 5);
    Sort_TabStops(stops);
    // Follow the stop through the sort; one raised to 5 keeps its index.
    const auto at = std::find(stops.begin(), stops.end(), x);
    if (at != stops.end())
        z1 = int(at - stops.begin());
    view_.text_settings_changed();
    Draw_Markers();
    view_.redraw();
}

void TabRuler::clear()
{
    view_.text.F_TabStops.clear();
    stops_changed();
}

void TabRuler::Draw_Markers()
{
    if (view_.painter.creating() || size_.isEmpty())
        return;
    const int w = size_.width(), h = size_.height();
    // The picture is remade only when the size changes; otherwise the old one is refilled.
    if (bmpMarkers.size() != size_)
        bmpMarkers = QImage(size_, QImage::Format_RGB32);
    const bool dark = view_.look.dark_theme;
    bmpMarkers.fill(dark ? QColor(0x3A, 0x3A, 0x3A) : QGuiApplication::palette().color(QPalette::Button));
    QPainter p(&bmpMarkers);
    p.setRenderHint(QPainter::Antialiasing);
    QColor back = color_from_tcolor(view_.look.style.BackList_color);
    // Alpha 100 of 255 lays the list's background lightly over the button colour.
    back.setAlpha(100);
    p.fillRect(QRect(0, 0, w, h), back);
    const QColor grey = dark ? QColor(0xEE, 0xEE, 0xEE) : QColor(0x65, 0x65, 0x65);
    const std::vector<int>& stops = view_.text.F_TabStops;
    if (stops.empty()) {
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(11);
        p.setFont(f);
        p.setPen(grey);
        const QString hint = lang_string(LangText::TabRulerHint);
        const QFontMetrics m(f);
        p.drawText(QPoint(w / 2 - m.horizontalAdvance(hint) / 2, h - 19 + m.ascent()), hint);
    } else {
        const QImage& marker = ListIcons::get().tab_stop;
        bool beyond = false;
        for (int x : stops) {
            if (x <= w)
                p.drawImage(x - 7, h - 16, marker);
            else
                beyond = true;
        }
        if (beyond) {
            // Stops past the right edge still split the text: a triangle says they are there.
            const QPointF tri[3] = { { w - 18.0, h - 14.0 }, { w - 5.0, h - 10.0 }, { w - 18.0, h - 6.0 } };
            p.setPen(QPen(grey, 1.0));
            p.setBrush(grey);
            p.drawPolygon(tri, 3);
        }
    }
    p.end();
    emit markers_drawn();
}
