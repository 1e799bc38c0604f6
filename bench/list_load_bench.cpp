// Opening a folder in the font list, as the main window does it: Fill_List_From_Folder on the
// user-interface thread, then the per-font pool and the full-list worker read the records while
// the event loop runs. Prints one JSON line:
//   records             records the folder gave
//   first_screen_ms     from the call until every row of the first screen was drawn again after
//                       its record was read (in its own face, or as failed)
//   all_read_ms         until every record is read or failed (null when some never were)
//   max_ui_stall_ms     the longest gap between the ticks of a 1 ms timer on the user-interface
//                       thread during the load, less the 1 ms
// and, to explain them:
//   fill_call_ms              how long the folder call itself held the user-interface thread
//   fill_call_cpu_ms          the CPU time the user-interface thread had during that call
//   full_list_worker_done_ms  when the full-list worker ended (it hides the progress bar)
//   last_read_ms              the finish step of the last record that was read
//   unread, first_unread      records never read, and the index of the first of them (-1: none)
//   first_screen_rows, timer_ticks, max_ui_stall_from_ms (where the longest gap began)
//   batch, measure_width      the full-list worker's batch size and whether the workers measure
//                             the sample text (both as the program has them unless changed below)
//   warm                      whether the folder was opened once before, untimed
// The load is the first drawing of rows in the process unless LN_LOAD_WARM=1, which opens the
// folder once before (a session that opened a folder before; the sized-font cache is emptied in
// between). LN_LOAD_TRACE=1 prints the user-interface thread's drawing steps to stderr. For
// finding where the time goes: LN_LOAD_BATCH=N hands out N records per batch instead of 10,
// LN_LOAD_NO_MEASURE=1 leaves the sample text unmeasured on the workers.
//
// Usage: list_load_bench FOLDER [TIMEOUT_SECONDS]     (QT_QPA_PLATFORM=offscreen without a display)

#include "bench/bench_app.h"
#include "app/app_core.h"
#include "persist/lang_pack.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 900;
// After the workers have gone idle, how long unread records are waited for before giving up.
constexpr qint64 kIdleGraceMs = 2000;

// CPU time of the calling thread: set against the wall time of a step, it shows how long the
// thread waited for a core.
qint64 thread_cpu_ns()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

QString json_ms(qint64 ns)
{
    return ns < 0 ? QStringLiteral("null") : QString::number(double(ns) / 1e6, 'f', 2);
}

class LoadProbe {
public:
    LoadProbe(const QString& folder, int timeout_s) : folder_(folder), timeout_ms_(qint64(timeout_s) * 1000)
    {
        view.painter.Set_Sizes_of_BMPs(kWidth, kHeight);
        view.painter.set_creating(false);
        view.text_settings_changed();
        // The list is on screen before the folder is opened, as when the window was shown.
        view.redraw();
        // What-if knobs for finding where the time goes; the defaults are the program's own.
        if (const int batch = qEnvironmentVariableIntValue("LN_LOAD_BATCH"); batch > 0)
            workers.Thread_Full_List_Update_Cnt_Limit = batch;
        if (qEnvironmentVariableIntValue("LN_LOAD_NO_MEASURE") != 0) {
            measured_ = false;
            workers.measure_width = nullptr;
        }

        // The rows are watched where they are drawn: the view draws a record's row again when
        // a worker is done with it (it listens first, so the row is drawn when this runs) and
        // the whole list when the catalogue says it changed. A row is drawn in its face only
        // when its record was read before the drawing began.
        QObject::connect(&workers, &LoadingWorkers::record_read, &tick_, [this](PFontRec fr) {
            const qint64 at = clock_.nsecsElapsed();
            if (started_ && is_done(*fr))
                last_read_ns_ = at;
            if (is_done(*fr) && row_visible(fr->idx_Showing)) {
                trace("row %d drawn in its face by %.2f ms", fr->idx_Showing, double(at) / 1e6);
                if (started_)
                    drawn_in_face_.insert(fr);
            }
            check();
        });
        QObject::connect(&catalogue, &Catalogue::list_changed, &tick_, [this] {
            std::vector<PFontRec> in_face;
            for (int64_t i = first_visible(); i < last_visible(); ++i)
                if (PFontRec fr = catalogue.Matrix[size_t(i)]; fr && is_done(*fr))
                    in_face.push_back(fr);
            trace("list of %zu rows to be drawn at %.2f ms", catalogue.Matrix.size(), double(clock_.nsecsElapsed()) / 1e6);
            if (started_)
                drawn_in_face_.insert(in_face.begin(), in_face.end());
            check();
        });
        // What the main window does: a long load lets window messages through.
        catalogue.set_process_messages_while_loading(true);
        QObject::connect(&workers, &LoadingWorkers::progress_ended, &tick_, [this] {
            if (started_ && full_list_done_ns_ < 0)
                full_list_done_ns_ = clock_.nsecsElapsed();
        });

        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(1);
        QObject::connect(&tick_, &QTimer::timeout, &tick_, [this] { on_tick(); });
    }

