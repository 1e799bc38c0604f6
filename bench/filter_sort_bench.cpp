// Finding a font among 100,000:
//   BM_TextFilter100k    the list filter by text: two search lines, either of which must be in
//                        both the font name and the file name
//   BM_StyleFilter100k   the list filter by style bits: bold and italic
//   BM_SortByFileName100k, BM_SortByFontName100k
//                        a sort of the whole catalogue, alternating with the folder order so
//                        every run starts from another order
//   BM_SortByDate100k    the same by date: 100,000 real (empty) files, one time stamp read each
// Targets: each filter within 100 ms, sorting by name within 300 ms, by date within 1.5 s.

#include "catalogue/sorting.h"
#include "tags/list_filter.h"
#include "tags/tags_state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kFonts = 100000;
const char* const kFamilies[] = { "Noto Sans", "Noto Serif", "DejaVu Sans Mono", "Liberation Serif", "Шрифт Гротеск",
    "Source Code Pro", "Fira Sans Condensed", "IBM Plex Mono" };

// 100,000 read records in 1,000 folders, shuffled so no order is given; with `files_in`, the
// records' files exist there (empty).
void fill(Catalogue& c, const QString& files_in = {})
{
    std::mt19937 rng(11);
    std::vector<std::unique_ptr<TFontRec>> records;
    for (int i = 0; i < kFonts; ++i) {
        auto fr = std::make_unique<TFontRec>();
        const QString folder = QStringLiteral("folder%1").arg(i / 100, 4, 10, QLatin1Char('0'));
        fr->Dir = files_in.isEmpty() ? QStringLiteral("/home/user/fonts/") + folder : files_in + u'/' + folder;
        const QString family = QString::fromUtf8(kFamilies[rng() % std::size(kFamilies)]) + QStringLiteral(" %1").arg(rng() % 500);
        fr->FontName = family;
        fr->FName = family + QStringLiteral(" %1.ttf").arg(rng() % 1000);
        fr->Font_Props.Styles = (rng() % 2 ? 0x20 : 0x40) | (rng() % 3 == 0 ? 0x01 : 0);
        records.push_back(std::move(fr));
    }
    std::shuffle(records.begin(), records.end(), rng);
    for (auto& fr : records)
        c.append_record(std::move(fr), Catalogue::Tags::Given);
}

void run_filter(benchmark::State& state, const ListFilterCriteria& criteria)
{
    Catalogue c;
    fill(c);
    TagsState tags(c);
    ListFilter filter(c, tags);
    filter.criteria = criteria;
    size_t shown = 0;
    for (auto _ : state) {
        filter.Filter_Lister(true);
        shown += c.Matrix.size();
    }
    state.counters["shown_per_run"] = double(shown) / double(state.iterations());
}

void BM_TextFilter100k(benchmark::State& state)
{
    ListFilterCriteria c;
    c.F_Lister_Filter_Text = { QStringLiteral("sans mono 4"), QStringLiteral("гротеск 1") };
    c.F_Lister_Filter_Text_Places[PlaceFontName] = true;
    c.F_Lister_Filter_Text_Places[PlaceFileName] = true;
    run_filter(state, c);
}
BENCHMARK(BM_TextFilter100k)->Unit(benchmark::kMillisecond);

void BM_StyleFilter100k(benchmark::State& state)
{
    ListFilterCriteria c;
    c.F_Lister_Filter_Font_Styles[1] = c.F_Lister_Filter_Font_Styles[2] = true;
    run_filter(state, c);
}
BENCHMARK(BM_StyleFilter100k)->Unit(benchmark::kMillisecond);

void run_sort(benchmark::State& state, SortKey key, const QString& files_in = {})
{
    Catalogue c;
    fill(c, files_in);
    bool by_key = false;
    for (auto _ : state) {
        by_key = !by_key;
        c.Sort_List(int(by_key ? key : SortKey::Directory));
    }
}

void BM_SortByFileName100k(benchmark::State& state)
{
    run_sort(state, SortKey::FileName);
}
BENCHMARK(BM_SortByFileName100k)->Unit(benchmark::kMillisecond);

void BM_SortByFontName100k(benchmark::State& state)
{
    run_sort(state, SortKey::FontName);
}
BENCHMARK(BM_SortByFontName100k)->Unit(benchmark::kMillisecond);

void BM_SortByDate100k(benchmark::State& state)
{
    QTemporaryDir tmp;
    Catalogue c;
    fill(c, tmp.path());
    for (const auto& fr : c.Matrix_Orig) {
        QDir().mkpath(fr->Dir);
        QFile f(record_file_path(*fr));
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot make the files");
            return;
        }
    }
    for (auto _ : state)
        c.Sort_List(int(SortKey::Date));
}
BENCHMARK(BM_SortByDate100k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
