#pragma once
// The tags of fonts, stored beside them: a text file "LetternestInfo.ini" in every folder whose
// fonts carry tags, one section per font file ("[file name]", matched without regard to case;
// the first matching header wins) whose first "star=" line lists the tag numbers, e.g.
// star=1,4,17. Every other line is kept as it is by every writer.

#include "persist/tag_file_update.h"
#include "records/tags_switches.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

inline const QString kTagFileName = QStringLiteral("LetternestInfo.ini");

// The tags of one font file; all false when its folder has no tag file, the file no section
// for it, or the section no star line.
TTagsSwithes Load_TagsSwithes_of_File(const QString& Dir, const QString& FName);

// Replaces the stored tags of one font file by `values`, under the folder's lock. False without
// touching the file when the existing file cannot be read back exactly (unreadable, a second
// byte-order mark), the name cannot be a header (empty, or holds a line break) or the tag file
// is a symbolic link.
bool Save_TagsSwithes_of_File(const QString& Dir, const QString& FName, const TTagsSwithes& values);
// The same, telling why it failed.
TagFileWrite store_tags_of_file(const QString& Dir, const QString& FName, const TTagsSwithes& values);

// Writes `sss` as the tag file of folder `path`, or deletes the file when `sss` is empty.
// True for nullptr; false when writing failed or the tag file is a symbolic link. A failed
// write leaves the old file whole.
bool Save_LNInfo(const QStringList* sss, const QString& path);

bool Get_Tags_is_Set(const TTagsSwithes& tags);

// The items of a star value (the text after "star="): split at commas and spaces, an item
// may be enclosed in double quotes; empty items are dropped. Views into `value`.
QList<QStringView> star_items(QStringView value);
// The tag an item names: a decimal number 1..30 of digits only; 0 for anything else.
int star_item_tag(QStringView item);
// The tags a star value sets; only its first 777 characters are read.
TTagsSwithes parse_star_value(QStringView value);

// Tags of many fonts during one load: each folder's tag file is read and indexed once.
class TagFileCache {
public:
    TTagsSwithes tags_of(const QString& Dir, const QString& FName);

private:
    struct Section {
        quint32 offset; // of the case-folded name in `names`
        quint32 length;
        quint32 tags; // bit n for tag n
    };
    // Only sections that set a tag are kept, sorted by case-folded name.
    struct FolderIndex {
        QString names;
        std::vector<Section> sections;
    };
    static FolderIndex index_folder(const QString& tag_file);

    QHash<QString, FolderIndex> folders_;
};

// Shared by the writers.
QString tag_file_path(const QString& Dir);
// The lines of a tag file's bytes for rewriting; nullopt when they would not be written back
// byte for byte (a second byte-order mark).
std::optional<QStringList> tag_lines_from_bytes(QByteArrayView bytes);
// The tags of the section whose header is at `header`, as a reader finds them: a writer checks
// with it that what it wrote reads back.
TTagsSwithes section_tags(const QStringList& lines, qsizetype header);
// Whether "[" + FName + "]" can be a header line at all.
bool is_storable_name(const QString& FName);
// Index of the header of FName's section, or -1.
qsizetype find_section(const QStringList& lines, const QString& FName);
// One past the last line of the section whose header is at `header`.
qsizetype section_end(const QStringList& lines, qsizetype header);
bool is_star_line(QStringView line);
inline constexpr qsizetype kStarPrefixLength = 5;
