/*
 * Answers Windows-style font calls for a face loaded through FreeType. The constructor turns the
 * LOGFONT height into a pixel size (ppem_), a cell height and an ascent, and every later
 * measurement, path and bitmap uses these three. Names, flags, ranges and metrics in font units
 * come from the face's FaceFacts. Calls that need FreeType take the calling thread's face from
 * thread_face and set its pixel size first; when either step fails they answer with a zero, an
 * empty result or nullopt.
 */
#include "platform/font_handle.h"

#include "platform/ansi_codepage.h"
#include "platform/font_registry.h"
#include "platform/installed_fonts.h"
#include "platform/loaded_font.h"

#include FT_ADVANCES_H
#include FT_BITMAP_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace {

// Division rounded half up for a non-negative numerator: 7 / 2 gives (14 + 2) / 4 = 4. A zero or
// negative denominator gives 0.
int round_div(int64_t num, int64_t den)
{
    return den > 0 ? int((2 * num + den) / (2 * den)) : 0;
}

// The enumeration's view of a face: what Windows reports for each kind of font file.
FontTypeBits type_bits(const FaceFacts& f)
{
    switch (f.outlines) {
    case OutlineKind::Cff:
        return { TRUETYPE_FONTTYPE, NTM_PS_OPENTYPE };
    case OutlineKind::TrueType:
        return { TRUETYPE_FONTTYPE, f.has_dsig ? NTM_TT_OPENTYPE : 0u };
    case OutlineKind::Type1:
        return { DEVICE_FONTTYPE, 0 };
    case OutlineKind::None:
        return { RASTER_FONTTYPE, 0 };
    case OutlineKind::Other:
        break;
    }
    // Other outlines get no bits at all, and EnumFontFamiliesExW then lists nothing.
    return {};
}

// Collects a glyph outline as device points. FreeType gives y up in 26.6 pixels relative to the
// pen on the baseline; the path wants integer pixels, y down, from the cell's top-left.
struct PathSink {
    TextPath& path;
    double origin_x;
    double baseline_y;
    FT_Vector current {};
    size_t figure_start = 0;

    QPoint map(double fx, double fy) const
    {
        // Coordinates are 26.6 fixed point, so 640 is 10 pixels; y is subtracted because
        // FreeType's y grows upwards.
        return { int(std::lround(origin_x + fx / 64.0)), int(std::lround(baseline_y - fy / 64.0)) };
    }
    void add(double fx, double fy, uint8_t type)
    {
        path.points.push_back(map(fx, fy));
        path.types.push_back(type);
    }
    // Windows closes a figure by flagging its last point; the explicit line back to the start
    // that FreeType emits is not part of it.
    void close_figure()
    {
        const size_t n = path.points.size();
        if (n <= figure_start)
            return;
        // Only a figure of more than two points loses its closing line, so a move followed by a
        // single line stays whole.
        if (n - figure_start > 2 && path.types[n - 1] == PT_LINETO && path.points[n - 1] == path.points[figure_start]) {
            path.points.pop_back();
            path.types.pop_back();
        }
        path.types.back() |= PT_CLOSEFIGURE;
    }

    static int move_to(const FT_Vector* to, void* user)
    {
        auto* s = static_cast<PathSink*>(user);
        s->close_figure();
        s->figure_start = s->path.points.size();
        s->add(to->x, to->y, PT_MOVETO);
        s->current = *to;
        return 0;
    }
    static int line_to(const FT_Vector* to, void* user)
    {
        auto* s = static_cast<PathSink*>(user);
        s->add(to->x, to->y, PT_LINETO);
        s->current = *to;
        return 0;
    }
    // A quadratic curve is exactly the cubic whose control points lie two thirds of the way
    // from each end point towards the quadratic's control point.
    static int conic_to(const FT_Vector* c, const FT_Vector* to, void* user)
    {
        auto* s = static_cast<PathSink*>(user);
        const double p0x = s->current.x, p0y = s->current.y;
        // Example: from (0, 0) with control (96, 0) to (96, 96), the cubic's control points are
        // (64, 0) and (96, 32).
        s->add(p0x + 2.0 / 3.0 * (c->x - p0x), p0y + 2.0 / 3.0 * (c->y - p0y), PT_BEZIERTO);
        s->add(to->x + 2.0 / 3.0 * (c->x - to->x), to->y + 2.0 / 3.0 * (c->y - to->y), PT_BEZIERTO);
        s->add(to->x, to->y, PT_BEZIERTO);
        s->current = *to;
        return 0;
    }
    static int cubic_to(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
    {
        auto* s = static_cast<PathSink*>(user);
        s->add(c1->x, c1->y, PT_BEZIERTO);
        s->add(c2->x, c2->y, PT_BEZIERTO);
        s->add(to->x, to->y, PT_BEZIERTO);
        s->current = *to;
        return 0;
    }
};

} // namespace

