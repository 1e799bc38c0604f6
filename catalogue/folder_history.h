#pragma once
// The folders opened last, most recent first, each once (compared without regard to case), each
// remembering whether it was opened with its subfolders, so that reopening it from the history
// menu loads the same fonts again.

#include "records/source_list.h"

#include <QString>
#include <QStringList>

// The folders the history remembers.
inline constexpr qsizetype kPathHistoryLength = 10;

class FolderHistory {
public:
    // Puts `folder` at the top, taking it out of its earlier place; the oldest beyond the
    // history's length go.
    void add(const QString& folder, bool with_subfolders);
    void remove(const QString& folder);
    void clear();
    // The history as stored: `folders` most recent first (empty and repeated ones left out, only
    // the first kPathHistoryLength kept), and which of them were opened with their subfolders.
    // A history stored before the mark existed has none.
    void assign(const QStringList& folders, const QStringList& with_subfolders);

    bool with_subfolders(const QString& folder) const { return with_subfolders_.contains(folder); }
    // The folders opened with their subfolders, in the history's order.
    QStringList items_with_subfolders() const;

    const QStringList& items() const { return folders_.items(); }
    bool contains(const QString& folder) const { return folders_.contains(folder); }
    bool isEmpty() const { return folders_.isEmpty(); }
    qsizetype size() const { return folders_.size(); }
    const QString& operator[](qsizetype i) const { return folders_[i]; }

private:
    void drop_marks_of_gone();

    SourceList folders_;
    SourceList with_subfolders_;
};
