#pragma once
// LETTERNEST_TRACE_STARTUP=FILE: when the list control first paints the list of the start-up
// load with every visible row drawn from its read record (in its own face, or as failed), one
// JSON line is appended to FILE: the milliseconds since main() began, the steps before, and
// where the list stands (selection, top row). bench/startup_restore.sh times start-up with it.
// Without the variable nothing is made and nothing is watched.

#include <QObject>

#include <chrono>
#include <memory>
#include <unordered_set>

class AppCore;
class QWidget;
struct TFontRec;

class StartupTrace : public QObject {
public:
    // First thing in main(): the times are counted from here.
    static void note_process_start();
    // Null unless the variable names a file.
    static std::unique_ptr<StartupTrace> from_environment(AppCore& core, QWidget& list_control);

    // The main window was shown for the first time.
    void shown();
    // The start-up step (the first load and the restored place) begins, and has ended: from
    // then on the list shows what the start-up load gave.
    void startup_step_started();
    void startup_step_ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StartupTrace(AppCore& core, QWidget& list_control, QString path);
    // The picture just composed shows every visible row from its read record.
    bool visible_rows_read() const;
    void write();

    AppCore& core_;
    QWidget& list_control_;
    QString path_;
    // Records whose "read" news has reached this thread: the view, listening before us, has
    // drawn their rows again by then, so their rows are drawn from the read record.
    std::unordered_set<const TFontRec*> read_;
    bool armed_ = false;
    bool ready_ = false;
    bool written_ = false;
    double shown_ms_ = -1;
    double step_started_ms_ = -1;
    double step_ended_ms_ = -1;
};