FontHandle::FontHandle(std::shared_ptr<const LoadedFont> font, const LOGFONTW& lf)
    : font_(std::move(font))
    , lf_(lf)
{
    const FaceFacts& f = font_->facts();
    const int cell_units = f.cell_ascent + f.cell_descent;
    // FreeType takes pixel sizes up to 0xFFFF; larger requests are clamped to that.
    const int height = lf.lfHeight == 0 ? 12 : std::clamp(lf.lfHeight, -0xFFFF, 0xFFFF);
    // A positive height is the whole cell (ascent plus descent), and the em is scaled to fit it; a
    // negative height is the em itself. With 2048 units per em and a cell of 1854 + 434 = 2288
    // units, 16 gives ppem 14 (32768 / 2288 = 14.3). With the same numbers, -16 gives ppem 16 and
    // a cell of 16 × 2288 / 2048 = 17.9, rounded to 18.
    if (height > 0) {
        cell_height_ = height;
        ppem_ = uint32_t(std::max(1, round_div(int64_t(height) * f.units_per_em, cell_units)));
    } else {
        ppem_ = uint32_t(-int64_t(height));
        cell_height_ = round_div(int64_t(ppem_) * cell_units, f.units_per_em);
    }
    // With the numbers above and ppem 16, the ascent is 16 × 1854 / 2048 = 14.48, rounded to 14.
    ascent_ = round_div(int64_t(ppem_) * f.cell_ascent, f.units_per_em);
}

FontHandle::~FontHandle() = default;

std::unique_ptr<FontHandle> CreateFontIndirectW(const LOGFONTW& lf, const QString& resource_name)
{
    std::shared_ptr<const LoadedFont> font;
    // A resource name is looked up only among the registered fonts, with no fallback to installed
    // ones. Without a resource name, the installed face that match_installed_face picks for the
    // LOGFONT is opened.
    if (!resource_name.isEmpty()) {
        font = registered_font(resource_name);
    } else if (const auto match = match_installed_face(lf)) {
        font = LoadedFont::open_file(match->path, match->index);
    }
    if (!font || !font->facts().valid)
        return nullptr;
    return std::unique_ptr<FontHandle>(new FontHandle(std::move(font), lf));
}

std::optional<OUTLINETEXTMETRICW> FontHandle::GetOutlineTextMetricsW() const
{
    const FaceFacts& f = font_->facts();
    if (f.outlines == OutlineKind::None)
        return std::nullopt;
    OUTLINETEXTMETRICW m;
    m.otmpFamilyName = f.family_name;
    m.otmpStyleName = f.style_name;
    // The full name (name ID 4) goes to otmpFaceName and the unique name (ID 3) goes to
    // otmpFullName.
    m.otmpFaceName = f.full_name;
    m.otmpFullName = f.unique_name;
    m.otmfsSelection = f.fs_selection;
    m.otmfsType = f.fs_type;
    m.otmPanoseNumber = f.panose;
    m.otmEMSquare = f.units_per_em;
    // The box is given as left, top, right, bottom; top is yMax because font units grow upwards.
    m.otmrcFontBox = { f.bbox[0], f.bbox[3], f.bbox[2], f.bbox[1] };
    m.otmAscent = ascent_;
    m.tmHeight = cell_height_;
    m.tmAscent = ascent_;
    return m;
}

std::optional<GLYPHSET> FontHandle::GetFontUnicodeRanges() const
{
    const FaceFacts& f = font_->facts();
    if (f.ranges.empty())
        return std::nullopt;
    return GLYPHSET { f.supported_chars, f.ranges };
}

bool FontHandle::symbol_cmap() const
{
    return font_->facts().symbol_cmap;
}

uint16_t FontHandle::glyph_index(char16_t c) const
{
    const auto tf = thread_face(font_);
    if (!tf)
        return MISSING_GLYPH;
    FT_UInt g = FT_Get_Char_Index(tf->face(), c);
    // A symbol font keeps its characters at U+F020..U+F0FF and answers the low codes for them.
    if (g == 0 && font_->facts().symbol_cmap && c >= 0x20 && c <= 0xFF)
        g = FT_Get_Char_Index(tf->face(), 0xF000u + c);
    // Glyph 0 and indices too large to fit below 0xFFFF both come back as MISSING_GLYPH; the
    // methods below load glyph 0 in its place.
    return g == 0 || g > 0xFFFE ? MISSING_GLYPH : uint16_t(g);
}

