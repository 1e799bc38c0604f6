#pragma once
// The orders the catalogue can be sorted in. Each record gets a key string of several parts,
// and the keys are compared with only the ASCII letters folded (to upper case) and every other
// character by its UTF-16 code: so "a.ttf" in folder Z comes before "b.ttf" in folder A under
// "File name", and the order does not change with the machine's language. The parts are
// compared in turn (a part that is the start of another comes first).

#include "records/font_rec.h"

#include <QString>

#include <optional>

// The numbers are the sort menu items' tags.
enum class SortKey {
    FileName = 1,   // file name, folder
    Directory,      // folder, file name
    Extension,      // extension with its dot, folder, file name
    FontName,       // font name, folder, file name
    GlyphseekMatch, // the match as 8 hexadecimal digits, then as font name
    Cyrillic,       // "-1" without Cyrillic, "0" with it (so those without come first), then as font name
    Width,          // the current text width as 8 hexadecimal digits, "FFFFFFFF" when unmeasured, then as font name
    Date,           // the file's time stamp, newest first, then as font name (descending too)
};

// SortBy 1..8 as a key; nullopt for any other number.
std::optional<SortKey> sort_key_of(int SortBy);

// The time stamp part of a "Date" key: "yyyy MM dd hh mm ss zzz" in UTC, or the zero stamp
// "0000 00 00 00 00 00 000" when the file is not found (nullopt).
QString date_stamp(std::optional<qint64> modified_ns);

// A record's key string, its parts joined by U+0001; `stamp` is the record's date_stamp, used
// by SortKey::Date only.
QString sort_key(const TFontRec& fr, SortKey key, const QString& stamp = {});

// The key as it is compared: ASCII letters upper-cased in place.
void fold_sort_key(QString& key);
