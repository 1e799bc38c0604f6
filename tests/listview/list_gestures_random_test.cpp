// Random presses, moves, releases, keys, wheel turns and timer ticks on the real list control:
// whatever the sequence, the selection count matches the selected records, the scroll position
// stays in its range and the list draws.

#include "list_harness.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// These are the invariants after every step. The selection counter agrees with the Sel flags and
// idx_Showing equals each record's position. The scroll lies between 0 and the lowest allowed
// position, the row height lies in its clamp with Cell_H one less, and the scroll slider stays
// within kSliderLimit.
void check(ListHarness& h, int step)
{
    SCOPED_TRACE(step);
    ASSERT_EQ(h.catalogue.F_Sel_Cnt(), h.counted());
    const auto& M = h.catalogue.Matrix;
    for (size_t i = 0; i < M.size(); ++i)
        ASSERT_EQ(M[i]->idx_Showing, int(i));
    const ListGeometry& g = h.view.geometry;
    const int64_t N = int64_t(M.size());
    // The clamp's range; type-ahead may put a late row at the top, leaving space below it.
    const int64_t lowest = std::min<int64_t>(-N * g.List_Rec_H + g.height - g.List_Bottom_Space, -(N - 1) * g.List_Rec_H);
    ASSERT_LE(g.List_Scroll_V, 0);
    // The min with 0 covers lists shorter than the control: their computed bound is positive,
    // while the clamp keeps them at 0.
    ASSERT_GE(g.List_Scroll_V, std::min<int64_t>(lowest, 0));
    ASSERT_GE(g.List_Rec_H, ListGeometry::kMinRecH);
    ASSERT_LE(g.List_Rec_H, ListGeometry::kMaxRecH);
    ASSERT_EQ(g.Cell_H, g.List_Rec_H - 1);
    ASSERT_LE(std::abs(h.view.painter.Slider_Pos), ListScroller::kSliderLimit);
}

TEST(ListGestures, RandomInputKeepsTheListConsistent)
{
    // Repeated entries weight the draw: three in five presses use the left button, and half the
    // modifier picks are empty.
    const Qt::MouseButton buttons[] = { Qt::LeftButton, Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton };
    const Qt::KeyboardModifiers mods[] = { {}, {}, {}, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier };
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        { Qt::Key_Up, {} }, { Qt::Key_Down, {} }, { Qt::Key_Up, Qt::AltModifier }, { Qt::Key_Down, Qt::AltModifier },
        { Qt::Key_A, Qt::ControlModifier }, { Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier }, { Qt::Key_Home, {} },
        { Qt::Key_End, {} }, { Qt::Key_PageUp, {} }, { Qt::Key_PageDown, {} }, { Qt::Key_Down, Qt::ControlModifier },
        { Qt::Key_F, {} }, { Qt::Key_1, {} }, { Qt::Key_Delete, {} },
    };
    // Fixed seeds make a failing sequence repeat exactly.
    for (unsigned seed : { 1u, 2u, 3u, 4u, 5u, 6u }) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        ListHarness h(60 + pick(60));
        for (PFontRec fr : h.catalogue.Matrix)
            fr->Categories[1] = pick(4) == 0;
        // Delete really removes the selected records, so the list shrinks during the run and the
        // invariants must follow it.
        QObject::connect(&h.ia.keys, &ListKeys::delete_from_list_requested, [&] { h.catalogue.Del_Selected_Recs(true); });
        // A drag request is answered by ending the drag at once.
        QObject::connect(&h.ia.mouse, &ListMouse::file_drag_requested, [&] { h.ia.mouse.file_drag_done(); });
        Qt::MouseButtons held;
        Qt::MouseButton down = Qt::NoButton;
        for (int step = 0; step < 400; ++step) {
            const QPoint p(pick(ListHarness::kWidth), pick(ListHarness::kHeight));
            h.clock.t += uint32_t(pick(700));
            switch (pick(9)) {
            case 0:
            case 1:
                // A press happens only when no button is down, so presses and releases stay paired
                // and moves in between carry the held button.
                if (down == Qt::NoButton) {
                    down = buttons[pick(5)];
                    held = down;
                    h.press(p, down, mods[pick(6)]);
                }
                break;
            case 2:
            case 3:
                h.move(p, held, mods[pick(6)]);
                break;
            case 4:
                if (down != Qt::NoButton) {
                    h.release(p, down);
                    down = Qt::NoButton;
                    held = {};
                }
                break;
            case 5: {
                const auto& k = keys[pick(int(std::size(keys)))];
                h.key(k.first, k.second);
                break;
            }
            case 6:
                h.ia.scroller.wheel(pick(2) ? 1 : -1);
                break;
            case 7:
                // A timer that is not running ignores fire, so only timers the control started get
                // a tick.
                fake(h.ia.scroller.Timer_Scroll).fire();
                fake(h.ia.scroller.Timer_Slider).fire();
                fake(h.ia.scroller.Timer_List_Scroll_Autorepeat).fire();
                break;
            case 8:
                if (pick(10) == 0)
                    h.ia.send_to_top(pick(2) ? Catalogue::SendToTop::Selected : Catalogue::SendToTop::Checked);
                else
                    h.click(h.body(pick(5)), Qt::LeftButton, mods[pick(6)]);
                break;
            }
            check(h, step);
            // An ASSERT inside check returns only from check, so the test stops here at the first
            // broken invariant.
            if (HasFatalFailure())
                return;
        }
        // Ends a press left open before drawing the final state.
        if (down != Qt::NoButton)
            h.release(QPoint(10, 10), down);
        h.view.redraw();
        EXPECT_FALSE(h.view.painter.bmpList1_Overlay.isNull());
    }
}

} // namespace
