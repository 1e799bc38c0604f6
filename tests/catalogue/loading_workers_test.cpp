// The background reading of the catalogue: batches of ten, the end of the full-list worker,
// failed records, breaking, and the installed-fonts shortcut. Also run under ThreadSanitizer.

#include "catalogue/loading_workers.h"

#include "core_app.h"
#include "test_paths.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <thread>

namespace {

void run_events_until(const std::function<bool()>& done)
{
    for (int i = 0; i < 5000 && !done(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

struct Loading {
    Catalogue catalogue;
    LoadingWorkers workers { catalogue };
    std::vector<int> passes;
    std::atomic<int> hidden { 0 };

    explicit Loading(std::initializer_list<const char*> fonts, int copies = 1)
    {
        ensure_app();
        // Straight from the worker's thread: only the worker writes it.
        QObject::connect(&workers, &LoadingWorkers::pass_done, [this](int n) { passes.push_back(n); });
        QObject::connect(&workers, &LoadingWorkers::progress_ended, [this] { ++hidden; });
        for (int c = 0; c < copies; ++c)
            for (const char* name : fonts) {
                auto fr = std::make_unique<TFontRec>();
                init_file_record_for_test(*fr, fixture(name));
                catalogue.append_record(std::move(fr), Catalogue::Tags::Given);
            }
    }
    static void init_file_record_for_test(TFontRec& fr, const QString& path)
    {
        const QFileInfo fi(path);
        fr.Dir = fi.absolutePath();
        fr.FName = fi.fileName();
        fr.FFName_Corrected = fi.absoluteFilePath();
    }
    int loaded() const
    {
        int n = 0;
        for (const auto& fr : catalogue.Matrix_Orig)
            n += fr->FontLoaded;
        return n;
    }
    bool worker_done() const { return workers.Thread_Full_List_Update.Count() == 0; }
};

} // namespace

TEST(LoadingWorkers, TwentyFiveFontsGoInBatchesOfTen)
{
    Loading l({ "plain.ttf" }, 25);
    l.workers.start_full_list_worker();
    run_events_until([&] { return l.worker_done() && l.hidden > 0; });
    ASSERT_TRUE(l.worker_done());
    ASSERT_GE(l.passes.size(), 3u);
    EXPECT_EQ(std::vector<int>(l.passes.begin(), l.passes.begin() + 3), (std::vector<int> { 10, 10, 5 }));
    EXPECT_EQ(l.loaded(), 25);
    EXPECT_EQ(l.workers.F_Thread_cnt_Complete, 25u);
    EXPECT_EQ(l.catalogue.Matrix[3]->FontName, u"LN Plain");
}

// A failed record counts once and stops nobody: the worker reads every other record.
TEST(LoadingWorkers, FailedRecordAtTheStartDoesNotEndTheWalk)
{
    Loading l({ "random.ttf" });
    for (int i = 0; i < 24; ++i) {
        auto fr = std::make_unique<TFontRec>();
        Loading::init_file_record_for_test(*fr, fixture("plain.ttf"));
        l.catalogue.append_record(std::move(fr), Catalogue::Tags::Given);
    }
    l.workers.start_full_list_worker();
    run_events_until([&] { return l.worker_done() && l.hidden > 0; });
    EXPECT_TRUE(l.catalogue.Matrix[0]->Load_Error);
    EXPECT_EQ(l.loaded(), 24);
    EXPECT_EQ(l.workers.F_Thread_cnt_Complete, 25u);
}

TEST(LoadingWorkers, SingleRecordIsReadOnceHoweverOftenItIsDrawn)
{
    Loading l({ "plain.ttf" });
    std::vector<PFontRec> drawn;
    QObject::connect(&l.workers, &LoadingWorkers::record_read, [&](PFontRec fr) { drawn.push_back(fr); });
    l.workers.queue_record(l.catalogue.Matrix[0], true); // drawing its row queues it
    l.workers.queue_record(l.catalogue.Matrix[0], true); // queued once however often it is drawn
    l.workers.start_full_list_worker();                 // and the worker leaves it alone
    run_events_until([&] { return l.worker_done() && l.hidden > 0 && l.loaded() == 1 && !drawn.empty(); });
    EXPECT_EQ(l.hidden, 1);
    EXPECT_EQ(drawn, std::vector<PFontRec> { l.catalogue.Matrix[0] });
    EXPECT_EQ(l.workers.F_Thread_cnt_Query, 1u);
}

TEST(LoadingWorkers, BreakKeepsWhatWasReadAndStopsTheRest)
{
    Loading l({ "plain.ttf", "shapes.ttf" }, 20);
    std::atomic<int> measured { 0 };
    l.workers.measure_width = [&](TFontRec&) {
        ++measured;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        return 100;
    };
    l.workers.start_full_list_worker();
    run_events_until([&] { return l.loaded() >= 3; });
    EXPECT_EQ(l.workers.Thread_Full_List_Update.Execute(nullptr), 0u); // running: refused
    l.workers.Break_Loading_List();
    run_events_until([&] { return l.worker_done(); });
    EXPECT_EQ(l.workers.Thread1.Count(), 0);
    const int loaded = l.loaded();
    EXPECT_GE(loaded, 3);
    EXPECT_LT(loaded, 40);
    for (const auto& fr : l.catalogue.Matrix_Orig) {
        EXPECT_FALSE(fr->FontLoadQuery); // unread records are queued again when drawn
        if (fr->FontLoaded) {
            EXPECT_EQ(fr->Font_Width_Curr, 100);
        }
    }
    EXPECT_TRUE(l.catalogue.F_Multiple_Loaded_Folders().isEmpty());
    EXPECT_TRUE(l.catalogue.Do_Break_LNL_Load());
}

// After a break the full-list worker stays off, also when more records are shown than at the
// break: each restart ends at once without reading. Clearing the list lets it read again.
TEST(LoadingWorkers, BreakHoldsUntilTheListIsCleared)
{
    Loading l({ "plain.ttf" }, 5);
    l.workers.Break_Loading_List(); // restarts the worker, which ends at once
    run_events_until([&] { return l.worker_done() && l.hidden > 1; });
    ASSERT_TRUE(l.worker_done());
    auto add = [&](int n) {
        for (int i = 0; i < n; ++i) {
            auto fr = std::make_unique<TFontRec>();
            Loading::init_file_record_for_test(*fr, fixture("plain.ttf"));
            l.catalogue.append_record(std::move(fr), Catalogue::Tags::Given);
        }
    };
    add(30);
    for (int restart = 0; restart < 2; ++restart) {
        l.passes.clear();
        l.workers.start_full_list_worker();
        run_events_until([&] { return l.worker_done(); });
        ASSERT_TRUE(l.worker_done());
        EXPECT_EQ(l.passes, std::vector<int> { 0 }) << "restart " << restart;
    }
    EXPECT_EQ(l.loaded(), 0);

    l.catalogue.Clear_List(true);
    add(12);
    l.passes.clear();
    l.workers.start_full_list_worker();
    run_events_until([&] { return l.worker_done() && l.loaded() == 12; });
    EXPECT_EQ(l.loaded(), 12);
    ASSERT_FALSE(l.passes.empty());
    EXPECT_EQ(l.passes[0], 10); // read by the worker, not by drawing
}

TEST(LoadingWorkers, ClearingStopsTheWorkersBeforeReleasingRecords)
{
    Loading l({ "plain.ttf", "cff.otf", "styles.ttf" }, 30);
    l.workers.start_full_list_worker();
    run_events_until([&] { return l.loaded() >= 5; });
    l.catalogue.Clear_List(true); // the workers must not touch a released record afterwards
    EXPECT_EQ(l.workers.Thread1.Count(), 0);
    EXPECT_EQ(l.workers.Thread_Full_List_Update.Count(), 0);
    EXPECT_EQ(l.workers.F_Thread_cnt_Complete, 0u);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50); // late deliveries find nothing
}

TEST(LoadingWorkers, InstalledFontsNeedNoLoad)
{
    Loading l({});
    l.catalogue.set_System_Fonts_List_Loaded(true);
    TFontRec named;
    named.FontName = QStringLiteral("DejaVu Sans");
    EXPECT_TRUE(l.catalogue.Try_AddFontResource(&named));
    EXPECT_FALSE(l.catalogue.Try_AddFontResource(nullptr));
    l.catalogue.set_System_Fonts_List_Loaded(false);
    TFontRec file;
    Loading::init_file_record_for_test(file, fixture("plain.ttf"));
    ASSERT_TRUE(l.catalogue.Try_AddFontResource(&file));
    EXPECT_EQ(font_resource_load_count(file.FFName_Corrected), 1);
    l.catalogue.Try_RemoveFontResource(&file);
    EXPECT_EQ(font_resource_load_count(file.FFName_Corrected), 0);
}
