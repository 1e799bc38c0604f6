#pragma once
// Watches the folder fonts are installed into and tells when its content has changed and
// settled. A copy shows up when its file is created, before it is written, so the news waits
// until the folder has been quiet for a moment. A folder that does not exist yet is waited for:
// its nearest existing parent is watched until it appears.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class FontFolderWatcher : public QObject {
    Q_OBJECT

public:
    explicit FontFolderWatcher(QObject* parent = nullptr);

    // Starts watching `folder` (and stops watching whatever was watched before).
    void watch(const QString& folder);
    // The folder being watched: the font folder, or its nearest existing parent while it is
    // missing; empty when nothing is watched.
    QString watched_path() const;

signals:
    // Fonts may have been added to or removed from the folder.
    void fonts_changed();

private:
    void follow_folder();
    void folder_changed(const QString& path);

    QString folder_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};
