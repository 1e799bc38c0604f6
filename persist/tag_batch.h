#pragma once
// Setting or clearing one tag on many fonts, possibly in many folders, visited in display
// order: one folder's tag file is held in memory at a time and written when the next font is
// in another folder, and by finish() at the end.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TagBatchUpdate {
public:
    explicit TagBatchUpdate(int T);

    // Sets (has_tag) or clears the tag on one font file of folder Dir.
    void apply(const QString& Dir, const QString& FName, bool has_tag);
    // Writes the file still held; false when any write of the batch failed, or a font's change
    // could not be made (its folder's tag file unreadable or not UTF-8, an unstorable name).
    // Must be called once the last font is applied.
    bool finish();

    // After finish(): the fonts whose change did not reach their tag file, as positions in the
    // order apply() was called (from 0), ascending; and the folders whose tag file could not be
    // read for rewriting or written, each once. A caller that keeps the tags of its fonts in
    // memory too leaves these fonts as they were, so memory and files stay the same.
    const std::vector<qsizetype>& unstored() const { return unstored_; }
    const QStringList& unwritten_folders() const { return unwritten_folders_; }

private:
    void fail_held();
    void write_held();
    void add_tag(QStringList& lines, qsizetype header) const;
    void remove_tag(QStringList& lines, qsizetype header) const;

    int tag_;
    QString tag_text_;
    bool holding_ = false;
    QString folder_;
    // nullopt while the held folder's file cannot be rewritten safely: its fonts are skipped.
    std::optional<QStringList> lines_;
    bool failed_ = false;
    qsizetype applied_ = 0;
    std::vector<qsizetype> held_fonts_; // fonts changed in the held file, not yet written
    std::vector<qsizetype> unstored_;
    QStringList unwritten_folders_;
};
