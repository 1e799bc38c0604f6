#pragma once
// What the font services report about a face, worked out once per loaded font.

#include "platform/logfont.h"
#include "platform/unicode_range.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

enum class OutlineKind { None, TrueType, Cff, Type1, Other };

struct FaceFacts {
    bool valid = false;
    OutlineKind outlines = OutlineKind::None;
    bool has_dsig = false;
    bool symbol_cmap = false;
    // The outlines carry hints of their own: TrueType instructions (a font program or a
    // control value program), or the stem hints every PostScript-flavoured font has.
    bool native_hinting = false;

    // Names as Windows reports them: name IDs 1, 2, 3 and 4 of the Windows platform.
    QString family_name, style_name, unique_name, full_name;

    uint16_t weight = 400;
    uint16_t fs_selection = 0;
    uint16_t fs_type = 0;
    std::array<uint8_t, 10> panose{};
    uint16_t units_per_em = 1000;
    std::array<int16_t, 4> bbox{}; // xMin, yMin, xMax, yMax in font units
    // Ascent and descent of the character cell in font units (usWinAscent / usWinDescent).
    int cell_ascent = 0;
    int cell_descent = 0;

    std::vector<UnicodeRange> ranges;
    uint32_t supported_chars = 0;

    LOGFONTW logfont;
};

// `metrics_file` is the .pfm/.afm of a Type 1 font, empty otherwise.
FaceFacts compute_face_facts(FT_Face face, std::span<const uint8_t> metrics_file);