    // Opens the folder once, untimed, and waits for its reading: the drawing code has then run
    // as it has in a session that opened a folder before. The sized fonts are forgotten again,
    // so the timed load still makes every face it shows.
    void warm_up()
    {
        catalogue.Fill_List_From_Folder(folder_, true, false, false);
        QElapsedTimer waited;
        waited.start();
        while ((workers.Thread1.Count() > 0 || workers.Thread_Full_List_Update.Count() > 0) && waited.elapsed() < timeout_ms_)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        view.painter.renderer.fonts().clear();
        warm_ = true;
    }

    void start()
    {
        tick_.start();
        // Let the timer settle first, so the first gap measured is a real one; then the folder
        // is opened from a posted event, as the window's input opens it.
        QTimer::singleShot(20, &tick_, [this] {
            QMetaObject::invokeMethod(
                &tick_,
                [this] {
                    clock_.start();
                    last_tick_ns_ = 0;
                    started_ = true;
                    if (trace_) {
                        timespec mono {};
                        clock_gettime(CLOCK_MONOTONIC, &mono);
                        std::fprintf(stderr, "folder opened at CLOCK_MONOTONIC %lld.%09ld s\n", static_cast<long long>(mono.tv_sec), mono.tv_nsec);
                    }
                    const qint64 cpu0 = thread_cpu_ns();
                    catalogue.Fill_List_From_Folder(folder_, true, false, false);
                    fill_ns_ = clock_.nsecsElapsed();
                    fill_cpu_ns_ = thread_cpu_ns() - cpu0;
                    check();
                },
                Qt::QueuedConnection);
        });
    }

    int report() const
    {
        const size_t n = catalogue.Matrix_Orig.size();
        const std::string json = QStringLiteral(
            "{\"records\":%1,\"first_screen_ms\":%2,\"all_read_ms\":%3,\"max_ui_stall_ms\":%4,"
            "\"fill_call_ms\":%5,\"full_list_worker_done_ms\":%6,\"unread\":%7,\"first_screen_rows\":%8,"
            "\"timer_ticks\":%9,\"max_ui_stall_from_ms\":%10,\"last_read_ms\":%11,\"first_unread\":%12,"
            "\"batch\":%13,\"measure_width\":%14,\"fill_call_cpu_ms\":%15,\"warm\":%16}")
                                     .arg(n)
                                     .arg(json_ms(first_screen_ns_), json_ms(all_read_ns_),
                                         json_ms(std::max<qint64>(max_gap_ns_ - 1000000, 0)), json_ms(fill_ns_),
                                         json_ms(full_list_done_ns_))
                                     .arg(n - next_unread_)
                                     .arg(last_visible() - first_visible())
                                     .arg(ticks_)
                                     .arg(json_ms(max_gap_at_ns_), json_ms(last_read_ns_))
                                     .arg(next_unread_ < n ? qint64(next_unread_) : -1)
                                     .arg(workers.Thread_Full_List_Update_Cnt_Limit)
                                     .arg(measured_ ? QStringLiteral("true") : QStringLiteral("false"))
                                     .arg(json_ms(fill_cpu_ns_))
                                     .arg(warm_ ? QStringLiteral("true") : QStringLiteral("false"))
                                     .toStdString();
        std::printf("%s\n", json.c_str());
        return n > 0 && all_read_ns_ >= 0 && first_screen_ns_ >= 0 ? 0 : 1;
    }

    AppCore core;
    Catalogue& catalogue = core.catalogue();
    LoadingWorkers& workers = core.workers();
    ListView& view = core.list();

private:
    static bool is_done(const TFontRec& fr) { return fr.FontLoaded || fr.Load_Error; }

    // LN_LOAD_TRACE=1: the user-interface thread's steps, to stderr.
    template <typename... Args>
    void trace(const char* format, Args... args) const
    {
        if (trace_ && started_)
            std::fprintf(stderr, (std::string(format) + "\n").c_str(), args...);
    }

