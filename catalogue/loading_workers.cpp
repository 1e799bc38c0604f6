#include "catalogue/loading_workers.h"

#include "catalogue/record_reading.h"

#include <QMetaObject>

namespace {

// Breaking the loading sets the count of finished reads this far above the number of displayed
// records. A full-list worker ends as soon as that count is above the number of records it
// walks (`broken` in Thread2_Execute), so the restart that ends the break, and every restart a
// catalogue edit makes later, ends at once; clearing the list sets the count back to 0 and the
// loading runs again. The margin keeps the count above the displayed records when an edit
// shows more of them than at the break (a filter removed, records added), by up to this many.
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
    // An emptied catalogue starts the counters again from 0.
    connect(&catalogue_, &Catalogue::records_cleared, this, [this] {
        F_Thread_cnt_Query = 0;
        F_Thread_cnt_Complete = 0;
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
    Thread_Full_List_Update.Execute(nullptr);
}

void LoadingWorkers::stop_all()
{
    stop_full_list_worker();
    Thread_Terminate_And_Wait_For_All(Thread1);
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
    if (fr->idx_Showing != -1)
        emit record_read(fr);
}

// Runs on the full-list worker's thread. The displayed list does not change meanwhile: the
// catalogue's edits stop this worker first.
//
// The worker walks the displayed records once, handing out the unread ones in batches and
// waiting for each batch, and ends when the walk has reached the end and the last batch is
// read. Rows drawn meanwhile queue their records themselves and are skipped here. A count of
// finished reads above the number of displayed records (what breaking the loading leaves)
// ends a restarted worker at once.
void LoadingWorkers::Thread2_Execute()
{
    const std::vector<PFontRec>& shown = catalogue_.Matrix;
    const uint64_t n = shown.size();
    auto broken = [&] { return F_Thread_cnt_Complete > n; };
    auto on_ui = [this](std::function<void()> f) { QMetaObject::invokeMethod(&Thread_Full_List_Update, std::move(f), Qt::QueuedConnection); };
    auto stop = [this] { return Thread_Full_List_Update.Terminated(); };
    size_t next = 0;
    while (!stop()) {
        on_ui([this, pos = int(F_Thread_cnt_Complete.load())] { emit progress_moved(pos); });
        int handed_out = 0;
        for (; next < shown.size() && handed_out < Thread_Full_List_Update_Cnt_Limit && !stop() && !broken(); ++next)
            if (shown[next] && claim(shown[next])) {
                Thread1.Execute(shown[next]);
                ++handed_out;
            }
        emit pass_done(handed_out);
        const bool walked = next >= shown.size() || broken();
        if (handed_out > 0 || !walked)
            Thread1.wait_until_work_done(stop);
        if (walked && !stop()) {
            on_ui([this] { emit progress_ended(); });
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
    emit progress_ended();
    for (const auto& fr : catalogue_.Matrix_Orig)
        if (fr)
            fr->FontLoadQuery = false;
    catalogue_.Do_After_Adding_Files();
}
