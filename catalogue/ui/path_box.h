#pragma once
// The path box above the folder tree: it suggests folders of the file system as the user
// types, Enter asks to open the typed path, and a triple click selects the whole path. The
// suggestions are listed and sorted on a worker thread and reach the box when ready, so a
// folder of tens of thousands of subfolders never holds up the window.

#include <QLineEdit>
#include <QThreadPool>

#include <atomic>

class QStringListModel;

class PathBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PathBox(QWidget* parent = nullptr);

signals:
    void open_requested(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    // Asks the worker for the folders that `typed` may go on to.
    void look_up(const QString& typed);
    void show_suggestions(quint64 lookup, const QStringList& folders);

    // Presses counted toward a triple click: each within 500 ms of the one before.
    quint64 TripleClick_Time = 0;
    int TripleClick_Count = 0;
    QStringListModel* suggestions_ = nullptr;
    // Numbers the look-ups: the worker skips one that was overtaken before it began, and the
    // box drops the answers to all but the latest.
    std::atomic<quint64> lookups_ { 0 };
    QThreadPool pool_; // declared last: destroyed (and waited for) first
};
