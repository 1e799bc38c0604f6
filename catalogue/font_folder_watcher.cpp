#include "catalogue/font_folder_watcher.h"

#include <QDir>
#include <QFileInfo>

namespace {

// How long the folder must stay quiet after a change before the change is told.
constexpr int kSettleMs = 500;

} // namespace

FontFolderWatcher::FontFolderWatcher(QObject* parent) : QObject(parent)
{
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &FontFolderWatcher::fonts_changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FontFolderWatcher::folder_changed);
}

void FontFolderWatcher::watch(const QString& folder)
{
    folder_ = folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    follow_folder();
}

QString FontFolderWatcher::watched_path() const
{
    const QStringList watched = watcher_.directories();
    return watched.isEmpty() ? QString() : watched.front();
}

// Moves the watch to the font folder, or to its nearest existing parent while it is missing.
void FontFolderWatcher::follow_folder()
{
    QString target = folder_;
    while (!target.isEmpty() && !QFileInfo(target).isDir()) {
        const QString parent = QFileInfo(target).path();
        target = parent == target ? QString() : parent;
    }
    if (watched_path() == target)
        return;
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    if (!target.isEmpty())
        watcher_.addPath(target);
}

void FontFolderWatcher::folder_changed(const QString& path)
{
    follow_folder();
    // A parent changes for many reasons: only changes of the font folder itself (its files, or
    // the folder going away) and the folder appearing count, each starting the wait again.
    if (path == folder_ || watched_path() == folder_)
        settle_.start();
}
