#include "listview/help_hints.h"

#include "persist/lang_pack.h"
#include "persist/lang_text_ids.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The resize hint goes to the boundary above the sixth visible row where there is one.
constexpr int kResizeHintRow = 5;
// Half the width of an arrow with its open head (a 3 × 4 cap on a 3-pixel pen), rounded up.
constexpr int kArrowHalfWidth = 6;

QFont hint_font()
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(kHintTextPixelSize);
    return f;
}

// The hints' red pen, with an open arrow head at the start of each line.
void arrow_line(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    if (len == 0)
        return;
    const QPointF u = d / len, n(-u.y(), u.x());
    // A 3 × 4 cap at a 3-pixel pen: 9 wide, 12 long.
    p.drawLine(from, from + u * 12 + n * 4.5);
    p.drawLine(from, from + u * 12 - n * 4.5);
}

// The resize hint's arrows stand left of the middle with the text beside them; in a narrow list
// they move left so that the text still ends inside it.
int resize_arrow_x(int w, int text_w)
{
    return std::min(w / 2 - 28, w - 1 - 13 - text_w);
}

QRect resize_box(int top, int x, const HintTexts& t)
{
    return QRect(QPoint(x - kArrowHalfWidth, top - 20),
        QPoint(std::max(x + kArrowHalfWidth, x + 13 + t.resize_w), std::max(top + 20, top - 20 + t.height)));
}

QRect slide_box(int top, const HintScene& s, const HintTexts& t)
{
    const int left = s.width - 90 - t.slide_w;
    const int line_y = top + s.cell_h - 8;
    return QRect(QPoint(left - 5 - 2, top + s.cell_h - 25),
        QPoint(s.width - 55 + 2, std::max(line_y + kArrowHalfWidth, top + s.cell_h - 25 + t.height)));
}

QRect font_name_box(int top, const HintScene& s, const HintTexts& t)
{
    return QRect(QPoint(s.cell_x + 30 - kArrowHalfWidth, top + 15 - kArrowHalfWidth),
        QPoint(s.cell_x + 95 + t.font_name_w, std::max(top + s.cell_h - 10 + 2, top + s.cell_h - 20 + t.height)));
}

} // namespace

HintTexts::HintTexts()
{
    const QFontMetrics m(hint_font());
    resize_w = m.horizontalAdvance(lang_string(LangText::DragRowBorderHint));
    slide_w = m.horizontalAdvance(lang_string(LangText::DragToSeeRestHint));
    font_name_w = m.horizontalAdvance(lang_string(LangText::ClickFontNameHint));
    height = m.height();
}

HintPlaces place_help_hints(const HintScene& s, const HintTexts& t)
{
    HintPlaces places;
    std::vector<QRect> taken;
    const QRect inside(0, 0, s.width, s.height);
    const auto fits = [&](const QRect& box) {
        return inside.contains(box)
            && std::none_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(box); });
    };
    const auto take = [&](std::optional<HintPlaces::Place>& place, int top, int x, const QRect& box) {
        place = HintPlaces::Place { top, x, box };
        taken.push_back(box);
    };

    if (s.resize) {
        // Rows from the sixth on, then those above it; never the first, whose boundary may be
        // cut by the top edge.
        std::vector<const HintRow*> order;
        for (const HintRow& r : s.rows)
            if (r.count >= kResizeHintRow)
                order.push_back(&r);
        for (auto r = s.rows.rbegin(); r != s.rows.rend(); ++r)
            if (r->count >= 1 && r->count < kResizeHintRow)
                order.push_back(&*r);
        const int x = resize_arrow_x(s.width, t.resize_w);
        for (const HintRow* r : order)
            if (fits(resize_box(r->top, x, t))) {
                take(places.resize, r->top, x, resize_box(r->top, x, t));
                break;
            }
    }
    if (s.slide)
        for (const HintRow& r : s.rows)
            if (r.wide && fits(slide_box(r.top, s, t))) {
                take(places.slide, r.top, 0, slide_box(r.top, s, t));
                break;
            }
    if (s.font_name)
        for (const HintRow& r : s.rows_below_first)
            if (fits(font_name_box(r.top, s, t))) {
                take(places.font_name, r.top, 0, font_name_box(r.top, s, t));
                break;
            }
    return places;
}

void draw_help_hints(QPainter& p, const HintScene& s, const HintPlaces& places)
{
    // Translucent arrows, opaque texts.
    const QPen arrow_pen(QColor(0xFF, 0, 0, 100), 3.0);
    const QPen text_pen(QColor(0xFF, 0, 0));
    const QFont f = hint_font();
    p.setFont(f);
    const QFontMetrics m(f);
    const auto text_at = [&](int x, int y, LangText id) {
        p.setPen(text_pen);
        p.drawText(QPoint(x, y + m.ascent()), lang_string(id));
        p.setPen(arrow_pen);
    };
    p.setPen(arrow_pen);
    if (const auto& r = places.resize) {
        arrow_line(p, QPointF(r->x, r->row_top - 5), QPointF(r->x, r->row_top - 20));
        arrow_line(p, QPointF(r->x, r->row_top + 3), QPointF(r->x, r->row_top + 20));
        text_at(r->x + 13, r->row_top - 20, LangText::DragRowBorderHint);
    }
    if (const auto& r = places.slide) {
        const int left = s.width - 90 - m.horizontalAdvance(lang_string(LangText::DragToSeeRestHint));
        const int y = r->row_top + s.cell_h - 8;
        arrow_line(p, QPointF(s.width - 55, y), QPointF(left - 5, y));
        text_at(left, r->row_top + s.cell_h - 25, LangText::DragToSeeRestHint);
    }
    if (const auto& r = places.font_name) {
        arrow_line(p, QPointF(s.cell_x + 30, r->row_top + 15), QPointF(s.cell_x + 90, r->row_top + s.cell_h - 10));
        text_at(s.cell_x + 95, r->row_top + s.cell_h - 20, LangText::ClickFontNameHint);
    }
}
