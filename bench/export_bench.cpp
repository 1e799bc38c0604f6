// The vector exports of a 100-character text in DejaVu Sans (Debian's fonts-dejavu-core), each
// from the record as the list's commands take it: the font made available, the text captured,
// the document written, the font released.
//   BM_ExportSvg   capture at the 3000-unit em, then the SVG document
//   BM_ExportAi    the same capture, then the Illustrator 3 document
//   BM_ExportEmf   capture at the 1000-pixel em and the metafile
// Target: each within 50 ms.

#include "catalogue/catalogue.h"
#include "catalogue/record_reading.h"
#include "export/ai3_writer.h"
#include "export/svg_writer.h"
#include "export/wmf_prepare.h"
#include "outline/text_capture.h"
#include "platform/text_mode.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

const QString kFont = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

QString hundred_characters()
{
    const QString pangram = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    QString text;
    while (text.size() < 100)
        text += pangram;
    return text.left(100);
}

// The record as the list holds it once a worker has read it; false when the font is missing.
bool read_record(TFontRec& fr, benchmark::State& state)
{
    if (!QFileInfo::exists(kFont)) {
        state.SkipWithError("DejaVu Sans is not installed (fonts-dejavu-core)");
        return false;
    }
    init_file_record(fr, kFont);
    read_catalogue_record(fr, false);
    if (!fr.FontLoaded) {
        state.SkipWithError("DejaVu Sans cannot be read");
        return false;
    }
    return true;
}

// Times `make` (record, catalogue, text → document; false when the font fails) on the text.
template <typename Make>
void time_export(benchmark::State& state, Make make)
{
    TFontRec fr;
    if (!read_record(fr, state))
        return;
    const Catalogue catalogue;
    const QString text = hundred_characters();
    size_t bytes = 0;
    for (auto _ : state) {
        QByteArray doc;
        if (!make(fr, catalogue, text, doc)) {
            state.SkipWithError("the font could not be made available");
            return;
        }
        bytes = size_t(doc.size());
        benchmark::DoNotOptimize(doc.data());
    }
    state.counters["bytes"] = double(bytes);
}

template <typename Write>
bool captured_document(TFontRec& fr, const Catalogue& catalogue, const QString& text, QByteArray& doc, Write write)
{
    TArray_MultiCurves curves;
    if (!capture_record_curves(&fr, text, TEXT_UNICODE, catalogue, curves))
        return false;
    write(doc, curves);
    return true;
}

void BM_ExportSvg(benchmark::State& state)
{
    time_export(state, [](TFontRec& fr, const Catalogue& catalogue, const QString& text, QByteArray& doc) {
        return captured_document(fr, catalogue, text, doc, [](QByteArray& d, TArray_MultiCurves& c) { SVG_Prepare(d, c); });
    });
}
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMillisecond);

void BM_ExportAi(benchmark::State& state)
{
    time_export(state, [](TFontRec& fr, const Catalogue& catalogue, const QString& text, QByteArray& doc) {
        return captured_document(fr, catalogue, text, doc, [](QByteArray& d, TArray_MultiCurves& c) { AI3_Prepare(d, c); });
    });
}
BENCHMARK(BM_ExportAi)->Unit(benchmark::kMillisecond);

void BM_ExportEmf(benchmark::State& state)
{
    time_export(state, [](TFontRec& fr, const Catalogue& catalogue, const QString& text, QByteArray& doc) {
        return WMF_Prepare(&fr, text, TEXT_UNICODE, catalogue, doc);
    });
}
BENCHMARK(BM_ExportEmf)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
