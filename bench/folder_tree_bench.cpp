// Opening a folder of 5,000 subfolders in the folder tree, shown off-screen: the longest time
// the window's thread is held at once (the opening itself, then each round of events while the
// folder is read and its items are shown and drawn), over several openings of the same folder.
//
// Usage: folder_tree_bench [RUNS] [FOLDERS]   (defaults 7 5000). Prints the median and the
// largest of the runs' longest holds; exit status 1 when the median passes 50 ms.

#include "catalogue/ui/folder_tree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const int count = argc > 2 ? std::max(1, atoi(argv[2])) : 5000;

    QTemporaryDir dir;
    for (int i = 0; i < count; ++i)
        QDir(dir.path()).mkdir(QStringLiteral("folder %1").arg(i, 5, 10, QLatin1Char('0')));

    FolderTree tree;
    tree.resize(300, 800);
    tree.show();
    std::vector<double> holds;
    for (int r = 0; r < runs; ++r) {
        FolderTreeModel& m = tree.folders();
        bool arrived = false;
        tree.go_to(dir.path(), false, [&](bool) { arrived = true; });
        while (!arrived)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const QModelIndex drive = tree.currentIndex();
        tree.collapse(drive);
        m.forget_children(drive);
        QCoreApplication::processEvents();
        double longest = 0;
        QElapsedTimer t;
        t.start();
        tree.expand(drive);
        longest = std::max(longest, t.nsecsElapsed() / 1e6);
        QElapsedTimer waited;
        waited.start();
        while (m.rowCount(drive) < count) {
            if (waited.elapsed() > 30000) {
                std::fprintf(stderr, "the folder was not read within 30 s\n");
                return 2;
            }
            t.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            longest = std::max(longest, t.nsecsElapsed() / 1e6);
        }
        // The items drawn once they are there.
        t.restart();
        tree.viewport()->repaint();
        longest = std::max(longest, t.nsecsElapsed() / 1e6);
        holds.push_back(longest);
    }
    std::sort(holds.begin(), holds.end());
    const double median = holds[holds.size() / 2];
    std::printf("folder of %d subfolders, %d openings: longest hold of the window's thread median %.1f ms, max %.1f ms (limit 50 ms)\n",
                count, runs, median, holds.back());
    return median <= 50 ? 0 : 1;
}
