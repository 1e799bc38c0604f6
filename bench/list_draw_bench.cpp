// Drawing the font list: a 1200 × 900 list of 100-pixel rows over real fonts (DejaVu and
// Liberation from the Debian packages), every record read beforehand as a worker reads it.
//   BM_FullRedraw          Draw_List(0) with the faces warm
//   BM_ScrollBand          the band a 70-pixel wheel step uncovers, alternately up and down
//   BM_ScrollBandSweep     70-pixel steps down the whole list and back, every row drawn anew
//   BM_FirstDrawCold       Draw_List(0) with the sized-font cache emptied first
//   BM_RowRedraw/cold:0|1  redraw_row of one visible row (a worker's finish step), font cached or new
//   BM_Overlay             Draw_List_Overlay alone (row layer copied, hints on top)
//   BM_WaitingRowsRedraw   Draw_List(0) of a first screen whose records are not read yet
//   BM_EmptyListRedraw     the empty list (drawn as a folder starts to open)
//   BM_Scroll100kRows      one pass over 100,000 rows of more distinct fonts than the cache
//                          holds; prints the resident memory on the way, to show it stays flat
//                          (LN_SCROLL_ROWS overrides the row count)
// Run with QT_QPA_PLATFORM=offscreen where there is no display.

#include "bench/benchmark_main.h"
#include "bench/list_scene.h"
#include "catalogue/system_folders.h"
#include "fontfile/read_file_record.h"
#include "persist/lang_pack.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

constexpr int kWheelStep = 70;

double peak_rss_mb()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) * 1024.0 / 1e6; // ru_maxrss is in KiB
}

double current_rss_mb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

bool rows_drawn_in_their_face(Scene& s)
{
    // A row drawn in its own face leaves ink of the fill colour in its sample area, which the
    // waiting and failed rows do not: check one pixel column band per visible row.
    const QImage& img = s.view.painter.bmpList1;
    const QRgb bg = img.pixel(img.width() - 2, img.height() - 2);
    const int first = int(-s.view.geometry.List_Scroll_V / kRowHeight);
    for (int r = 0; r < kHeight / kRowHeight; ++r) {
        const int top = s.view.geometry.row_top(first + r);
        const int sample_top = top + s.view.geometry.title_h() + s.view.geometry.Cell_WhiteSpace_Top;
        bool ink = false;
        for (int y = sample_top; y < top + kRowHeight - 20 && !ink && y < img.height(); ++y)
            for (int x = 5; x < 300 && !ink; ++x)
                ink = img.pixel(x, y) != bg;
        if (!ink)
            return false;
    }
    return true;
}

void BM_FullRedraw(benchmark::State& state)
{
    Scene& s = shared_scene();
    s.show_row(30);
    s.show_row(30); // faces warm
    if (!rows_drawn_in_their_face(s)) {
        state.SkipWithError("a visible row has no sample text drawn");
        return;
    }
    for (auto _ : state) {
        s.view.painter.Draw_List(0);
        benchmark::DoNotOptimize(s.view.painter.bmpList1_Overlay.constBits());
    }
    state.counters["rows"] = double(s.rows());
}

void BM_ScrollBand(benchmark::State& state)
{
    Scene& s = shared_scene();
    s.show_row(30);
    s.view.scroll_by(-kWheelStep);
    s.view.scroll_by(kWheelStep); // both bands' faces warm
    bool down = true;
    for (auto _ : state) {
        const int before = s.view.geometry.List_Scroll_V;
        s.view.scroll_by(down ? -kWheelStep : kWheelStep);
        if (s.view.geometry.List_Scroll_V == before) {
            state.SkipWithError("the list did not scroll");
            break;
        }
        down = !down;
        benchmark::DoNotOptimize(s.view.painter.bmpList1_Overlay.constBits());
    }
}

void BM_ScrollBandSweep(benchmark::State& state)
{
    Scene& s = shared_scene();
    s.show_row(0);
    int step = -kWheelStep;
    for (auto _ : state) {
        const int before = s.view.geometry.List_Scroll_V;
        s.view.scroll_by(step);
        if (s.view.geometry.List_Scroll_V == before) { // an end of the list: turn round
            step = -step;
            s.view.scroll_by(step);
        }
        benchmark::DoNotOptimize(s.view.painter.bmpList1_Overlay.constBits());
    }
}

void BM_FirstDrawCold(benchmark::State& state)
{
    Scene& s = shared_scene();
    s.show_row(60);
    for (auto _ : state) {
        state.PauseTiming();
        s.view.painter.renderer.fonts().clear();
        state.ResumeTiming();
        s.view.painter.Draw_List(0);
        benchmark::DoNotOptimize(s.view.painter.bmpList1_Overlay.constBits());
    }
}

// What each finish step of a worker costs the user-interface thread for a visible row: the row
// drawn again and the overlay composed; the font either cached or made anew (a record just read).
void BM_RowRedraw(benchmark::State& state)
{
    const bool cold = state.range(0) != 0;
    Scene& s = shared_scene();
    s.show_row(30);
    PFontRec fr = s.catalogue.Matrix[34];
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            s.view.painter.renderer.fonts().clear();
            state.ResumeTiming();
        }
        s.view.painter.redraw_row(fr);
        benchmark::DoNotOptimize(s.view.painter.bmpList1_Overlay.constBits());
    }
}

