// The glyph pictures: rendered once per font, glyph and colour, and kept under a byte bound.

#include "glyphs/glyph_images.h"
#include "glyphs/sized_font.h"

#include "gui_app.h"
#include "read_record.h"
#include "test_paths.h"

#include <gtest/gtest.h>

TEST(GlyphPictures, StayWithinTheirBoundAndKeepTheRecentOnes)
{
    ensure_gui();
    const QString file = system_font("dejavu/DejaVuSans.ttf");
    SKIP_UNLESS_EXISTS(file);
    auto fr = read_record(file);
    ASSERT_TRUE(fr->FontLoaded);
    fr->LFontW.lfHeight = 120;
    SizedFontCache fonts;
    const auto font = fonts.get(*fr);
    ASSERT_TRUE(font);
    constexpr size_t kBound = 256 << 10;
    GlyphImageCache cache(kBound);
    const uint16_t h = font->glyph_index(u'H', TEXT_UNICODE);
    const qint64 first = cache.get(*font, h, qRgb(0, 0, 0)).image.cacheKey();
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        const GlyphImage& g = cache.get(*font, font->glyph_index(c, TEXT_UNICODE), qRgb(0, 0, 0));
        EXPECT_FALSE(g.image.isNull());
        EXPECT_LE(cache.bytes(), kBound);
        // The glyph in use stays: drawn again, it is the same picture.
        EXPECT_EQ(cache.get(*font, h, qRgb(0, 0, 0)).image.cacheKey(), first);
    }
    // Another colour is another picture, in that colour.
    const GlyphImage& red = cache.get(*font, h, qRgb(255, 0, 0));
    EXPECT_NE(red.image.cacheKey(), first);
    const QRgb core = red.image.pixel(red.image.width() / 8, red.image.height() / 2);
    EXPECT_EQ(core, qRgb(255, 0, 0));
    EXPECT_LE(cache.bytes(), kBound);
}
