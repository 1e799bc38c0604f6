// What the user's hands cost the user-interface thread, on the list of list_scene.h:
//   BM_HoverHitTest     a mouse move with no button over the rows: the hit test and the cursor
//   BM_WheelNotch       one wheel notch's first step (the shift and the band), up and down in turn
//   BM_HoldDown         Down held through 1,000 rows, one selection step each; reports the
//                       longest step (max_ms) besides the mean
//   BM_ShiftClick100k   a Shift+click that selects 100,000 rows
// Run with QT_QPA_PLATFORM=offscreen where there is no display.

#include "bench/benchmark_main.h"
#include "bench/list_scene.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

struct Hands {
    explicit Hands(Scene& s) : scene(s), clock(s.clock), ia(s.core.interaction())
    {
        ia.scroller.set_sizes(QSize(20, kHeight - 105), QSize(20, 105));
    }
    Scene& scene;
    StillClock& clock;
    ListInteraction& ia;
};

void BM_HoverHitTest(benchmark::State& state)
{
    Scene& s = shared_scene();
    s.show_row(30);
    Hands h(s);
    int i = 0;
    for (auto _ : state) {
        // Across titles, names, bodies and boundaries of the visible rows.
        const QPoint p((i * 37) % kWidth, (i * 53) % kHeight);
        h.ia.mouse.Lister_MouseMove(Qt::NoButton, Qt::NoModifier, p);
        ++i;
    }
    state.SetLabel("microseconds per move");
}

void BM_WheelNotch(benchmark::State& state)
{
    Scene& s = shared_scene();
    s.show_row(30);
    Hands h(s);
    h.ia.scroller.wheel(-1);
    h.ia.scroller.wheel(1); // both bands' faces warm
    int direction = -1;
    for (auto _ : state) {
        const int before = s.view.geometry.List_Scroll_V;
        h.ia.scroller.wheel(direction);
        if (s.view.geometry.List_Scroll_V == before) {
            state.SkipWithError("the list did not scroll");
            break;
        }
        direction = -direction;
        benchmark::DoNotOptimize(s.view.painter.bmpList1_Overlay.constBits());
    }
}

void BM_HoldDown(benchmark::State& state)
{
    static Scene* s = [] {
        auto* scene = new Scene(source_fonts(), 1);
        const size_t distinct = scene->catalogue.Matrix.size();
        for (size_t i = distinct; i < 1100 && distinct > 0; ++i)
            scene->catalogue.append_record(read_copy(*scene->catalogue.Matrix[i % distinct]), Catalogue::Tags::Given);
        return scene;
    }();
    Hands h(*s);
    double longest = 0;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s->show_row(0);
        h.ia.selection.Clear_Selection(false);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            h.ia.keys.FormKeyDown(Qt::Key_Down, Qt::NoModifier, true);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            ++steps;
        }
        if (s->catalogue.F_Sel_Cnt() != 1 || !s->catalogue.Matrix[999]->Sel) {
            state.SkipWithError("Down did not walk the selection to row 999");
            break;
        }
    }
    state.counters["max_ms"] = longest;
    state.counters["steps"] = steps;
}

void BM_ShiftClick100k(benchmark::State& state)
{
    static Scene* s = [] {
        auto* scene = new Scene({}, 0);
        for (int i = 0; i < 100000; ++i) {
            auto fr = std::make_unique<TFontRec>();
            init_file_record(*fr, QStringLiteral("/nonexistent/font%1.ttf").arg(i));
            fr->FontName = QStringLiteral("Font %1").arg(i);
            fr->Load_Error = true;
            scene->catalogue.append_record(std::move(fr), Catalogue::Tags::Given);
        }
        scene->view.painter.renderer.queue_record = nullptr;
        return scene;
    }();
    Hands h(*s);
    s->view.scroll_to(INT32_MIN); // the end of the list
    const int last = int(s->catalogue.Matrix.size()) - 1;
    const QPoint at_last(300, s->view.geometry.row_top(last) + kRowHeight / 2);
    for (auto _ : state) {
        state.PauseTiming();
        h.ia.selection.Clear_Selection(false);
        h.ia.selection.press(0, false, false, false);
        h.ia.selection.set_anchor(0);
        h.clock.t += 10000;
        state.ResumeTiming();
        h.ia.mouse.Lister_MouseDown(Qt::LeftButton, Qt::ShiftModifier, at_last);
        h.ia.mouse.Lister_MouseUp(Qt::LeftButton);
    }
    if (s->catalogue.F_Sel_Cnt() != last + 1)
        state.SkipWithError("the Shift+click did not select every row");
}

BENCHMARK(BM_HoverHitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelNotch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoldDown)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShiftClick100k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return run_benchmarks(argc, argv);
}
