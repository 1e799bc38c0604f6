#pragma once
// The characters the character map lists: every BMP character the font maps, range by range,
// and which of them is selected.

#include "platform/unicode_range.h"

#include <cstdint>
#include <optional>
#include <vector>

// The character selected when nothing else can be: the space.
inline constexpr uint32_t kDefaultCharCode = 32;

struct GlyphArray {
    std::vector<uint16_t> A_Glyphs; // in the order of the font's ranges
    int64_t Curr_Char_idx = -1;     // position of the selected character; -1 without a font
    uint32_t Curr_Char_Code = kDefaultCharCode;
};

// Rebuilds `a` for a newly shown font. `ranges` is what the font answers for its Unicode
// ranges, nullopt for an unusable font (not read, failed, or its file cannot be loaded);
// `has_font` is false without any font. The selected character stays selected when the new font
// has it, at its place in the new array; otherwise the first entry and the space are selected.
void Fill_Glyph_Array(GlyphArray& a, bool has_font, const std::optional<std::vector<UnicodeRange>>& ranges);
