#pragma once
// Setting or clearing one tag on many fonts, possibly in many folders, visited in display
// order: the changes of one folder are gathered and made on its tag file in one go when the
// next font is in another folder, and by finish() at the end. The file is read, changed and
// written while the folder's lock is held, so other writers' changes stay.

#include "persist/tag_file_update.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class TagBatchUpdate {
public:
    explicit TagBatchUpdate(int T);

    // Sets (has_tag) or clears the tag on one font file of folder Dir.
    void apply(const QString& Dir, const QString& FName, bool has_tag);
    // Writes the changes still held; false when any write of the batch failed, or a font's
    // change could not be made (its folder's tag file unreadable or not UTF-8, an unstorable
    // name, a tag that would not read back). Must be called once the last font is applied.
    bool finish();

    // After finish(): the fonts whose change did not reach their tag file, as positions in the
    // order apply() was called (from 0), ascending; and the folders whose tag file could not be
    // read for rewriting or written, each once, with the reason. A caller that keeps the tags
    // of its fonts in memory too leaves these fonts as they were, so memory and files stay
    // the same.
    const std::vector<qsizetype>& unstored() const { return unstored_; }
    const QList<TagFolderProblem>& unwritten_folders() const { return unwritten_folders_; }

private:
    struct Change {
        QString FName;
        bool has_tag;
        qsizetype position;
    };
    void write_held();
    // Makes the held changes on the lines of the folder's file; the positions of those that
    // would not read back go to `unread`.
    void change_lines(QStringList& lines, std::vector<qsizetype>& unread) const;
    void add_tag(QStringList& lines, qsizetype header) const;
    void remove_tag(QStringList& lines, qsizetype header) const;

    int tag_;
    QString tag_text_;
    QString folder_;
    std::vector<Change> held_; // the changes of folder_, not yet written
    bool failed_ = false;
    qsizetype applied_ = 0;
    std::vector<qsizetype> unstored_;
    QList<TagFolderProblem> unwritten_folders_;
};
