/*
 * Drives the list's own scroll controls and its glide. Presses and moves on the bar, the slider
 * and the middle button, and wheel notches, all end in ListView::scroll_to. The list's drawing
 * then emits presented, on which the bar and the slider are redrawn. The slider and the middle
 * button set a constant speed that the 10 ms timer applies. A wheel notch, or the release of the
 * slider or middle button, hands the speed to the 60 ms timer, which halves it each step.
 * List_Scroll_V gets more negative further down the list, and List_Scroll_Vf keeps the fractions
 * the integer position drops.
 */
#include "listview/list_scroller.h"

#include "catalogue/catalogue.h"
#include "listview/list_view.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kSteelBlue(0x46, 0x82, 0xB4);

QColor with_alpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// The picture of a strip at `size`, filled with the list's background.
void prepare(QImage& image, QSize size, const ListView& view)
{
    // Reallocated only when the size changes, but filled on every call, since each draw paints the
    // whole strip again.
    if (image.size() != size)
        image = QImage(size, QImage::Format_RGB32);
    image.fill(color_from_tcolor(view.look.style.BackList_color));
}

} // namespace

ListScroller::ListScroller(Catalogue& catalogue, ListView& view, ListTimers& timers)
    : catalogue_(catalogue), view_(view), timers_(timers)
{
    Timer_Scroll = timers_.make_timer(60);
    Timer_Slider = timers_.make_timer(10);
    Timer_List_Scroll_Autorepeat = timers_.make_timer(500);
    Timer_Scroll->on_timeout = [this] { Timer_ScrollTimer(); };
    Timer_Slider->on_timeout = [this] { Timer_SliderTimer(); };
    Timer_List_Scroll_Autorepeat->on_timeout = [this] { Timer_List_Scroll_AutorepeatTimer(); };
    // Whenever the list is drawn the bar shows where it is now; a dragged thumb stays under
    // the pointer instead.
    connect(&view_.painter, &ListPainter::presented, this, [this] {
        if (bar_ != Bar::Thumb)
            Set_Scroll_Thumb_Pos_CURR();
        Draw_Scroller();
        Draw_Slider();
    });
}

ListScroller::~ListScroller() = default;

void ListScroller::set_sizes(QSize bar, QSize slider)
{
    bar_size_ = bar;
    slider_size_ = slider;
    view_.painter.scroll_bar_height = bar.height();
}

int64_t ListScroller::content() const
{
    const ListGeometry& g = view_.geometry;
    // Height of all rows plus the space kept below the last one, computed in 64 bits since it is a
    // row count times a row height.
    return int64_t(catalogue_.Matrix.size()) * g.List_Rec_H + g.List_Bottom_Space;
}

void ListScroller::Set_Scroll_Thumb_Pos_CURR()
{
    // a is the scroll range; a list that fits leaves the thumb where it is. Example: content 1000
    // and a list 400 high give a = 600; a 300 pixel bar with a 120 pixel thumb leaves a 180 pixel
    // track, and List_Scroll_V = -300 puts the thumb at 90.
    const int64_t a = content() - view_.geometry.height;
    if (a <= 0)
        return;
    const double track = bar_size_.height() - view_.painter.F_Scroll_Thumb_H;
    F_Scroll_Thumb_Pos = -int(std::nearbyint(double(view_.geometry.List_Scroll_V) / double(a) * track));
}

void ListScroller::Draw_Scroller()
{
    if (view_.painter.creating() || bar_size_.isEmpty())
        return;
    prepare(bmpScroll_V, bar_size_, view_);
    // A list that fits in the picture shows a bar with only the background.
    if (content() > view_.painter.bmpList1.height()) {
        QPainter p(&bmpScroll_V);
        p.setRenderHint(QPainter::Antialiasing);
        const int w = bar_size_.width(), h = bar_size_.height();
        const int pos = F_Scroll_Thumb_Pos, th = view_.painter.F_Scroll_Thumb_H;
        const QColor track(0xA9, 0xA9, 0xA9, 100);
        // While paging, the track between the thumb and the pressed end is tinted.
        if (bar_ == Bar::PagingUp)
            p.fillRect(QRectF(1, 0, w - 3, pos), track);
        else if (bar_ == Bar::PagingDown)
            p.fillRect(QRectF(1, pos + th, w - 3, h - pos - th), track);
        p.setPen(QPen(kSteelBlue, 1.0));
        p.setBrush(with_alpha(kSteelBlue, 100));
        p.drawRect(QRectF(1, pos, w - 3, th - 1));
    }
    emit scroller_drawn();
}

