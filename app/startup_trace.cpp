/*
 * Times the start-up restore up to its first complete painting. process_start holds a
 * function-local steady-clock time that note_process_start resets, so the times count from main()
 * or else from the trace's construction. Signals keep read_ as the records whose read news has
 * arrived; once startup_step_ended arms the trace, each presented picture sets ready_ by checking
 * the visible rows, and the next paint of the list control writes one JSON line. After that,
 * written_ stops both the collecting and the writing.
 */
#include "app/startup_trace.h"

#include "app/app_core.h"
#include "app/startup.h"
#include "platform/file_names.h"

#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point& process_start()
{
    static Clock::time_point start = Clock::now();
    return start;
}

double ms_since_start(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(t - process_start()).count();
}

double ms_now()
{
    return ms_since_start(Clock::now());
}

// steady_clock is CLOCK_MONOTONIC here, so another process can set its own times against these.
qint64 monotonic_ns(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

} // namespace

void StartupTrace::note_process_start()
{
    process_start() = Clock::now();
}

std::unique_ptr<StartupTrace> StartupTrace::from_environment(AppCore& core, QWidget& list_control)
{
    const QString path = qEnvironmentVariable("LETTERNEST_TRACE_STARTUP");
    if (path.isEmpty())
        return nullptr;
    // Built with new, since the constructor is private and std::make_unique could not reach it.
    return std::unique_ptr<StartupTrace>(new StartupTrace(core, list_control, path));
}

StartupTrace::StartupTrace(AppCore& core, QWidget& list_control, QString path)
    : core_(core), list_control_(list_control), path_(std::move(path))
{
    // Where main() took no note (a test's window), the times count from here.
    process_start();
    connect(&core_.workers(), &LoadingWorkers::record_read, this, [this](PFontRec fr) {
        // Once the line is written, later reads are no longer collected.
        if (!written_)
            read_.insert(fr);
    });
    // A new record may take the address of a freed one.
    connect(&core_.catalogue(), &Catalogue::releasing_record, this, [this](PFontRec fr) { read_.erase(fr); });
    // Emptying the catalogue empties the set too, so no stale address can match.
    connect(&core_.catalogue(), &Catalogue::clearing, this, [this] { read_.clear(); });
    // Each new picture decides whether the next painting shows the rows read.
    connect(&core_.list().painter, &ListPainter::presented, this, [this] { ready_ = armed_ && !written_ && visible_rows_read(); });
    list_control_.installEventFilter(this);
}

void StartupTrace::shown()
{
    // Only the first showing counts.
    if (shown_ms_ < 0)
        shown_ms_ = ms_now();
}

void StartupTrace::startup_step_started()
{
    step_started_ms_ = ms_now();
}

void StartupTrace::startup_step_ended()
{
    step_ended_ms_ = ms_now();
    armed_ = true;
}

bool StartupTrace::visible_rows_read() const
{
    const ListView& list = core_.list();
    if (list.drawing_pending())
        return false; // a newer picture is on its way
    const ListGeometry& g = list.geometry;
    const auto& M = core_.catalogue().Matrix;
    if (M.empty() || g.List_Rec_H <= 0)
        return false;
    // Visible rows run from first to end - 1: a scroll of -250, rows 40 high and a control 400
    // high give first 6 and end (400 + 250 + 39) / 40 = 17, so rows 6 to 16, the last partly
    // shown.
    const int64_t first = std::max<int64_t>(0, -int64_t(g.List_Scroll_V) / g.List_Rec_H);
    const int64_t end = std::min<int64_t>(int64_t(M.size()), (int64_t(g.height) - g.List_Scroll_V + g.List_Rec_H - 1) / g.List_Rec_H);
    if (first >= end)
        return false;
    for (int64_t i = first; i < end; ++i) {
        const TFontRec& fr = *M[size_t(i)];
        // A row counts once its read news has come and the record is either loaded or failed.
        const bool drawn_read = read_.count(&fr) > 0 && (fr.FontLoaded || fr.Load_Error);
        // The drawing itself fails a record whose file has gone, without a worker.
        const bool drawn_missing = fr.Load_Error && !path_exists(record_file_path(fr));
        if (!drawn_read && !drawn_missing)
            return false;
    }
    return true;
}

bool StartupTrace::eventFilter(QObject* watched, QEvent* event)
{
    // Returns false so the paint still goes through; the line is written as it begins.
    if (watched == &list_control_ && event->type() == QEvent::Paint && ready_ && !written_)
        write();
    return false;
}

void StartupTrace::write()
{
    const Clock::time_point now = Clock::now();
    // Set first: written_ stops read_ from growing and the filter from writing again.
    written_ = true;
    ready_ = false;
    const ListGeometry& g = core_.list().geometry;
    const Catalogue& catalogue = core_.catalogue();
    const auto& M = catalogue.Matrix;
    // As the settings store the place: the row at the top, and how far it is scrolled out.
    const int64_t top = g.List_Rec_H > 0 ? -int64_t(g.List_Scroll_V) / g.List_Rec_H : 0;
    const bool shown = top >= 0 && top < int64_t(M.size());
    const int64_t end = std::min<int64_t>(int64_t(M.size()), (int64_t(g.height) - g.List_Scroll_V + g.List_Rec_H - 1) / g.List_Rec_H);
    int failed = 0;
    // Failed rows are counted only among the visible ones, the same range visible_rows_read
    // checks.
    for (int64_t i = std::max<int64_t>(top, 0); i < end; ++i)
        failed += M[size_t(i)]->Load_Error ? 1 : 0;
    QJsonArray selected;
    for (const PFontRec fr : M)
        if (fr->Sel)
            selected.append(stored_record_key(*fr));
    int64_t read = 0;
    // Read records are counted over Matrix_Orig, not over Matrix.
    for (const auto& fr : catalogue.Matrix_Orig)
        read += fr->FontLoaded ? 1 : 0;

    const QJsonObject line {
        { QStringLiteral("first_rows_ms"), ms_since_start(now) },
        { QStringLiteral("shown_ms"), shown_ms_ },
        { QStringLiteral("startup_step_ms"), step_started_ms_ },
        { QStringLiteral("startup_step_end_ms"), step_ended_ms_ },
        { QStringLiteral("main_monotonic_ns"), QString::number(monotonic_ns(process_start())) },
        { QStringLiteral("first_rows_monotonic_ns"), QString::number(monotonic_ns(now)) },
        { QStringLiteral("records"), qint64(M.size()) },
        { QStringLiteral("records_read"), qint64(read) },
        { QStringLiteral("visible_rows"), qint64(end - std::max<int64_t>(top, 0)) },
        { QStringLiteral("failed_rows"), failed },
        { QStringLiteral("selected_count"), catalogue.F_Sel_Cnt() },
        { QStringLiteral("selected"), selected },
        { QStringLiteral("top_row"), qint64(shown ? top : -1) },
        { QStringLiteral("top"), shown ? stored_record_key(*M[size_t(top)]) : QString() },
        { QStringLiteral("top_offset"), shown ? int(int64_t(g.List_Scroll_V) + top * g.List_Rec_H) : 0 },
    };
    QFile file(path_);
    // A file that cannot be opened loses the line without a report.
    if (file.open(QIODevice::Append)) {
        file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        file.close();
    }
    // The set is no longer needed once the line is out.
    read_.clear();
}
