/*
 * Draws a text black on white the way this program rasterises it, so that a reader's picture can
 * be held against it. The font file is loaded as a font resource, and its first LOGFONTW gives two
 * handles: one at a fixed capture em, whose advances place the pen, and one at the requested em,
 * which rasterises each glyph. compare_with_our_rendering first renders at a probe em only to
 * measure the ink's height. It then renders again at the em that makes our ink as high as the
 * reader's, and passes both pictures to compare_ink.
 */
#include "reference_text.h"

#include "platform/font_handle.h"
#include "platform/font_registry.h"
#include "platform/font_resource_info.h"
#include "platform/logfont.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The em at which outlines are captured for export; the pen advances by the widths there.
constexpr int kCaptureEm = 3000;

// Our first rendering, which only measures how high the text's ink is at a known em, and the
// range the em of the second one is kept in.
constexpr int kProbeEm = 200;
constexpr int kMinEm = 24;
constexpr int kMaxEm = 1500;

// A negative lfHeight asks for the em itself in pixels, following LOGFONT's convention, not the
// cell height.
std::unique_ptr<FontHandle> font_at(LOGFONTW lf, const QString& path, int em)
{
    lf.lfHeight = -em;
    return CreateFontIndirectW(lf, path);
}

} // namespace

std::optional<QImage> render_reference_text(const QString& font_path, const QString& text, int em_pixels, QString& error)
{
    const ScopedFontResource load(font_path);
    const auto logfonts = load.ok() ? GetFontResourceInfoW(font_path, FONT_RESOURCE_LOGFONTS) : std::nullopt;
    // The reply must hold at least one whole LOGFONTW, and only the first is used.
    if (!logfonts || size_t(logfonts->size()) < LOGFONTW_SIZE) {
        error = QStringLiteral("cannot load the font %1").arg(font_path);
        return std::nullopt;
    }
    const LOGFONTW lf = logfont_from_bytes({ reinterpret_cast<const uint8_t*>(logfonts->constData()), LOGFONTW_SIZE });
    const auto capture = font_at(lf, font_path, kCaptureEm);
    const auto picture = font_at(lf, font_path, em_pixels);
    if (!capture || !picture) {
        error = QStringLiteral("cannot create a font from %1").arg(font_path);
        return std::nullopt;
    }

    std::vector<uint16_t> glyphs;
    std::vector<int64_t> pen; // at the capture's em
    int64_t x = 0;
    // One glyph per UTF-16 unit. The pen adds up advances at the capture em in 64-bit integers and
    // is scaled only when drawn, so rounding does not build up from glyph to glyph.
    for (const QChar ch : text) {
        const uint16_t g = picture->glyph_in_text_mode(ch.unicode(), TEXT_UNICODE);
        glyphs.push_back(g);
        pen.push_back(x);
        x += capture->glyph_advance(g);
    }
    // A margin of half an em on every side holds glyphs that reach past their cell.
    const int margin = em_pixels / 2;
    // For example, advances adding up to 6000 at em 120 give 240 pixels, plus two 60-pixel
    // margins: 360 in all.
    const int64_t width = x * em_pixels / kCaptureEm + 2 * margin;
    const int height = picture->cell_height() + 2 * margin;
    // The page is capped at 32768 pixels wide.
    if (width > 1 << 15) {
        error = QStringLiteral("the text is too long to draw");
        return std::nullopt;
    }
    QImage out(int(width), height, QImage::Format_Grayscale8);
    out.fill(255);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphCoverage cov = picture->render_glyph(glyphs[i]);
        const int left = margin + int(pen[i] * em_pixels / kCaptureEm) + cov.left;
        const int top = margin + cov.top;
        for (int y = 0; y < cov.height; ++y)
            for (int gx = 0; gx < cov.width; ++gx) {
                const int px = left + gx, py = top + y;
                if (px < 0 || py < 0 || px >= out.width() || py >= out.height())
                    continue;
                uchar& v = out.scanLine(py)[px];
                // Each pixel keeps the darkest value that any glyph gives it (255 minus coverage),
                // so overlapping glyphs never lighten each other.
                v = uchar(std::min<int>(v, 255 - cov.alpha[size_t(y) * size_t(cov.width) + size_t(gx)]));
            }
    }
    return out;
}

std::optional<InkComparison> compare_with_our_rendering(const QImage& reader, const QString& font_path, const QString& text,
    ReaderInk kind, QString& error)
{
    const auto probe = render_reference_text(font_path, text, kProbeEm, error);
    if (!probe)
        return std::nullopt;
    const QRect probe_ink = ink_box(*probe);
    const QRect reader_ink = ink_box(reader, kind);
    int em = kProbeEm;
    if (!probe_ink.isEmpty() && !reader_ink.isEmpty())
        em = std::clamp(int(std::lround(double(kProbeEm) * reader_ink.height() / probe_ink.height())), kMinEm, kMaxEm);
    // The probe is reused whenever the em is unchanged, which includes the case where either box
    // is empty.
    const auto ours = em == kProbeEm ? probe : render_reference_text(font_path, text, em, error);
    if (!ours)
        return std::nullopt;
    return compare_ink(reader, *ours, kind);
}