// The overlay alone: the copy of the row layer and the help hints on top.
void BM_Overlay(benchmark::State& state)
{
    Scene& s = shared_scene();
    s.show_row(30);
    for (auto _ : state) {
        s.view.painter.Draw_List_Overlay();
        benchmark::DoNotOptimize(s.view.painter.bmpList1_Overlay.constBits());
    }
}

// The first screen of a folder just opened: every row waiting for its worker. Nothing is handed
// to the workers here, so the rows stay waiting and the drawing has the cores to itself.
void BM_WaitingRowsRedraw(benchmark::State& state)
{
    static Scene* waiting = [] {
        auto* s = new Scene(source_fonts(), 1, false);
        s->view.painter.renderer.queue_record = nullptr;
        return s;
    }();
    waiting->view.redraw();
    for (auto _ : state) {
        waiting->view.painter.Draw_List(0);
        benchmark::DoNotOptimize(waiting->view.painter.bmpList1_Overlay.constBits());
    }
}

// The empty list, drawn when a folder starts to open.
void BM_EmptyListRedraw(benchmark::State& state)
{
    static Scene* empty = new Scene({}, 0);
    empty->view.redraw();
    for (auto _ : state) {
        empty->view.painter.Draw_List(0);
        benchmark::DoNotOptimize(empty->view.painter.bmpList1_Overlay.constBits());
    }
}

// More distinct fonts than the sized-font cache holds (256), so its eviction is exercised: the
// source fonts linked under many names, each name its own font resource.
void BM_Scroll100kRows(benchmark::State& state)
{
    const int64_t rows = [] {
        const char* env = std::getenv("LN_SCROLL_ROWS");
        const long long v = env ? std::atoll(env) : 0;
        return v > 0 ? int64_t(v) : int64_t(100000);
    }();
    constexpr int kDistinct = 1024;
    QTemporaryDir dir;
    const QStringList sources = source_fonts();
    QStringList links;
    for (int i = 0; i < kDistinct && !sources.isEmpty(); ++i) {
        const QString& src = sources[i % sources.size()];
        const QString link = dir.filePath(QStringLiteral("%1_%2").arg(i, 5, 10, QChar(u'0')).arg(QFileInfo(src).fileName()));
        if (!QFile::link(src, link)) {
            state.SkipWithError("cannot make the font links");
            return;
        }
        links << link;
    }
    const double rss_empty = current_rss_mb();
    Scene s(links, 1);
    if (s.failed() > 0) {
        state.SkipWithError("a linked font was not read");
        return;
    }
    // The list repeats the records up to `rows` rows, each copy a record of its own.
    const size_t distinct = s.catalogue.Matrix.size();
    for (size_t i = distinct; i < size_t(rows); ++i)
        s.catalogue.append_record(read_copy(*s.catalogue.Matrix[i % distinct]), Catalogue::Tags::Given);
    s.show_row(0);

    const double peak_before = peak_rss_mb(), rss_before = current_rss_mb();
    std::fprintf(stderr, "scroll %lld rows (%zu distinct fonts): RSS %.1f MB before the records, %.1f MB with them; peak %.1f MB\n",
        static_cast<long long>(rows), distinct, rss_empty, rss_before, peak_before);
    int64_t draws = 0;
    double rss_max_during = rss_before;
    double glyph_mb_max = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A screen at a time, so every row is drawn once, in its own face.
        int64_t next_report = rows / 10;
        for (;;) {
            const int before = s.view.geometry.List_Scroll_V;
            s.view.scroll_by(-kHeight);
            ++draws;
            if (s.view.geometry.List_Scroll_V == before)
                break;
            const int64_t top_row = -int64_t(s.view.geometry.List_Scroll_V) / kRowHeight;
            if (top_row >= next_report) {
                const double now = current_rss_mb();
                rss_max_during = std::max(rss_max_during, now);
                const GlyphImageCache& images = s.view.painter.renderer.glyph_images();
                glyph_mb_max = std::max(glyph_mb_max, double(images.bytes()) / (1 << 20));
                std::fprintf(stderr, "  row %7lld: RSS %.1f MB, %zu fonts cached, %zu glyph pictures in %.1f MB\n",
                    static_cast<long long>(top_row), now, s.view.painter.renderer.fonts().size(), images.size(),
                    double(images.bytes()) / (1 << 20));
                next_report += rows / 10;
            }
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const double peak_after = peak_rss_mb(), rss_after = current_rss_mb();
    std::fprintf(stderr, "after the pass: RSS %.1f MB (%+.1f MB), peak %.1f MB (%+.1f MB), %zu fonts cached\n", rss_after,
        rss_after - rss_before, peak_after, peak_after - peak_before, s.view.painter.renderer.fonts().size());
    state.counters["rows"] = double(rows);
    state.counters["draws"] = double(draws);
    state.counters["ms_per_screen"] = draws > 0 ? ms / double(draws) : 0.0;
    state.counters["rss_before_MB"] = rss_before;
    state.counters["rss_max_MB"] = rss_max_during;
    state.counters["rss_after_MB"] = rss_after;
    state.counters["peak_before_MB"] = peak_before;
    state.counters["peak_after_MB"] = peak_after;
    state.counters["glyph_images_max_MB"] = glyph_mb_max;
}

BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBandSweep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstDrawCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowRedraw)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaitingRowsRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyListRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scroll100kRows)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return run_benchmarks(argc, argv);
}
