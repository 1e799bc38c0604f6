// Scrolling on timers the test fires by hand: the wheel's coasting, the slider's spring and its
// coasting on release, middle-button scrolling, the scroll bar's thumb and its paging.

#include "list_harness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fires `timer` until it stops (at most `limit` times) and returns the moves it made.
std::vector<int> moves_until_stopped(ListHarness& h, FakeTimer& timer, int limit = 50)
{
    std::vector<int> moves;
    for (int i = 0; i < limit; ++i) {
        const int before = h.V();
        if (!timer.fire())
            break;
        moves.push_back(h.V() - before);
    }
    return moves;
}

TEST(ListScroller, WheelNotchMovesAtOnceThenCoastsHalvingTheSpeed)
{
    ListHarness h(200);
    h.view.geometry.List_Scroll_V = -5000;
    h.view.redraw();
    QWheelEvent notch(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QObject::connect(&h.lister, &TLister::wheel_notch, &h.ia.scroller, &ListScroller::wheel);
    QCoreApplication::sendEvent(&h.lister, &notch);
    EXPECT_EQ(h.V(), -5070) << "the first step at once";
    EXPECT_EQ(fake(h.ia.scroller.Timer_Scroll).interval(), 60);
    // 70, 35, 17.5, 8.75, 4.375, 2.1875, 1.09375 as the floating position crosses whole pixels.
    EXPECT_EQ(moves_until_stopped(h, fake(h.ia.scroller.Timer_Scroll)), (std::vector<int> { -70, -35, -17, -9, -4, -2, -1 }));
    EXPECT_EQ(h.V(), -5070 - 138);

    // Towards the top at the top: nothing moves and the coasting ends at its first step.
    ListHarness top(200);
    top.ia.scroller.wheel(1);
    EXPECT_EQ(top.V(), 0);
    EXPECT_EQ(moves_until_stopped(top, fake(top.ia.scroller.Timer_Scroll)), (std::vector<int> { 0 }));

    // A list that fits stays where it is.
    ListHarness fits(2);
    fits.ia.scroller.wheel(-1);
    EXPECT_EQ(fits.V(), 0);
}

TEST(ListScroller, SliderSpringScrollsAtItsDistanceAndCoastsOnRelease)
{
    ListHarness h(500);
    ListScroller& s = h.ia.scroller;
    const int middle = ListHarness::kSlider / 2;
    // A press more than 13 pixels from the middle holds nothing.
    s.slider_press(Qt::LeftButton, middle + 14);
    s.slider_move(Qt::LeftButton, middle + 60);
    EXPECT_EQ(h.view.painter.Slider_Pos, 0);
    EXPECT_FALSE(fake(s.Timer_Slider).active());
    s.slider_release();

    h.click(h.body(2)); // leaves a grip point behind, which the slider must not mark
    s.slider_press(Qt::LeftButton, middle);
    s.slider_move(Qt::LeftButton, middle + 60);
    EXPECT_EQ(h.view.painter.Slider_Pos, 40);
    h.view.painter.Draw_List_Overlay();
    EXPECT_EQ(h.view.painter.bmpList1_Overlay, h.view.painter.bmpList1) << "no middle-button mark on the list";
    EXPECT_EQ(fake(s.Timer_Slider).interval(), 10);
    for (int tick = 1; tick <= 3; ++tick) {
        ASSERT_TRUE(fake(s.Timer_Slider).fire());
        EXPECT_EQ(h.V(), -40 * tick);
    }
    s.slider_release();
    EXPECT_EQ(h.view.painter.Slider_Pos, 0);
    EXPECT_FALSE(fake(s.Timer_Slider).active());
    EXPECT_EQ(moves_until_stopped(h, fake(s.Timer_Scroll)), (std::vector<int> { -40, -20, -10, -5, -2, -1 }));

    // Pulling up scrolls toward the top, and the top ends it.
    s.slider_press(Qt::LeftButton, middle);
    s.slider_move(Qt::LeftButton, middle - 25);
    EXPECT_EQ(h.view.painter.Slider_Pos, -25);
    for (int i = 0; i < 20; ++i)
        fake(s.Timer_Slider).fire();
    EXPECT_EQ(h.V(), 0);
    s.slider_release();
}

TEST(ListScroller, MiddleButtonScrollsByTheDistanceFromWhereItWasPressed)
{
    ListHarness h(500);
    h.press(QPoint(300, 200), Qt::MiddleButton);
    h.move(QPoint(310, 225), Qt::MiddleButton);
    EXPECT_EQ(h.view.painter.Slider_Pos, 25);
    const ListPainter& painter = h.view.painter;
    EXPECT_NE(painter.bmpList1_Overlay.pixel(300, 200), painter.bmpList1.pixel(300, 200)) << "the anchor is marked";
    fake(h.ia.scroller.Timer_Slider).fire();
    fake(h.ia.scroller.Timer_Slider).fire();
    EXPECT_EQ(h.V(), -50);
    h.move(QPoint(310, 400), Qt::MiddleButton);
    EXPECT_EQ(h.view.painter.Slider_Pos, 40);
    h.release(QPoint(310, 400), Qt::MiddleButton);
    EXPECT_EQ(h.view.painter.Slider_Pos, 0);
    EXPECT_EQ(painter.bmpList1_Overlay.pixel(300, 200), painter.bmpList1.pixel(300, 200));
    EXPECT_FALSE(fake(h.ia.scroller.Timer_Slider).active());
    EXPECT_TRUE(fake(h.ia.scroller.Timer_Scroll).active()) << "the list glides to a stop";
    EXPECT_TRUE(h.selected().empty());
}

// Pressing the knob or the middle button switches from a wheel notch's glide to continuous
// scrolling: held still p pixels from rest, the list moves p pixels every 10 ms, however long
// the glide would have lasted.
TEST(ListScroller, KnobOrMiddleButtonHeldAfterAWheelNotchScrollsAtTheFullRate)
{
    constexpr int kHeldAt = 29;
    constexpr int kTicks = 100; // one second of the 10 ms timer
    const int middle = ListHarness::kSlider / 2;
    struct Case {
        const char* what;
        std::function<void(ListHarness&)> hold;
    } const cases[] = {
        { "the knob",
            [&](ListHarness& h) {
                h.ia.scroller.slider_press(Qt::LeftButton, middle);
                h.ia.scroller.slider_move(Qt::LeftButton, middle + kHeldAt);
            } },
        { "the middle button",
            [](ListHarness& h) {
                h.press(QPoint(300, 200), Qt::MiddleButton);
                h.move(QPoint(300, 200 + kHeldAt), Qt::MiddleButton);
            } },
    };
    for (const Case& c : cases) {
        ListHarness h(500);
        ListScroller& s = h.ia.scroller;
        s.wheel(-1);
        ASSERT_TRUE(fake(s.Timer_Scroll).active());
        c.hold(h);
        const int before = h.V();
        // Both timers run as they would: the coasting one every 60 ms while it is on.
        for (int tick = 1; tick <= kTicks; ++tick) {
            fake(s.Timer_Slider).fire();
            if (tick % 6 == 0)
                fake(s.Timer_Scroll).fire();
        }
        EXPECT_EQ(h.V() - before, -kHeldAt * kTicks) << c.what;
        EXPECT_EQ(h.view.painter.Slider_Pos, kHeldAt) << c.what;
    }
}

// The knob, its spring and the slider's border show only while there is something to scroll.
TEST(ListScroller, AListThatFitsShowsAnEmptyBarAndSlider)
{
    for (const int rows : { 2, 50 }) {
        ListHarness h(rows);
        const bool fits = rows * h.R() + h.view.geometry.List_Bottom_Space <= ListHarness::kHeight;
        const QColor back = color_from_tcolor(h.view.look.style.BackList_color);
        const ListScroller& s = h.ia.scroller;
        auto empty = [&](const QImage& img) {
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixelColor(x, y) != back)
                        return false;
            return true;
        };
        EXPECT_EQ(empty(s.bmpScroll_V), fits) << rows;
        EXPECT_EQ(empty(s.bmpSlider_V), fits) << rows;
        if (!fits) {
            EXPECT_NE(s.bmpSlider_V.pixelColor(10, ListHarness::kSlider / 2), back) << "the knob";
            EXPECT_NE(s.bmpSlider_V.pixelColor(10, ListHarness::kSlider - 1), back) << "the border";
        }
    }
}