void ListScroller::Draw_Slider()
{
    if (view_.painter.creating() || slider_size_.isEmpty())
        return;
    prepare(bmpSlider_V, slider_size_, view_);
    const int w = slider_size_.width(), hs = slider_size_.height();
    QPainter p(&bmpSlider_V);
    if (content() > view_.painter.bmpList1.height()) {
        p.setRenderHint(QPainter::Antialiasing);
        const int pos = view_.painter.Slider_Pos;
        // b is the top of the 28 pixel knob, centred on the strip's middle plus pos and kept
        // inside the strip: a 200 pixel strip with pos 20 gives b = 100 + 20 - 14 = 106.
        const int b = std::clamp(hs / 2 + pos - 14, 0, std::max(hs - 28, 0));
        if (pos != 0) {
            // A spring from the knob back toward its rest position.
            const double d = (w - 3) / 2.0 - 5, yc = b + 14, s = pos / 10.0;
            // Ten points zigzag d to either side of the centre line, each s = pos / 10 nearer the
            // rest position, so the spring spans nine tenths of the offset: pos 20 reaches 18
            // pixels above the knob's middle.
            QPainterPath spring;
            for (int k = 0; k < 10; ++k) {
                const QPointF pt(w / 2 + (k % 2 == 0 ? d : -d), yc - k * s);
                k == 0 ? spring.moveTo(pt) : spring.lineTo(pt);
            }
            p.setPen(QPen(with_alpha(kSteelBlue, 150), 1.0));
            p.setBrush(Qt::NoBrush);
            p.drawPath(spring);
        }
        p.setPen(QPen(kSteelBlue, 1.0));
        p.setBrush(with_alpha(kSteelBlue, 100));
        p.drawRect(QRectF(1, b, w - 3, 28));
        p.setPen(QPen(QColor(0x70, 0x80, 0x90), 1.0));
        p.drawLine(QPointF(4, b + 11), QPointF(w - 5, b + 11));
        p.drawLine(QPointF(3, b + 14), QPointF(w - 4, b + 14));
        p.drawLine(QPointF(4, b + 17), QPointF(w - 5, b + 17));
        // The bottom border too: a list that fits shows an empty slider.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(view_.look.dark_theme ? QColor(0x44, 0x44, 0x44) : QColor(0xC0, 0xC0, 0xC0));
        p.drawLine(0, hs - 1, w, hs - 1);
    }
    p.end();
    emit slider_drawn();
}

void ListScroller::bar_press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int y)
{
    emit focus_list();
    if (button != Qt::LeftButton)
        return;
    const int th = view_.painter.F_Scroll_Thumb_H;
    const bool on_thumb = F_Scroll_Thumb_Pos <= y && y <= F_Scroll_Thumb_Pos + th;
    if (on_thumb || (modifiers & Qt::ShiftModifier)) {
        if (!on_thumb) // Shift on the track: the thumb jumps to centre on the pointer
            F_Scroll_Thumb_Pos = y - th / 2;
        // bar_grip_ is where in the thumb it was taken, so drag_thumb keeps that point under the
        // pointer.
        bar_grip_ = y - F_Scroll_Thumb_Pos;
        bar_ = Bar::Thumb;
        drag_thumb(y);
        return;
    }
    const int page = view_.geometry.height;
    // Above the thumb pages up, raising List_Scroll_V by one list height; below it pages down. The
    // tag gives the autorepeat its direction.
    const bool up = y < F_Scroll_Thumb_Pos;
    bar_ = up ? Bar::PagingUp : Bar::PagingDown;
    Timer_List_Scroll_Autorepeat->tag = up ? -1 : 1;
    Timer_List_Scroll_Autorepeat->set_interval(500);
    Timer_List_Scroll_Autorepeat->start();
    if (view_.scroll_to(int64_t(view_.geometry.List_Scroll_V) + (up ? page : -page)) == 0)
        Draw_Scroller(); // the track lights up even when the list cannot move
}

