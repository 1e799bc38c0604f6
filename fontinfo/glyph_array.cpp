#include "fontinfo/glyph_array.h"

void Fill_Glyph_Array(GlyphArray& a, bool has_font, const std::optional<std::vector<UnicodeRange>>& ranges)
{
    a.A_Glyphs.clear();
    if (!has_font) {
        a.Curr_Char_Code = kDefaultCharCode;
        a.Curr_Char_idx = -1;
        return;
    }
    std::optional<int64_t> found;
    if (ranges) {
        size_t total = 0;
        for (const UnicodeRange& r : *ranges)
            total += r.count;
        a.A_Glyphs.reserve(total);
        for (const UnicodeRange& r : *ranges) {
            for (uint32_t k = 0; k < r.count; ++k) {
                const uint32_t code = uint32_t(r.first) + k;
                if (code > 0xFFFF)
                    break; // a range past the BMP is not a character this table can show
                if (!found && code == a.Curr_Char_Code)
                    found = int64_t(a.A_Glyphs.size());
                a.A_Glyphs.push_back(uint16_t(code));
            }
        }
    }
    // The selected character keeps its place only where the new font has it: the old position
    // would point at another character of the new array.
    if (found) {
        a.Curr_Char_idx = *found;
    } else {
        a.Curr_Char_Code = kDefaultCharCode;
        a.Curr_Char_idx = 0;
    }
}
