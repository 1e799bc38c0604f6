#pragma once
// The two pools that read the catalogue's fonts in the background: a per-font pool that reads
// one record per work item, and a full-list worker that walks the displayed records (and the
// hidden ones a filter waits for) and hands them out in batches of ten, waiting for each batch.
// Rows being drawn queue their record at once, ahead of the batches.

#include "catalogue/catalogue.h"
#include "catalogue/zv_thread.h"

#include <QObject>

#include <atomic>
#include <functional>

class LoadingWorkers : public QObject, public CatalogueWorkers {
    Q_OBJECT

public:
    // Registers with the catalogue, whose edits stop the workers.
    explicit LoadingWorkers(Catalogue& catalogue);
    ~LoadingWorkers() override;

    TZVThread Thread1;                 // per-font pool
    TZVThread Thread_Full_List_Update; // at most one full-list worker
    std::atomic<uint64_t> F_Thread_cnt_Query { 0 };
    std::atomic<uint64_t> F_Thread_cnt_Complete { 0 };
    int Thread_Full_List_Update_Cnt_Limit = 10;
    // The width of the current sample text in a font, with the font loaded; called on the
    // worker threads. The list view provides it; unset, widths stay unmeasured. Set it before
    // the workers run.
    std::function<int32_t(TFontRec&)> measure_width;

    // A record that is neither read, failed nor queued is queued; `urgent` for rows being drawn.
    void queue_record(PFontRec fr, bool urgent);
    void start_full_list_worker() override;
    // Stops and waits for the full-list worker, then the per-font pool.
    void stop_all() override;
    void stop_full_list_worker() override;
    bool full_list_worker_running() const override;
    void Break_Loading_List();

signals:
    // A worker is done with a displayed record: read, failed, or stopped before it was read
    // (user-interface thread).
    void record_read(PFontRec fr);
    // The progress bar's position; the end of the loading (user-interface thread).
    void progress_moved(int position);
    void progress_ended();
    // After each pass of the full-list worker, the number of records it handed out; sent on the
    // worker's own thread.
    void pass_done(int handed_out);

private:
    void Thread1_Execute(PFontRec fr);
    void Thread1_Finish(PFontRec fr);
    void Thread2_Execute();
    // Marks a record that is neither read, failed nor queued as queued; false for any other.
    // The full-list worker and the user-interface thread may both try at once.
    static bool claim(PFontRec fr);

    Catalogue& catalogue_;
    // Records whose reading a stop cut off: they may be queued again when the stop is over
    // (user-interface thread).
    std::vector<PFontRec> stopped_unread_;
    // The next full-list worker walks the records a filter hides too.
    std::atomic<bool> walk_whole_catalogue_ { false };
    // Broken off by the user: restarted workers end at once until the catalogue is emptied.
    std::atomic<bool> loading_broken_ { false };
};
