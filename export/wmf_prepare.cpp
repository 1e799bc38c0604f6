#include "export/wmf_prepare.h"

#include "catalogue/catalogue.h"
#include "export/emf_writer.h"
#include "platform/font_handle.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// The metafile's em: 1000 pixels.
constexpr int32_t kMetafileEmHeight = -1000;

struct Measured {
    std::vector<uint16_t> glyphs;
    std::vector<int> widths;
    int64_t width = 0;
    int height = 0;
};

// First pass: every character alone, its width as the text measuring reports it.
Measured measure(const FontHandle& font, const QString& text, TextMode mode)
{
    Measured m;
    m.glyphs.reserve(size_t(text.size()));
    m.widths.reserve(size_t(text.size()));
    for (const QChar ch : text) {
        const uint16_t glyph = font.glyph_in_text_mode(ch.unicode(), mode);
        const int w = font.glyph_advance(glyph);
        m.glyphs.push_back(glyph);
        m.widths.push_back(w);
        m.width += w;
        m.height = std::max(m.height, font.cell_height());
    }
    return m;
}

QByteArray record(const FontHandle& font, const QString& text, TextMode mode)
{
    const Measured m = measure(font, text, mode);
    std::vector<TextPath> paths;
    paths.reserve(m.glyphs.size());
    int64_t x = 0;
    for (size_t i = 0; i < m.glyphs.size(); ++i) {
        // A run too long for the metafile's coordinates ends where they do.
        if (x > std::numeric_limits<int32_t>::max())
            break;
        TextPath p = font.capture_glyph_path(m.glyphs[i], int(x), 0);
        const size_t n = std::min(p.points.size(), p.types.size());
        const size_t drop = std::min(n, kBackgroundBoxPoints);
        p.points.erase(p.points.begin(), p.points.begin() + ptrdiff_t(drop));
        p.types.erase(p.types.begin(), p.types.begin() + ptrdiff_t(drop));
        paths.push_back(std::move(p));
        x += m.widths[i];
    }
    const int width = int(std::min<int64_t>(m.width, std::numeric_limits<int32_t>::max()));
    return write_emf(paths, QSize(width, m.height));
}

} // namespace

bool WMF_Prepare(PFontRec fr, const QString& text, int text_mode, const Catalogue& catalogue, QByteArray& emf)
{
    // A record whose reading failed holds a font that a system would not load either.
    if (!fr || fr->Load_Error || (text_mode != TEXT_ANSI_ADVANCED && text_mode != TEXT_ANSI && text_mode != TEXT_UNICODE))
        return false;
    if (!catalogue.Try_AddFontResource(fr))
        return false;
    // Released however this ends, a throwing allocation included.
    struct Release {
        const Catalogue& catalogue;
        PFontRec fr;
        ~Release() { catalogue.Try_RemoveFontResource(fr); }
    } release { catalogue, fr };

    fr->LFontW.lfHeight = kMetafileEmHeight;
    fr->LFontW.lfQuality = ANTIALIASED_QUALITY;
    const auto font = CreateFontIndirectW(fr->LFontW, fr->is_file_record() ? fr->FFName_Corrected : QString());
    if (!font)
        return false;
    emf = record(*font, text, TextMode(text_mode));
    return true;
}
