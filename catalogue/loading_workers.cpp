#include "catalogue/loading_workers.h"

#include "catalogue/record_reading.h"

#include <QMetaObject>

namespace {

// Breaking the loading sets the count of finished reads this far above the number of displayed
// records, as the progress bar knows it.
constexpr uint64_t kBrokenLoadingMargin = 776;

} // namespace

LoadingWorkers::LoadingWorkers(Catalogue& catalogue)
    : Thread1(reading_threads())
    , Thread_Full_List_Update(1)
    , catalogue_(catalogue)
{
    Thread1.Exclusive = false;
    Thread1.OnExecute = [this](TZVThread*, void* p) { Thread1_Execute(static_cast<PFontRec>(p)); };
    Thread1.OnFinish = [this](TZVThread*, void* p) { Thread1_Finish(static_cast<PFontRec>(p)); };
    Thread_Full_List_Update.OnExecute = [this](TZVThread*, void*) { Thread2_Execute(); };
    catalogue_.attach_workers(this);
    // An emptied catalogue starts the counters again from 0, and the reading a break stopped.
    connect(&catalogue_, &Catalogue::records_cleared, this, [this] {
        F_Thread_cnt_Query = 0;
        F_Thread_cnt_Complete = 0;
        loading_broken_ = false;
    });
}

LoadingWorkers::~LoadingWorkers()
{
    stop_all();
    catalogue_.attach_workers(nullptr);
}

void LoadingWorkers::queue_record(PFontRec fr, bool urgent)
{
    if (fr && claim(fr))
        Thread1.Execute(fr, urgent);
}

void LoadingWorkers::start_full_list_worker()
{
    if (full_list_worker_running())
        return;
    // Decided here, on the user-interface thread: the filter showing changes only in edits,
    // which stop the worker first.
    walk_whole_catalogue_ = catalogue_.filter_waits_for_reading();
    Thread_Full_List_Update.Execute(nullptr);
}

void LoadingWorkers::stop_all()
{
    stop_full_list_worker();
    Thread_Terminate_And_Wait_For_All(Thread1);
    for (PFontRec fr : stopped_unread_)
        fr->FontLoadQuery = false;
    stopped_unread_.clear();
}

void LoadingWorkers::stop_full_list_worker()
{
    Thread_Terminate_And_Wait_For_All(Thread_Full_List_Update);
}

bool LoadingWorkers::full_list_worker_running() const
{
    return Thread_Full_List_Update.Count() > 0;
}

void LoadingWorkers::Thread1_Execute(PFontRec fr)
{
    ++F_Thread_cnt_Query;
    if (Thread1.Terminated())
        return;
    read_catalogue_record(*fr, catalogue_.F_Use_LN_Cache(), [this] { return Thread1.Terminated(); }, measure_width);
}

void LoadingWorkers::Thread1_Finish(PFontRec fr)
{
    ++F_Thread_cnt_Complete;
    // Stopped before it was read (maybe before its work began): queued again once the stop is
    // over, or it would stay unread for good, and a filter waiting for it would wait for ever.
    // Not now: a row drawn meanwhile would queue it into the pool being stopped.
    if (Thread1.Terminated() && !fr->FontLoaded && !fr->Load_Error)
        stopped_unread_.push_back(fr);
    if (fr->idx_Showing != -1)
        emit record_read(fr);
}

// Runs on the full-list worker's thread. The arrays do not change meanwhile: the catalogue's
// edits stop this worker first.
//
// The worker walks the displayed records once, handing out the unread ones in batches and
// waiting for each batch, and ends when the walk has reached the end and the last batch is
// read. While a filter waits for records it could not judge, the walk goes on over the
// records it hides. Rows drawn meanwhile queue their records themselves and are skipped here.
// After a break, a restarted worker ends at once.
void LoadingWorkers::Thread2_Execute()
{
    std::vector<PFontRec> walk = catalogue_.Matrix.items();
    if (walk_whole_catalogue_)
        for (const auto& fr : catalogue_.Matrix_Orig)
            if (fr && fr->idx_Showing < 0)
                walk.push_back(fr.get());
    auto broken = [this] { return loading_broken_.load(); };
    auto on_ui = [this](std::function<void()> f) { QMetaObject::invokeMethod(&Thread_Full_List_Update, std::move(f), Qt::QueuedConnection); };
    auto stop = [this] { return Thread_Full_List_Update.Terminated(); };
    size_t next = 0;
    while (!stop()) {
        on_ui([this, pos = int(F_Thread_cnt_Complete.load())] { emit progress_moved(pos); });
        int handed_out = 0;
        for (; next < walk.size() && handed_out < Thread_Full_List_Update_Cnt_Limit && !stop() && !broken(); ++next)
            if (walk[next] && claim(walk[next])) {
                Thread1.Execute(walk[next]);
                ++handed_out;
            }
        emit pass_done(handed_out);
        const bool walked = next >= walk.size() || broken();
        if (handed_out > 0 || !walked)
            Thread1.wait_until_work_done(stop);
        if (walked && !stop()) {
            on_ui([this] {
                emit progress_ended();
                catalogue_.reading_ended();
            });
            Thread_Full_List_Update.Terminate();
        }
    }
}

bool LoadingWorkers::claim(PFontRec fr)
{
    if (fr->FontLoaded || fr->Load_Error || fr->FontLoadQuery.exchange(true))
        return false;
    // Read meanwhile: a reader marks a record loaded before it stops being queued.
    if (fr->FontLoaded || fr->Load_Error) {
        fr->FontLoadQuery = false;
        return false;
    }
    return true;
}

void LoadingWorkers::Break_Loading_List()
{
    Thread_Full_List_Update.Terminate();
    stop_all();
    catalogue_.break_list_file_reads();
    catalogue_.break_folder_walks();
    catalogue_.set_Loading_List(false);
    catalogue_.clear_sources();
    F_Thread_cnt_Query = 0;
    F_Thread_cnt_Complete = catalogue_.Matrix.size() + kBrokenLoadingMargin;
    loading_broken_ = true;
    emit progress_ended();
    for (const auto& fr : catalogue_.Matrix_Orig)
        if (fr)
            fr->FontLoadQuery = false;
    catalogue_.Do_After_Adding_Files();
}
