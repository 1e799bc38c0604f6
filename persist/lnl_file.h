#pragma once
// Font list files (.lnl): a header line, an optional "#step:N" line, then one record of N lines
// per font (full path, font name or "*", search results, LOGFONT, resource name, names, style
// and type, Cyrillic flag, glyph count). Older lists have shorter records; what they lack is
// read from the font itself, by the catalogue's list loading: this file format opens no font.

#include "persist/tag_file.h"
#include "persist/text_lines.h"
#include "records/font_rec.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <span>

inline constexpr int kLnlRecordLines = 20;       // what Save_LNL writes
inline constexpr int kLnlOldRecordLines = 7;     // lists without a "#step:" line

// More fonts than any real collection holds. A list within the file size limit could name a
// hundred million one-letter paths, each of which would become a record; such a list is
// refused as a whole instead.
inline constexpr qsizetype kMaxListRecords = 5'000'000;

// A record as its list gives it, and what the list leaves to be read from the font file.
struct LnlRecord {
    std::unique_ptr<TFontRec> fr;
    QString path;                 // where the font is: resolved against the list's folder, and
                                  // found anew when the list was moved
    bool file_exists = false;     // false also for a record whose lines cannot be parsed
    bool description_from_font = false; // "*": the logical-font description and the font name
    bool cyrillic_from_font = false;
    bool glyphs_from_font = false;
};

// Reads a list file record by record, so the caller can show progress and stop early.
class LnlReader {
public:
    // `max_records`: a list with more records than this is not read (see too_many_records).
    explicit LnlReader(const QString& list_path, qsizetype max_records = kMaxListRecords);

    // The header is one we know, the record length is at least 1 and the records are not too many.
    bool valid() const { return valid_; }
    // The list holds more records than allowed: it is not valid and offers no record. Found
    // before any record is made; records that name nothing do not count.
    bool too_many_records() const { return too_many_records_; }
    qsizetype line_count() const { return lines_.size(); }
    // Index of the first line of the next record.
    qsizetype position() const { return lines_.position(); }
    int step() const { return step_; }
    // Lines are left for a record (which may still turn out to name nothing).
    bool has_next() const;

    // The next record (fr is nullptr when there is none), with its tags. A record whose font
    // is missing or whose lines cannot be parsed is still returned, with Load_Error set.
    // Records with neither a path nor a font name are passed over: they name nothing to show.
    // While passing over many of them, `keep_going` is asked now and then; when it says no,
    // fr is nullptr and has_next() may still be true.
    LnlRecord next(TagFileCache& tags, const std::function<bool()>& keep_going = {});

private:
    bool more_records_than(qsizetype limit) const;
    void take_record();
    bool names_nothing() const;
    QString field(int offset) const;
    QString relocated_path(const QString& path);
    bool is_file_at(const QString& path);
    LnlRecord read_record(TagFileCache& tags);
    // False when the record's lines cannot be parsed; what was read so far stays.
    bool read_fields(LnlRecord& r, bool path_as_stored) const;

    TextLineReader lines_;
    // The lines of the record just taken that the reader uses; the rest were passed over.
    std::array<QByteArrayView, kLnlRecordLines> record_ {};
    QString list_dir_; // resolved, with trailing '/'
    QString last_dir_; // the folder of the record read last, shared by the records of that folder
    // Folders looked up lately, the oldest replaced first.
    struct KnownFolder {
        QString path; // empty: not in use
        bool exists = false;
    };
    std::array<KnownFolder, 16> known_folders_ {};
    size_t next_known_folder_ = 0;
    bool valid_ = false;
    bool too_many_records_ = false;
    int step_ = kLnlOldRecordLines;
};

// What the user is told about a list refused for too_many_records, in the current language.
QString too_many_records_message(const QString& list_file);

struct LnlSaveResult {
    bool written = false;
    // Records left out because their path holds a line break: a list of lines cannot hold it,
    // and cutting it out would name another file.
    int left_out = 0;
    QString error; // why the list was not written

    explicit operator bool() const { return written; }
};

// What the user is told about records left out, in the current language.
QString left_out_message(int left_out);

// Writes the records of Matrix_Orig (only the selected ones with Sel_Only) as a version-5 list.
// With Append_to_List and an existing file, the records are added after its lines when it is a
// version-5 list of 20-line records; any other existing file is left unchanged,
// on_incompatible_append is told, and the result is true. False when the file cannot be read
// for appending or cannot be written.
LnlSaveResult Save_LNL(const QString& FName, std::span<const std::unique_ptr<TFontRec>> Matrix_Orig, bool Sel_Only,
              bool Append_to_List, const std::function<void(const QString& list_file)>& on_incompatible_append);
