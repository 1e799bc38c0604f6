#pragma once
// How the font list scrolls besides the keys: its own scroll bar (thumb, paging, Shift+click),
// the spring-loaded slider above it, middle-button scrolling, and the mouse wheel. They share a
// floating scroll position and a speed: the slider timer moves the list at the speed every
// 10 ms, the coasting timer every 60 ms while halving it. Each step draws only the band the
// scroll uncovered. The bar and the slider draw into their own pictures, which their strips
// only copy.

#include "listview/list_clock.h"

#include <QImage>
#include <QObject>
#include <QPoint>

#include <memory>

class Catalogue;
class ListView;

class ListScroller : public QObject {
    Q_OBJECT

public:
    ListScroller(Catalogue& catalogue, ListView& view, ListTimers& timers);
    ~ListScroller() override;

    static constexpr int kSliderLimit = 40;
    static constexpr int kWheelStep = 70;

    QImage bmpScroll_V;
    QImage bmpSlider_V;
    int F_Scroll_Thumb_Pos = 0;
    std::unique_ptr<ListTimer> Timer_Scroll;                 // coasting, 60 ms
    std::unique_ptr<ListTimer> Timer_Slider;                 // slider and middle button, 10 ms
    std::unique_ptr<ListTimer> Timer_List_Scroll_Autorepeat; // paging, 500 then 100 ms

    // The sizes of the scroll bar's and the slider's strips.
    void set_sizes(QSize bar, QSize slider);
    QSize bar_size() const { return bar_size_; }
    QSize slider_size() const { return slider_size_; }

    void Set_Scroll_Thumb_Pos_CURR();
    void Draw_Scroller();
    void Draw_Slider();

    void bar_press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int y);
    void bar_move(Qt::MouseButtons buttons, int y);
    void bar_release();
    bool thumb_dragged() const { return bar_ == Bar::Thumb; }

    void slider_press(Qt::MouseButton button, int y);
    void slider_move(Qt::MouseButtons buttons, int y);
    void slider_release();

    // Middle-button scrolling from `anchor` on the list: the pointer's distance from it is the
    // speed, as on the slider.
    void middle_press(QPoint anchor);
    void middle_move(QPoint pointer);
    void middle_release();

    // One wheel notch: +1 away from the user (towards the top of the list), -1 towards.
    void wheel(int direction);

    void Timer_ScrollTimer();
    void Timer_SliderTimer();
    void Timer_List_Scroll_AutorepeatTimer();

signals:
    void scroller_drawn();
    void slider_drawn();
    // A press on the bar or the slider gives the list the keyboard focus.
    void focus_list();

private:
    enum class Bar { None, Thumb, PagingUp, PagingDown };
    int64_t content() const;
    // The slider's speed rule: the knob (or the middle button) `offset` pixels from rest.
    void set_slider_pos(int offset);
    // The knob or the middle button takes over from a glide: the coasting timer would go on
    // halving the speed they set.
    void stop_coasting();
    void start_coasting();
    void drag_thumb(int y);

    Catalogue& catalogue_;
    ListView& view_;
    ListTimers& timers_;
    QSize bar_size_, slider_size_;
    Bar bar_ = Bar::None;
    int bar_grip_ = 0;
    bool knob_held_ = false;
    int knob_grip_ = 0;
};
