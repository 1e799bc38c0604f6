#pragma once
// The character sets of a face as the font enumeration reports them: one entry per script, in
// the enumeration's order, each with the Windows character-set number it was first reported
// under. A face states them in its OS/2 code-page ranges; a face without them (no OS/2 table,
// one older than version 1, or ranges all clear) is judged by its character map.

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class FontHandle;

struct CharSetEntry {
    QString script;
    uint8_t charset = 0;
    bool operator==(const CharSetEntry&) const = default;
};

struct CodePageRanges {
    uint32_t range1 = 0; // ulCodePageRange1: the Windows (ANSI) code pages, Mac, OEM, symbol
    uint32_t range2 = 0; // ulCodePageRange2: the DOS (OEM) code pages
};

// The code-page ranges of a raw OS/2 table; nullopt for a table before version 1, one too short
// to hold them, or one whose ranges are all clear.
std::optional<CodePageRanges> os2_code_page_ranges(QByteArrayView os2);

// The scripts the enumeration reports for these ranges, each once.
std::vector<CharSetEntry> char_sets_from_code_pages(const CodePageRanges& ranges);

// Without code-page ranges: a symbol character map is the symbol set alone; any other is
// Western plus every script whose letters it maps in full (`maps` answers for one character).
std::vector<CharSetEntry> char_sets_from_coverage(bool symbol_cmap, const std::function<bool(char16_t)>& maps);

// The character sets of the face `font` is bound to.
std::vector<CharSetEntry> GetAvailableCharSets(const FontHandle& font);
