/*
 * Builds the character map's view of one record's font. open() checks the record's load state. It
 * then makes a probe font to learn the Unicode ranges and the em square, and keeps a second font
 * sized at the em for outlines. Each font is made through create(), which loads the record's font
 * via the catalogue only while the handle is being made. at_cell_height() and outline() each cache
 * their last answer and remake it only when the height or the character changes.
 */
#include "fontinfo/char_map_font.h"

#include "catalogue/catalogue.h"

#include <cstdlib>
#include <span>

namespace {

// Any height does to learn the em size from the outline metrics.
constexpr int kProbeHeight = -100;

} // namespace

std::unique_ptr<FontHandle> CharMapFont::create(int lfHeight) const
{
    LOGFONTW lf = fr_.LFontW;
    lf.lfHeight = lfHeight;
    lf.lfQuality = ANTIALIASED_QUALITY;
    // If the catalogue cannot load the font, no handle is made at all.
    if (!catalogue_.Try_AddFontResource(&fr_))
        return nullptr;
    // A name-only record has no file of its own: fontconfig finds its face by name.
    auto handle = CreateFontIndirectW(lf, fr_.is_file_record() ? fr_.FFName_Corrected : QString());
    catalogue_.Try_RemoveFontResource(&fr_);
    return handle;
}

std::unique_ptr<CharMapFont> CharMapFont::open(TFontRec& fr, const Catalogue& catalogue)
{
    // A record not yet read, or one that failed to load, gives no font.
    if (!fr.FontLoaded.load() || fr.Load_Error.load())
        return nullptr;
    std::unique_ptr<CharMapFont> f(new CharMapFont(fr, catalogue));
    const auto probe = f->create(kProbeHeight);
    if (!probe)
        return nullptr;
    if (const auto set = probe->GetFontUnicodeRanges())
        f->ranges_ = set->ranges;
    if (const auto m = probe->GetOutlineTextMetricsW(); m && m->otmEMSquare > 0) {
        // A negative height asks for the character height, so minus the em square gives one pixel
        // per font unit: an otmEMSquare of 2048 gives lfHeight -2048.
        f->em_font_ = f->create(-int(m->otmEMSquare));
        if (f->em_font_) {
            // If the em font gives no metrics, it is dropped, so outline() answers nullopt.
            if (const auto em = f->em_font_->GetOutlineTextMetricsW())
                f->em_metrics_ = *em;
            else
                f->em_font_.reset();
        }
    }
    return f;
}

SizedFont* CharMapFont::at_cell_height(int height)
{
    // A failed make leaves cell_font_ null, so the next call tries again even at the same height.
    if (!cell_font_ || cell_height_ != height) {
        cell_height_ = height;
        auto handle = create(height);
        cell_font_ = handle ? std::make_shared<SizedFont>(std::move(handle)) : nullptr;
    }
    return cell_font_.get();
}

const std::optional<GlyphOutline>& CharMapFont::outline(char16_t code)
{
    if (outline_code_ == code)
        return outline_;
    // The code is recorded before any early return, so a font without an outline keeps answering
    // nullopt for that code without another attempt.
    outline_code_ = code;
    outline_.reset();
    if (!em_font_)
        return outline_;
    const FontBox& box = em_metrics_.otmrcFontBox;
    // The absolute value is taken so the box's height comes out positive whichever way its top and
    // bottom are ordered.
    const int H = std::abs(box.top - box.bottom);
    if (H <= 0)
        return outline_;
    GlyphOutline o;
    o.box_height = H;
    o.ascent = em_metrics_.otmAscent;
    const char16_t text[1] = { code };
    o.advance = em_font_->GetTextExtentPoint32W(std::u16string_view(text, 1)).width();
    const TextPath p = em_font_->capture_path(code, 0, 0);
    // The first four points are the character's background box.
    if (p.points.size() > 4 && p.types.size() == p.points.size())
        PolyDraw_to_mCurves(std::span(p.points).subspan(kBackgroundBoxPoints), std::span(p.types).subspan(kBackgroundBoxPoints), true, o.curves);
    outline_ = std::move(o);
    return outline_;
}
