#pragma once
// A font created from a logical-font description and ready for queries: the counterpart of a
// font selected into its own device context. A handle is bound to one face: the loaded font
// resource it was created for, or for a name-only font the installed face fontconfig picks,
// so two files with one family name never stand in for each other.
//
// A handle belongs to the thread that created it; every thread creates its own.

#include "platform/logfont.h"
#include "platform/text_mode.h"
#include "platform/unicode_range.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class LoadedFont;

struct FontBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The outline metrics callers read (names, style bits, embedding flags, PANOSE, em, box).
struct OUTLINETEXTMETRICW {
    QString otmpFamilyName; // name ID 1
    QString otmpStyleName;  // name ID 2
    QString otmpFaceName;   // name ID 4, the full name
    QString otmpFullName;   // name ID 3, the unique identifier, as Windows reports it
    uint32_t otmfsSelection = 0;
    uint32_t otmfsType = 0;
    std::array<uint8_t, 10> otmPanoseNumber{};
    uint32_t otmEMSquare = 0;
    FontBox otmrcFontBox; // font units
    int otmAscent = 0;    // pixels at the handle's size
    int tmHeight = 0;     // cell height, pixels
    int tmAscent = 0;
};

struct GLYPHSET {
    uint32_t cGlyphsSupported = 0;
    std::vector<UnicodeRange> ranges;
};

// Font-type bits and flags as the font enumeration reports them for one face.
constexpr uint32_t RASTER_FONTTYPE = 0x0001;
constexpr uint32_t DEVICE_FONTTYPE = 0x0002;
constexpr uint32_t TRUETYPE_FONTTYPE = 0x0004;
constexpr uint32_t NTM_PS_OPENTYPE = 0x00020000;
constexpr uint32_t NTM_TT_OPENTYPE = 0x00040000;

struct FontTypeBits {
    uint32_t font_type = 0;
    uint32_t ntm_flags = 0;
};

// Point types of a captured path.
constexpr uint8_t PT_CLOSEFIGURE = 0x01;
constexpr uint8_t PT_LINETO = 0x02;
constexpr uint8_t PT_BEZIERTO = 0x04;
constexpr uint8_t PT_MOVETO = 0x06;

// A captured path starts with the four corners of the character's background box; the
// glyph's own contours follow.
constexpr size_t kBackgroundBoxPoints = 4;

struct TextPath {
    std::vector<QPoint> points;
    std::vector<uint8_t> types;
};

constexpr uint16_t MISSING_GLYPH = 0xFFFF;

// A glyph as text output puts it on the screen: coverage 0..255 per pixel, row by row, and
// where the picture's top-left pixel lies from the character cell's top-left (y down).
struct GlyphCoverage {
    int left = 0, top = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> alpha; // width * height bytes
};

constexpr uint32_t table_tag(const char (&s)[5])
{
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 | uint8_t(s[3]);
}

class FontHandle {
public:
    ~FontHandle();
    FontHandle(const FontHandle&) = delete;
    FontHandle& operator=(const FontHandle&) = delete;

    // nullopt for a font without outlines (bitmap-only).
    std::optional<OUTLINETEXTMETRICW> GetOutlineTextMetricsW() const;
    // The BMP characters the font maps, as ranges in increasing order; nullopt without a cmap.
    std::optional<GLYPHSET> GetFontUnicodeRanges() const;
    // One glyph index per UTF-16 unit; MISSING_GLYPH for a character the font lacks.
    std::vector<uint16_t> GetGlyphIndicesW(std::u16string_view text) const;
    // The same for bytes of the system ANSI code page (a symbol font takes them as its own codes).
    std::vector<uint16_t> GetGlyphIndicesA(QByteArrayView text) const;
    // The raw sfnt table; nullopt where the font has none (the -1 of the Windows call).
    std::optional<QByteArray> GetFontData(uint32_t tag) const;
    // Sum of the hinted advances at the handle's size, each in whole pixels; height = cell height.
    QSize GetTextExtentPoint32W(std::u16string_view text) const;
    QSize GetTextExtentPoint32A(QByteArrayView text) const;
    // The faces the enumeration reports for this handle's description.
    std::vector<FontTypeBits> EnumFontFamiliesExW() const;

    // The path of one UTF-16 unit drawn with its cell's top-left at (x, y): first the four
    // corners of the background box, then the glyph's contours as move, line and cubic Bézier
    // points (quadratic curves raised exactly to cubics), each contour's last point carrying
    // PT_CLOSEFIGURE. Integer device pixels, y down.
    TextPath capture_path(char16_t unit, int x, int y) const;
    // The same for a glyph index already looked up (MISSING_GLYPH draws the font's .notdef).
    TextPath capture_glyph_path(uint16_t glyph, int x, int y) const;
    // The glyph rasterised as the system draws text: grayscale anti-aliased and hinted, by the
    // font's own hints where it has them and by light auto-hinting (vertical only) where it
    // does not. Empty for a glyph without ink or one that cannot be loaded.
    GlyphCoverage render_glyph(uint16_t glyph) const;
    // A glyph's hinted advance in whole pixels at the handle's size.
    int glyph_advance(uint16_t glyph) const { return advance(glyph); }
    // The glyph a single character of the byte text modes reaches: the byte through the
    // system ANSI code page (or as the symbol font's own code).
    uint16_t glyph_index_ansi(char byte) const;
    // The glyph one UTF-16 unit of a text shows in a text mode ('?' for a character the ANSI
    // code page lacks, as Windows converts it).
    uint16_t glyph_in_text_mode(char16_t unit, TextMode mode) const;

    // The face maps its characters through a symbol (3,0) character map.
    bool symbol_cmap() const;

    int cell_height() const { return cell_height_; }
    int ascent() const { return ascent_; }
    uint32_t pixel_em() const { return ppem_; }

private:
    friend std::unique_ptr<FontHandle> CreateFontIndirectW(const LOGFONTW&, const QString&);
    FontHandle(std::shared_ptr<const LoadedFont> font, const LOGFONTW& lf);

    uint16_t glyph_index(char16_t c) const;
    int advance(uint16_t glyph) const;

    std::shared_ptr<const LoadedFont> font_;
    LOGFONTW lf_;
    uint32_t ppem_ = 12;
    int cell_height_ = 12;
    int ascent_ = 0;
};

// Creates a font bound to the loaded resource `resource_name` (it must be loaded through the
// font registry), or, when `resource_name` is empty, to the installed face fontconfig matches
// for lf.lfFaceName. lfHeight > 0 is the cell height in pixels, < 0 the em height, 0 means 12.
// nullptr when the resource is not loaded or no face matches.
std::unique_ptr<FontHandle> CreateFontIndirectW(const LOGFONTW& lf, const QString& resource_name);
