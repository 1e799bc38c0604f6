/*
 * Renders a glyph on first request into a premultiplied picture in one colour and keeps it in a
 * byte-bounded least-recently-used cache. The cache key is the font's serial, the glyph index and
 * the colour. The font's handle supplies an alpha coverage grid, and the lambda turns it into
 * pixels only when the key is not already cached.
 */
#include "glyphs/glyph_images.h"

#include "glyphs/sized_font.h"

#include <functional>

size_t GlyphImageCache::KeyHash::operator()(const Key& k) const
{
    // The serial is spread by multiplication and XORed with the glyph index in bits 32 to 47 over
    // the colour's 32 bits.
    const uint64_t mixed = k.font * 0x9E3779B97F4A7C15ull ^ (uint64_t(k.glyph) << 32 | k.rgb);
    return std::hash<uint64_t>()(mixed);
}

const GlyphImage& GlyphImageCache::get(const SizedFont& font, uint16_t glyph, QRgb rgb)
{
    const auto make = [&] {
        const GlyphCoverage cov = font.handle().render_glyph(glyph);
        GlyphImage g;
        g.offset = QPoint(cov.left, cov.top);
        if (cov.width > 0 && cov.height > 0) {
            g.image = QImage(cov.width, cov.height, QImage::Format_ARGB32_Premultiplied);
            const int r = qRed(rgb), gr = qGreen(rgb), b = qBlue(rgb);
            for (int y = 0; y < cov.height; ++y) {
                auto* line = reinterpret_cast<QRgb*>(g.image.scanLine(y));
                const uint8_t* a = cov.alpha.data() + size_t(y) * size_t(cov.width);
                for (int x = 0; x < cov.width; ++x)
                    line[x] = qRgba((r * a[x] + 127) / 255, (gr * a[x] + 127) / 255, (b * a[x] + 127) / 255, a[x]);
            }
        }
        return g;
    };
    // Alpha is forced to opaque so the same colour always gives one key; a glyph without ink costs
    // only its entry's bookkeeping.
    return cache_.get(Key { font.serial(), glyph, rgb | 0xFF000000u }, make,
        [](const GlyphImage& g) { return size_t(g.image.sizeInBytes()); });
}