TEST(ListScroller, ThumbOfAThousandRows)
{
    ListHarness h(1000);
    ListScroller& s = h.ia.scroller;
    EXPECT_EQ(h.view.painter.F_Scroll_Thumb_H, 10) << "2 pixels by the formula, drawn 10 high";
    h.view.scroll_to(-50000);
    EXPECT_EQ(s.F_Scroll_Thumb_Pos, 181);
    // The thumb is drawn where it is: steel blue inside it, background above.
    const QImage& bar = s.bmpScroll_V;
    ASSERT_EQ(bar.size(), QSize(20, ListHarness::kBar));
    EXPECT_NE(bar.pixelColor(10, 185), bar.pixelColor(10, 100));
    EXPECT_EQ(bar.pixelColor(10, 100), color_from_tcolor(h.view.look.style.BackList_color));

    // Dragging the thumb to the bottom shows the end of the list; to the top, its start.
    s.bar_press(Qt::LeftButton, {}, 185);
    s.bar_move(Qt::LeftButton, ListHarness::kBar + 50);
    EXPECT_EQ(h.V(), -(1000 * 100 + 20 - ListHarness::kHeight));
    s.bar_move(Qt::LeftButton, -50);
    EXPECT_EQ(h.V(), 0);
    s.bar_release();

    // Shift+click on the track: the thumb centres on the pointer and the list goes there.
    s.bar_press(Qt::LeftButton, Qt::ShiftModifier, 185);
    EXPECT_EQ(s.F_Scroll_Thumb_Pos, 180);
    EXPECT_EQ(h.V(), -int(std::trunc((100020.0 - 500) / 360 * 180)));
    s.bar_release();
}

TEST(ListScroller, HoldingTheTrackPagesOnceThenAfter500msThenEvery100ms)
{
    ListHarness h(1000);
    ListScroller& s = h.ia.scroller;
    FakeTimer& paging = fake(s.Timer_List_Scroll_Autorepeat);
    s.bar_press(Qt::LeftButton, {}, 300); // below the thumb
    EXPECT_EQ(h.V(), -ListHarness::kHeight);
    EXPECT_TRUE(paging.active());
    EXPECT_EQ(paging.interval(), 500);
    // The track below the thumb lights up while it is held.
    EXPECT_NE(s.bmpScroll_V.pixelColor(10, 300), color_from_tcolor(h.view.look.style.BackList_color));
    paging.fire();
    EXPECT_EQ(h.V(), -2 * ListHarness::kHeight);
    EXPECT_EQ(paging.interval(), 100);
    paging.fire();
    paging.fire();
    EXPECT_EQ(h.V(), -4 * ListHarness::kHeight);
    s.bar_release();
    EXPECT_FALSE(paging.active());
    EXPECT_EQ(s.bmpScroll_V.pixelColor(10, 365), color_from_tcolor(h.view.look.style.BackList_color));
}

} // namespace
