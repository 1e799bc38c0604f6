#pragma once
// The shown font of the character map, made once per font shown: its Unicode ranges, its font
// at the table's cell height (remade only when the cell size changes) and the outline of the
// selected character at one pixel per font unit. A record that is not read, failed, or whose
// file cannot be loaded gives no font at all. User-interface thread only.

#include "glyphs/sized_font.h"
#include "outline/multi_curves.h"
#include "platform/font_handle.h"
#include "records/font_rec.h"

#include <memory>
#include <optional>
#include <vector>

class Catalogue;

// One character's outline at the font's em (one pixel per font unit), y down, the character
// cell's top-left at (0, 0).
struct GlyphOutline {
    int box_height = 0; // height of the font's box of all glyphs
    int ascent = 0;
    int advance = 0;    // of the character
    TArray_MultiCurves curves;
};

class CharMapFont {
public:
    // nullptr when the record's font is not usable.
    static std::unique_ptr<CharMapFont> open(TFontRec& fr, const Catalogue& catalogue);

    const std::vector<UnicodeRange>& ranges() const { return ranges_; }
    // The font with a cell `height` pixels high; nullptr when it cannot be made.
    SizedFont* at_cell_height(int height);
    // The character's outline; nullopt for a font without outline metrics or with an empty box.
    const std::optional<GlyphOutline>& outline(char16_t code);

private:
    CharMapFont(TFontRec& fr, const Catalogue& catalogue) : fr_(fr), catalogue_(catalogue) { }
    std::unique_ptr<FontHandle> create(int lfHeight) const;

    TFontRec& fr_;
    const Catalogue& catalogue_;
    std::vector<UnicodeRange> ranges_;
    std::unique_ptr<FontHandle> em_font_; // nullptr without outline metrics
    OUTLINETEXTMETRICW em_metrics_;
    std::shared_ptr<SizedFont> cell_font_;
    int cell_height_ = 0;
    std::optional<char16_t> outline_code_;
    std::optional<GlyphOutline> outline_;
};
