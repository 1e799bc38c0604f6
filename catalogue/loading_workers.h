#pragma once
// The two pools that read the catalogue's fonts in the background: a per-font pool that reads
// one record per work item, and a full-list worker that walks the displayed records and hands
// them out in batches of ten, waiting for each batch. Rows being drawn queue their record at
// once, ahead of the batches.

#include "catalogue/catalogue.h"
#include "catalogue/zv_thread.h"

#include <atomic>
#include <functional>

struct LoadingHooks {
    // The width of the current sample text in this font, with the font loaded (worker thread).
    std::function<int32_t(TFontRec&)> measure_width;
    // Draws a displayed record's row again, and the list overlay (user-interface thread).
    std::function<void(PFontRec)> redraw_row;
    // The progress bar's position; hiding it with its hint and the break button.
    std::function<void(int position)> progress_position;
    std::function<void()> hide_progress;
    // After each pass of the full-list worker, the number of records it handed out.
    std::function<void(int handed_out)> pass_done;
};

class LoadingWorkers {
public:
    // Wires itself into the catalogue's hooks for stopping and starting the workers.
    explicit LoadingWorkers(Catalogue& catalogue);
    ~LoadingWorkers();
    LoadingWorkers(const LoadingWorkers&) = delete;
    LoadingWorkers& operator=(const LoadingWorkers&) = delete;

    TZVThread Thread1;                 // per-font pool
    TZVThread Thread_Full_List_Update; // at most one full-list worker
    std::atomic<uint64_t> F_Thread_cnt_Query { 0 };
    std::atomic<uint64_t> F_Thread_cnt_Complete { 0 };
    int Thread_Full_List_Update_Cnt_Limit = 10;
    LoadingHooks hooks;

    // A record that is neither read, failed nor queued is queued; `urgent` for rows being drawn.
    void queue_record(PFontRec fr, bool urgent);
    void start_full_list_worker();
    // Stops and waits for the full-list worker, then the per-font pool.
    void stop_all();
    void Break_Loading_List();
    bool Try_AddFontResource(PFontRec fr);
    void Try_RemoveFontResource(PFontRec fr);

private:
    void Thread1_Execute(PFontRec fr);
    void Thread1_Finish(PFontRec fr);
    void Thread2_Execute();
    // Marks a record that is neither read, failed nor queued as queued; false for any other.
    // The full-list worker and the user-interface thread may both try at once.
    static bool claim(PFontRec fr);

    Catalogue& catalogue_;
};
