// The character map page on a font of 60,000 characters (tests/fixtures/many_chars.ttf) and on
// DejaVu Sans: opening the page for the font (its font made, the glyph array built, table and
// glyph drawn and painted), and scrolling it one wheel step or one screen a frame, each frame
// drawn and painted. The page is the real one, offscreen unless a platform is set, at the
// smallest cells (the most cells a screen) in a large window.
//
// Usage: char_map_bench [--benchmark_filter=...]

#include "bench/benchmark_main.h"
#include "catalogue/catalogue.h"
#include "fontfile/read_file_record.h"
#include "fontinfo/ui/char_map_page.h"
#include "fontinfo/ui/paint_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr QSize kPageSize(1200, 800);

std::unique_ptr<TFontRec> read(const QString& path)
{
    auto fr = std::make_unique<TFontRec>();
    init_file_record(*fr, path);
    if (read_file_record(*fr, false) == RecordRead::Loaded)
        fr->FontLoaded = true;
    return fr;
}

struct Scene {
    QTemporaryDir data;
    Catalogue catalogue;
    SettingsStore settings { data.path() };
    CharMapPage page { catalogue, settings };
    std::unique_ptr<TFontRec> many = read(QStringLiteral(LN_FIXTURES_DIR "/many_chars.ttf"));
    std::unique_ptr<TFontRec> dejavu = read(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));

    Scene()
    {
        page.resize(kPageSize);
        page.show();
        QCoreApplication::processEvents();
        // The smallest cells: a press at the cell-size slider's left end.
        auto* cells = page.findChild<PaintBox*>(QStringLiteral("pbScale2"));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 5), cells->mapToGlobal(QPointF(0, 5)), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cells, &press);
    }
    QScrollBar& scroll() { return *page.findChild<QScrollBar*>(QStringLiteral("sScrollBar1")); }
};

Scene& scene()
{
    static Scene s;
    return s;
}

TFontRec* font_of(benchmark::State& state)
{
    TFontRec* fr = state.range(0) == 0 ? scene().many.get() : scene().dejavu.get();
    if (!fr->FontLoaded)
        state.SkipWithError("font not readable");
    return fr;
}

void BM_OpenPage(benchmark::State& state)
{
    Scene& s = scene();
    TFontRec* fr = font_of(state);
    for (auto _ : state) {
        s.page.show_font(fr);
        QCoreApplication::processEvents(); // the paint
    }
    state.counters["characters"] = double(s.page.glyphs().size());
}
BENCHMARK(BM_OpenPage)->Arg(0)->Arg(1)->ArgName("dejavu")->Unit(benchmark::kMillisecond);

// Frames of one wheel step (arg 1 = 0) or one screen (arg 1 = 1), on through the whole table
// and from the top again.
void BM_ScrollFrame(benchmark::State& state)
{
    Scene& s = scene();
    TFontRec* fr = font_of(state);
    s.page.show_font(fr);
    QCoreApplication::processEvents();
    QScrollBar& bar = s.scroll();
    const bool by_screen = state.range(1) == 1;
    for (auto _ : state) {
        if (bar.value() >= bar.maximum())
            bar.setValue(0);
        else if (by_screen)
            bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
        else
            s.page.wheel_step(false);
        QCoreApplication::processEvents();
    }
    state.counters["cells"] = double(s.page.findChild<PaintBox*>(QStringLiteral("pbCharTable"))->width()
        / s.page.cell_size() * (s.page.findChild<PaintBox*>(QStringLiteral("pbCharTable"))->height() / s.page.cell_size() + 1));
}
BENCHMARK(BM_ScrollFrame)->ArgsProduct({ { 0, 1 }, { 0, 1 } })->ArgNames({ "dejavu", "screen" })->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return run_benchmarks<QApplication>(argc, argv);
}
