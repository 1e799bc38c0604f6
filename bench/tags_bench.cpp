// The tag commands at the sizes users have:
//   BM_StarToggle10k     Space on 10,000 selected fonts spread over 100 folders: every folder's
//                        tag file read, changed and written once (set and clear in turn)
//   BM_QuickFilter100k   the quick tag filter over 100,000 records (tags 2 and 3 chosen, then
//                        none), the displayed list rebuilt through the catalogue each time
// Targets: the toggle within 1 s, the filter within 100 ms.

#include "catalogue/catalogue.h"
#include "tags/tags_state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

void BM_StarToggle10k(benchmark::State& state)
{
    QTemporaryDir tmp;
    QStringList folders;
    for (int f = 0; f < 100; ++f) {
        const QString dir = tmp.filePath(QStringLiteral("folder%1").arg(f, 3, 10, QLatin1Char('0')));
        QDir().mkpath(dir);
        for (int i = 0; i < 100; ++i) {
            QFile font(dir + QStringLiteral("/font%1.ttf").arg(i, 3, 10, QLatin1Char('0')));
            if (!font.open(QIODevice::WriteOnly)) {
                state.SkipWithError("cannot make the fonts");
                return;
            }
        }
        folders << dir;
    }
    Catalogue c;
    c.Fill_List_From_FileList(folders, true, false, false);
    for (PFontRec fr : c.Matrix)
        c.set_Sel(fr, true);
    TagsState tags(c);
    for (auto _ : state) {
        const TagChangeResult r = tags.Stars_SetUnset(1, -1);
        if (!r.stored_all() || r.changed != 10000) {
            state.SkipWithError("the star was not stored on every font");
            return;
        }
    }
    state.counters["fonts"] = double(c.Matrix.size());
}
BENCHMARK(BM_StarToggle10k)->Unit(benchmark::kMillisecond);

void BM_QuickFilter100k(benchmark::State& state)
{
    Catalogue c;
    std::mt19937 rng(7);
    for (int i = 0; i < 100000; ++i) {
        auto fr = std::make_unique<TFontRec>();
        fr->Dir = QStringLiteral("/fonts/folder%1").arg(i / 100);
        fr->FName = QStringLiteral("font%1.ttf").arg(i % 100);
        for (int k = 1; k <= 30; ++k)
            fr->Categories[k] = rng() % 4 == 0;
        c.append_record(std::move(fr), Catalogue::Tags::Given);
    }
    TagsState tags(c);
    TTagsSwithes two_and_three;
    two_and_three[2] = two_and_three[3] = true;
    size_t shown = 0;
    bool chosen = false;
    for (auto _ : state) {
        chosen = !chosen;
        tags.set_quick_tags(chosen ? two_and_three : TTagsSwithes {});
        shown += c.Matrix.size();
    }
    state.counters["shown_per_run"] = double(shown) / double(state.iterations());
}
BENCHMARK(BM_QuickFilter100k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
