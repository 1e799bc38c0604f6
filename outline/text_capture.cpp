/*
 * Walks a string one UTF-16 unit at a time. Each unit is mapped to a glyph in the chosen text
 * mode, and that glyph's platform path is captured at the running pen position and appended
 * through PolyDraw_to_mCurves. The record overloads wrap this: they make the catalogued font
 * available, create it at the capture size, capture, and release the font again.
 */
#include "outline/text_capture.h"

#include "catalogue/catalogue.h"
#include "platform/font_handle.h"

#include <algorithm>
#include <limits>

namespace {

// Em height of a capture: large enough that integer coordinates keep the outline's precision.
constexpr int32_t kCaptureEmHeight = -3000;

} // namespace

bool capture_text_curves(const FontHandle& font, const QString& text, int text_mode, TArray_MultiCurves& mCurves)
{
    mCurves.clear();
    if (text_mode != TEXT_ANSI_ADVANCED && text_mode != TEXT_ANSI && text_mode != TEXT_UNICODE)
        return false;

    int x = 0;
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        const uint16_t glyph = font.glyph_in_text_mode(unit, TextMode(text_mode));

        // The first kBackgroundBoxPoints points of every captured path are skipped before
        // conversion. A path with no more points than that adds no contour, but the pen still
        // advances by the glyph's advance.
        const TextPath path = font.capture_glyph_path(glyph, x, 0);
        const size_t n = std::min(path.points.size(), path.types.size());
        if (n > kBackgroundBoxPoints)
            PolyDraw_to_mCurves(std::span(path.points).subspan(kBackgroundBoxPoints, n - kBackgroundBoxPoints),
                std::span(path.types).subspan(kBackgroundBoxPoints, n - kBackgroundBoxPoints), false, mCurves);

        const int advance = font.glyph_advance(glyph);
        // A run too long for int coordinates ends where the coordinates do.
        if (advance > 0 && x > std::numeric_limits<int>::max() - advance)
            break;
        x += advance;
    }
    return true;
}

namespace {

bool capture_at_capture_size(TFontRec& fr, const QString& text, int text_mode, TArray_MultiCurves& mCurves)
{
    // These writes change the caller's record, not a copy.
    fr.LFontW.lfHeight = kCaptureEmHeight;
    fr.LFontW.lfQuality = PROOF_QUALITY;
    // Only a file record passes its corrected file name to font creation; every other record
    // passes no name.
    const auto font = CreateFontIndirectW(fr.LFontW, fr.is_file_record() ? fr.FFName_Corrected : QString());
    // If creation gives no font, the result is false and mCurves is untouched; otherwise
    // capture_text_curves clears mCurves before filling it.
    return font && capture_text_curves(*font, text, text_mode, mCurves);
}

} // namespace

bool capture_record_curves(PFontRec fr, const QString& text, int text_mode, const Catalogue& catalogue,
    TArray_MultiCurves& mCurves)
{
    if (!fr || !catalogue.Try_AddFontResource(fr))
        return false;
    // The result is held so that Try_RemoveFontResource runs whether or not the capture succeeded.
    const bool captured = capture_at_capture_size(*fr, text, text_mode, mCurves);
    catalogue.Try_RemoveFontResource(fr);
    return captured;
}

bool capture_record_curves(TFontRec& fr, const QString& text, int text_mode, const Catalogue& catalogue,
    TArray_MultiCurves& mCurves)
{
    return capture_record_curves(&fr, text, text_mode, catalogue, mCurves);
}
