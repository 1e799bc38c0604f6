#include "outline/text_capture.h"

#include "catalogue/loading_workers.h"
#include "platform/font_handle.h"

#include <algorithm>
#include <limits>

namespace {

// Em height of a capture: large enough that integer coordinates keep the outline's precision.
constexpr int32_t kCaptureEmHeight = -3000;

// The background box of the character cell heads every captured path.
constexpr size_t kBoxPoints = 4;

// Holds one load of a record's font resource and gives it back on every way out.
class ResourceLoad {
public:
    ResourceLoad(LoadingWorkers& workers, PFontRec fr) : workers_(workers), fr_(fr) { }
    ~ResourceLoad() { workers_.Try_RemoveFontResource(fr_); }
    ResourceLoad(const ResourceLoad&) = delete;
    ResourceLoad& operator=(const ResourceLoad&) = delete;

private:
    LoadingWorkers& workers_;
    PFontRec fr_;
};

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

        const TextPath path = font.capture_glyph_path(glyph, x, 0);
        const size_t n = std::min(path.points.size(), path.types.size());
        if (n > kBoxPoints)
            PolyDraw_to_mCurves(std::span(path.points).subspan(kBoxPoints, n - kBoxPoints),
                std::span(path.types).subspan(kBoxPoints, n - kBoxPoints), false, mCurves);

        const int advance = font.glyph_advance(glyph);
        // A run too long for int coordinates ends where the coordinates do.
        if (advance > 0 && x > std::numeric_limits<int>::max() - advance)
            break;
        x += advance;
    }
    return true;
}

bool capture_record_curves(PFontRec fr, const QString& text, int text_mode, LoadingWorkers& workers,
    TArray_MultiCurves& mCurves)
{
    if (!fr || !workers.Try_AddFontResource(fr))
        return false;
    const ResourceLoad load(workers, fr);

    fr->LFontW.lfHeight = kCaptureEmHeight;
    fr->LFontW.lfQuality = PROOF_QUALITY;
    const auto font = CreateFontIndirectW(fr->LFontW, fr->is_file_record() ? fr->FFName_Corrected : QString());
    if (!font)
        return false;
    return capture_text_curves(*font, text, text_mode, mCurves);
}

bool capture_record_curves(TFontRec& fr, const QString& text, int text_mode, LoadingWorkers& workers,
    TArray_MultiCurves& mCurves)
{
    return capture_record_curves(&fr, text, text_mode, workers, mCurves);
}