    int64_t first_visible() const { return std::max<int64_t>(0, -int64_t(view.geometry.List_Scroll_V) / view.geometry.List_Rec_H); }
    int64_t last_visible() const // exclusive
    {
        const int64_t h = view.geometry.List_Rec_H;
        const int64_t end = (int64_t(kHeight) - view.geometry.List_Scroll_V + h - 1) / h;
        return std::min<int64_t>(end, int64_t(catalogue.Matrix.size()));
    }
    bool row_visible(int32_t idx) const { return idx >= first_visible() && idx < last_visible(); }

    void on_tick()
    {
        if (!started_ || finished_)
            return;
        const qint64 now = clock_.nsecsElapsed();
        if (now - last_tick_ns_ > 10000000)
            trace("timer held back from %.2f ms for %.2f ms", double(last_tick_ns_) / 1e6, double(now - last_tick_ns_) / 1e6);
        if (now - last_tick_ns_ > max_gap_ns_) {
            max_gap_ns_ = now - last_tick_ns_;
            max_gap_at_ns_ = last_tick_ns_;
        }
        last_tick_ns_ = now;
        ++ticks_;
        check();
        if (finished_)
            return;
        const bool idle = workers.Thread1.Count() == 0 && workers.Thread_Full_List_Update.Count() == 0;
        if (fill_ns_ >= 0 && idle) {
            if (idle_since_ns_ < 0)
                idle_since_ns_ = now;
            if (now - idle_since_ns_ > kIdleGraceMs * 1000000)
                finish(); // some records are never read without being drawn
        } else {
            idle_since_ns_ = -1;
        }
        if (now > timeout_ms_ * 1000000)
            finish();
    }

    void check()
    {
        if (!started_ || finished_)
            return;
        const qint64 now = clock_.nsecsElapsed();
        if (first_screen_ns_ < 0 && !catalogue.Matrix.empty()) {
            bool all = true;
            for (int64_t i = first_visible(); i < last_visible() && all; ++i)
                all = drawn_in_face_.count(catalogue.Matrix[size_t(i)]) > 0;
            if (all)
                first_screen_ns_ = now;
        }
        const auto& orig = catalogue.Matrix_Orig;
        while (next_unread_ < orig.size() && is_done(*orig[next_unread_]))
            ++next_unread_;
        if (all_read_ns_ < 0 && next_unread_ == orig.size() && !orig.empty())
            all_read_ns_ = now;
        if (first_screen_ns_ >= 0 && all_read_ns_ >= 0)
            finish();
    }

    void finish()
    {
        if (finished_)
            return;
        finished_ = true;
        tick_.stop();
        QCoreApplication::quit();
    }

    QString folder_;
    qint64 timeout_ms_;
    bool trace_ = qEnvironmentVariableIntValue("LN_LOAD_TRACE") != 0;
    bool measured_ = true;
    bool warm_ = false;
    QTimer tick_;
    QElapsedTimer clock_;
    bool started_ = false;
    bool finished_ = false;
    qint64 last_tick_ns_ = 0;
    qint64 max_gap_ns_ = 0;
    qint64 max_gap_at_ns_ = 0;
    qint64 ticks_ = 0;
    qint64 fill_ns_ = -1;
    qint64 fill_cpu_ns_ = -1;
    qint64 first_screen_ns_ = -1;
    qint64 all_read_ns_ = -1;
    qint64 full_list_done_ns_ = -1;
    qint64 last_read_ns_ = -1;
    qint64 idle_since_ns_ = -1;
    size_t next_unread_ = 0;
    std::unordered_set<PFontRec> drawn_in_face_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: list_load_bench FOLDER [TIMEOUT_SECONDS]\n");
        return 2;
    }
    const QString folder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int timeout_s = argc == 3 ? std::atoi(argv[2]) : 300;
    if (!QFileInfo(folder).isDir() || timeout_s <= 0) {
        std::fprintf(stderr, "list_load_bench: %s is no folder, or the timeout is not a positive number\n", argv[1]);
        return 2;
    }
    const auto app = start_bench_app(argv);

    LoadProbe probe(folder, timeout_s);
    if (qEnvironmentVariableIntValue("LN_LOAD_WARM") != 0)
        probe.warm_up();
    probe.start();
    QCoreApplication::exec();
    return probe.report();
}
