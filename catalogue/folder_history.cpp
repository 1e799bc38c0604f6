/*
 * Keeps the recent folders, newest first and at most kPathHistoryLength, plus a list of those
 * opened with subfolders; each change keeps marks only on listed folders.
 */
#include "catalogue/folder_history.h"

void FolderHistory::add(const QString& folder, bool with_subfolders)
{
    // Removing first moves a repeat to the front without a duplicate and clears its old mark, so
    // re-adding without subfolders unmarks it.
    remove(folder);
    folders_.insert_front(folder);
    if (with_subfolders)
        with_subfolders_.append(folder);
    folders_.truncate(kPathHistoryLength);
    // Truncation may drop the oldest folder, whose mark goes too.
    drop_marks_of_gone();
}

void FolderHistory::remove(const QString& folder)
{
    folders_.remove(folder);
    with_subfolders_.remove(folder);
}

void FolderHistory::clear()
{
    folders_.clear();
    with_subfolders_.clear();
}

void FolderHistory::assign(const QStringList& folders, const QStringList& with_subfolders)
{
    clear();
    // Empty and repeated names are skipped.
    for (const QString& f : folders)
        if (!f.isEmpty() && !folders_.contains(f))
            folders_.append(f);
    folders_.truncate(kPathHistoryLength);
    for (const QString& f : with_subfolders)
        if (folders_.contains(f) && !with_subfolders_.contains(f))
            with_subfolders_.append(f);
}

QStringList FolderHistory::items_with_subfolders() const
{
    QStringList marked;
    for (const QString& f : folders_.items())
        if (with_subfolders_.contains(f))
            marked.append(f);
    return marked;
}

void FolderHistory::drop_marks_of_gone()
{
    const QStringList marked = with_subfolders_.items();
    for (const QString& f : marked)
        if (!folders_.contains(f))
            with_subfolders_.remove(f);
}