std::vector<uint16_t> FontHandle::GetGlyphIndicesW(std::u16string_view text) const
{
    std::vector<uint16_t> out;
    out.reserve(text.size());
    for (char16_t c : text)
        out.push_back(glyph_index(c));
    return out;
}

std::vector<uint16_t> FontHandle::GetGlyphIndicesA(QByteArrayView text) const
{
    // A symbol font takes each byte as a code of its own, which glyph_index then finds at U+F000
    // plus the byte. Other fonts convert the text through the ANSI code page first.
    if (font_->facts().symbol_cmap) {
        std::vector<uint16_t> out;
        for (char b : text)
            out.push_back(glyph_index(char16_t(uint8_t(b))));
        return out;
    }
    const QString wide = ansi_to_unicode(text);
    return GetGlyphIndicesW(std::u16string_view(reinterpret_cast<const char16_t*>(wide.utf16()), size_t(wide.size())));
}

std::optional<QByteArray> FontHandle::GetFontData(uint32_t tag) const
{
    const auto tf = thread_face(font_);
    if (!tf)
        return std::nullopt;
    FT_ULong len = 0;
    // The first call only asks for the length; the second fills the buffer. A table of length 0 is
    // returned as an empty array without the second call.
    if (FT_Load_Sfnt_Table(tf->face(), tag, 0, nullptr, &len) != 0)
        return std::nullopt;
    QByteArray data(qsizetype(len), Qt::Uninitialized);
    if (len > 0 && FT_Load_Sfnt_Table(tf->face(), tag, 0, reinterpret_cast<FT_Byte*>(data.data()), &len) != 0)
        return std::nullopt;
    return data;
}

int FontHandle::advance(uint16_t glyph) const
{
    const auto tf = thread_face(font_);
    if (!tf || !tf->set_pixel_size(ppem_))
        return 0;
    // The interpreter does not move advances, so the scaled advance rounded to whole pixels is
    // what hinting gives, without running the glyph's instructions for every character measured.
    FT_Fixed adv = 0;
    if (FT_Get_Advance(tf->face(), glyph == MISSING_GLYPH ? 0 : glyph, FT_LOAD_TARGET_LIGHT, &adv) != 0)
        return 0;
    // Rounds the 16.16 advance to whole pixels: 10.5 pixels (0xA8000) becomes 11.
    return int((adv + 0x8000) >> 16);
}

QSize FontHandle::GetTextExtentPoint32W(std::u16string_view text) const
{
    int width = 0;
    // The width is the plain sum of advances, with no kerning; the height is always the cell
    // height.
    for (uint16_t g : GetGlyphIndicesW(text))
        width += advance(g);
    return { width, cell_height_ };
}

QSize FontHandle::GetTextExtentPoint32A(QByteArrayView text) const
{
    int width = 0;
    for (uint16_t g : GetGlyphIndicesA(text))
        width += advance(g);
    return { width, cell_height_ };
}

std::vector<FontTypeBits> FontHandle::EnumFontFamiliesExW() const
{
    const FontTypeBits bits = type_bits(font_->facts());
    if (bits.font_type == 0 && bits.ntm_flags == 0)
        return {};
    return { bits };
}

TextPath FontHandle::capture_path(char16_t unit, int x, int y) const
{
    return capture_glyph_path(glyph_index(unit), x, y);
}

uint16_t FontHandle::glyph_index_ansi(char byte) const
{
    return GetGlyphIndicesA(QByteArrayView(&byte, 1)).front();
}

uint16_t FontHandle::glyph_in_text_mode(char16_t unit, TextMode mode) const
{
    if (mode == TEXT_UNICODE)
        return glyph_index(unit);
    // In the other modes the character is first turned into one ANSI byte, or '?' when it has
    // none. TEXT_ANSI maps that byte back through the code page; any other mode takes the byte as
    // a code point.
    const QChar c(unit);
    const QByteArray bytes = unicode_to_ansi(QStringView(&c, 1));
    const char byte = bytes.isEmpty() ? '?' : bytes.front();
    return mode == TEXT_ANSI ? glyph_index_ansi(byte) : glyph_index(char16_t(uint8_t(byte)));
}