void ListScroller::drag_thumb(int y)
{
    const int th = view_.painter.F_Scroll_Thumb_H;
    const int track = bar_size_.height() - th;
    // Example with a 180 pixel track and 600 pixels of scroll range: thumb at 90 gives -trunc(600
    // / 180 * 90) = -300. With no track, because the thumb is as tall as the bar, the position is
    // 0.
    F_Scroll_Thumb_Pos = std::clamp(y - bar_grip_, 0, std::max(track, 0));
    const double span = double(content() - view_.geometry.height);
    const int64_t pos = track > 0 ? -int64_t(std::trunc(span / track * F_Scroll_Thumb_Pos)) : 0;
    if (view_.scroll_to(pos) == 0)
        Draw_Scroller();
}

void ListScroller::bar_move(Qt::MouseButtons buttons, int y)
{
    // Nothing moves while the paging autorepeat runs or the list is empty.
    if (!(buttons & Qt::LeftButton) || catalogue_.Matrix.empty() || Timer_List_Scroll_Autorepeat->active())
        return;
    if (bar_ == Bar::Thumb) {
        drag_thumb(y);
    } else if (bar_ == Bar::PagingUp || bar_ == Bar::PagingDown) {
        const int page = view_.geometry.height;
        if (y < F_Scroll_Thumb_Pos)
            view_.scroll_to(int64_t(view_.geometry.List_Scroll_V) + page);
        else if (y > F_Scroll_Thumb_Pos + view_.painter.F_Scroll_Thumb_H)
            view_.scroll_to(int64_t(view_.geometry.List_Scroll_V) - page);
    }
}

void ListScroller::bar_release()
{
    Timer_List_Scroll_Autorepeat->stop();
    bar_ = Bar::None;
    Set_Scroll_Thumb_Pos_CURR();
    Draw_Scroller();
}

void ListScroller::Timer_List_Scroll_AutorepeatTimer()
{
    // The first repeat comes after 500 ms, the later ones every 100 ms, until bar_release stops
    // the timer.
    if (Timer_List_Scroll_Autorepeat->interval() != 100)
        Timer_List_Scroll_Autorepeat->set_interval(100);
    // Pages on toward the side pressed until the button is released, also past the pointer.
    view_.scroll_to(int64_t(view_.geometry.List_Scroll_V) - int64_t(view_.geometry.height) * Timer_List_Scroll_Autorepeat->tag);
}

void ListScroller::wheel(int direction)
{
    ListGeometry& g = view_.geometry;
    Timer_Scroll->stop();
    // The notch moves the list at once and sets 70 pixels per step as the glide's speed.
    // List_Scroll_Vf is then taken from the position scroll_to reached, so the glide starts from
    // there.
    g.List_Scroll_V_Speed = float(kWheelStep * direction);
    view_.scroll_to(int64_t(g.List_Scroll_V) + kWheelStep * direction);
    g.List_Scroll_Vf = float(g.List_Scroll_V);
    Timer_Scroll->tag = 1;
    Timer_Scroll->start();
}

void ListScroller::Timer_ScrollTimer()
{
    ListGeometry& g = view_.geometry;
    // The timer is stopped while the step runs and started again only if the glide goes on.
    Timer_Scroll->stop();
    // Adds the speed, then halves it, stopping once it is under 1. After one notch the glide adds
    // 70, 35, 17.5, 8.75, 4.375, 2.1875 and 1.09 pixels, about 139 in all, over seven steps.
    g.List_Scroll_Vf += g.List_Scroll_V_Speed;
    view_.scroll_to(int64_t(std::trunc(g.List_Scroll_Vf)));
    timers_.process_messages();
    g.List_Scroll_V_Speed /= 2;
    if (std::abs(g.List_Scroll_V_Speed) < 1)
        Timer_Scroll->tag = 0;
    if (Timer_Scroll->tag != 0)
        Timer_Scroll->start();
}