TextPath FontHandle::capture_glyph_path(uint16_t glyph, int x, int y) const
{
    TextPath path;
    const int adv = advance(glyph);
    // The path always starts with the glyph's cell as a closed rectangle, even when no outline
    // follows. For x = 10, y = 20, advance 8 and cell 18, it runs (10, 20), (18, 20), (18, 38),
    // (10, 38).
    const QPoint box[4] = { { x, y }, { x + adv, y }, { x + adv, y + cell_height_ }, { x, y + cell_height_ } };
    for (int i = 0; i < 4; ++i) {
        path.points.push_back(box[i]);
        path.types.push_back(i == 0 ? PT_MOVETO : i == 3 ? uint8_t(PT_LINETO | PT_CLOSEFIGURE) : PT_LINETO);
    }
    const auto tf = thread_face(font_);
    if (!tf || !tf->set_pixel_size(ppem_))
        return path;
    FT_Face face = tf->face();
    if (FT_Load_Glyph(face, glyph == MISSING_GLYPH ? 0 : glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0
        || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return path;
    PathSink sink { path, double(x), double(y + ascent_) };
    // Starting the first figure after the box keeps the first move_to from trimming or re-closing
    // the box, which is already closed.
    sink.figure_start = path.points.size();
    const FT_Outline_Funcs funcs { &PathSink::move_to, &PathSink::line_to, &PathSink::conic_to, &PathSink::cubic_to, 0, 0 };
    const size_t box_end = path.points.size();
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink) != 0) {
        // A failed decomposition drops whatever part of the outline was already added, leaving
        // only the box.
        path.points.resize(box_end);
        path.types.resize(box_end);
        return path;
    }
    sink.close_figure();
    return path;
}

GlyphCoverage FontHandle::render_glyph(uint16_t glyph) const
{
    GlyphCoverage out;
    const auto tf = thread_face(font_);
    if (!tf || !tf->set_pixel_size(ppem_))
        return out;
    FT_Face face = tf->face();
    // Fonts with their own hints are hinted by them; the rest go through FreeType's light
    // autohinter.
    const FT_Int32 hinting = font_->facts().native_hinting ? FT_LOAD_TARGET_NORMAL : FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_LIGHT;
    if (FT_Load_Glyph(face, glyph == MISSING_GLYPH ? 0 : glyph, hinting) != 0)
        return out;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // A damaged outline can reach far beyond any cell; such a picture is never drawn whole
        // in a row, and rendering it could take gigabytes.
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        // At 16 ppem, the outline's box may be at most 8 × 16 + 64 = 192 pixels wide and high.
        const int64_t limit = 8 * int64_t(ppem_) + 64;
        if ((int64_t(box.xMax) - box.xMin) / 64 > limit || (int64_t(box.yMax) - box.yMin) / 64 > limit)
            return out;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return out;
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP)
        return out;
    const FT_Bitmap& bm = slot->bitmap;
    // An empty bitmap, such as a space's, and pixel modes other than 8-bit gray and 1-bit mono
    // give an empty coverage.
    if (bm.width == 0 || bm.rows == 0 || (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO))
        return out;
    out.width = int(bm.width);
    out.height = int(bm.rows);
    out.left = slot->bitmap_left;
    // top counts down from the cell's top: bitmap_top is the number of rows above the baseline,
    // and ascent_ is where the baseline lies in the cell.
    out.top = ascent_ - slot->bitmap_top;
    out.alpha.resize(size_t(out.width) * size_t(out.height));
    // levels is the largest coverage value: 255 for 256 grays and 1 for mono, so every value
    // scales to 0..255.
    const int levels = bm.pixel_mode == FT_PIXEL_MODE_GRAY ? std::max<int>(bm.num_grays, 2) - 1 : 1;
    // With 3 rows and a pitch of -4, the top row (y = 0) starts at byte (0 - 3 + 1) × -4 = 8, the
    // last row in memory.
    for (int y = 0; y < out.height; ++y) {
        // A negative pitch means the rows are stored bottom-up.
        const unsigned char* row = bm.buffer + (bm.pitch >= 0 ? y : y - out.height + 1) * bm.pitch;
        uint8_t* dst = out.alpha.data() + size_t(y) * size_t(out.width);
        for (int x = 0; x < out.width; ++x) {
            // Mono rows pack eight pixels into each byte, the leftmost pixel in the highest bit.
            const int v = bm.pixel_mode == FT_PIXEL_MODE_GRAY ? row[x] : (row[x >> 3] >> (7 - (x & 7))) & 1;
            dst[x] = uint8_t(v * 255 / levels);
        }
    }
    return out;
}