void ListScroller::Timer_SliderTimer()
{
    ListGeometry& g = view_.geometry;
    Timer_Slider->stop();
    // The speed stays constant here. A zero speed keeps the timer ticking without moving until its
    // tag is cleared.
    if (g.List_Scroll_V_Speed != 0) {
        g.List_Scroll_Vf += g.List_Scroll_V_Speed;
        view_.scroll_to(int64_t(std::trunc(g.List_Scroll_Vf)));
        timers_.process_messages();
    }
    if (Timer_Slider->tag != 0)
        Timer_Slider->start();
}

void ListScroller::set_slider_pos(int offset)
{
    ListGeometry& g = view_.geometry;
    // Offsets are clamped to 40 pixels either way. The speed is the negated offset, so a knob
    // pulled 20 pixels down lowers List_Scroll_V by 20 each 10 ms tick, moving down the list.
    view_.painter.Slider_Pos = std::clamp(offset, -kSliderLimit, kSliderLimit);
    Draw_Slider();
    g.List_Scroll_V_Speed = float(-view_.painter.Slider_Pos);
    if (g.List_Scroll_V_Speed != 0) {
        // Vf restarts from the integer position, so the ticks count from where the list now is.
        g.List_Scroll_Vf = float(g.List_Scroll_V);
        Timer_Slider->tag = 1;
        if (!Timer_Slider->active())
            Timer_Slider->start();
    }
}

void ListScroller::stop_coasting()
{
    Timer_Scroll->stop();
    Timer_Scroll->tag = 0;
}

void ListScroller::start_coasting()
{
    // The knob returns to rest and its timer stops. The last speed it set goes to the coasting
    // timer, which halves it to a stop.
    view_.painter.Slider_Pos = 0;
    Timer_Slider->stop();
    Timer_Slider->tag = 0;
    Draw_Slider();
    if (view_.geometry.List_Scroll_V_Speed != 0) {
        Timer_Scroll->tag = 1;
        Timer_Scroll->start();
    }
}

void ListScroller::slider_press(Qt::MouseButton button, int y)
{
    emit focus_list();
    if (button != Qt::LeftButton)
        return;
    // Only a press within 13 pixels of the strip's middle, where the resting knob lies, grabs it;
    // a press elsewhere on the slider does nothing.
    knob_held_ = std::abs(slider_size_.height() / 2 - y) <= 13;
    if (knob_held_) {
        stop_coasting();
        // Slider_Pos is normally 0 here, since start_coasting resets it, so the knob then follows
        // the distance dragged from the press point.
        knob_grip_ = y - view_.painter.Slider_Pos;
        slider_move(Qt::LeftButton, y);
    }
}

void ListScroller::slider_move(Qt::MouseButtons buttons, int y)
{
    if (knob_held_ && (buttons & Qt::LeftButton) && !catalogue_.Matrix.empty())
        set_slider_pos(y - knob_grip_);
}

void ListScroller::slider_release()
{
    knob_held_ = false;
    start_coasting();
}

void ListScroller::middle_press(QPoint anchor)
{
    stop_coasting();
    view_.painter.Mouse_At_Last_Point = anchor;
    view_.painter.Mouse_At_Last_Point2 = anchor;
    view_.painter.middle_scrolling = true;
    set_slider_pos(0); // the pointer is on the anchor: no speed yet
}

void ListScroller::middle_move(QPoint pointer)
{
    if (catalogue_.Matrix.empty())
        return;
    view_.painter.Mouse_At_Last_Point2 = pointer;
    // The vertical distance from the anchor is the offset: a pointer 30 pixels above the anchor
    // gives speed +30, scrolling up 30 pixels per tick.
    set_slider_pos(pointer.y() - view_.painter.Mouse_At_Last_Point.y());
    view_.painter.Draw_List_Overlay(); // the mark from the anchor to the pointer
}

void ListScroller::middle_release()
{
    // Cleared before the overlay is drawn again, so the mark is left out of it.
    view_.painter.middle_scrolling = false;
    start_coasting();
    view_.painter.Mouse_At_Last_Point = view_.painter.Mouse_At_Last_Point2 = QPoint(-1, -1);
    view_.painter.Draw_List_Overlay();
}
