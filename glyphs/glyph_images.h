#pragma once
// The pictures glyphs are drawn with (the list's rows, the character map, the compare table):
// each glyph of a font at its size rendered once, in the colour it is drawn in, ready to be put
// on a picture. The least recently used ones go when all of them together pass a byte bound, so
// scrolling through any number of fonts keeps the memory flat. User-interface thread only.

#include "glyphs/byte_bounded_lru.h"

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <cstddef>
#include <cstdint>

class SizedFont;

struct GlyphImage {
    QImage image;  // premultiplied ARGB; null for a glyph without ink
    QPoint offset; // of the picture's top-left from the character cell's top-left
};

class GlyphImageCache {
public:
    // A screen of the largest rows needs a few megabytes; the rest keeps recent fonts warm.
    static constexpr size_t kDefaultBytes = size_t(16) << 20;

    explicit GlyphImageCache(size_t max_bytes = kDefaultBytes) : cache_(max_bytes) { }

    // The glyph of `font` in the opaque colour `rgb`; valid until the next call.
    const GlyphImage& get(const SizedFont& font, uint16_t glyph, QRgb rgb);
    size_t bytes() const { return cache_.bytes(); }
    size_t size() const { return cache_.size(); }

private:
    struct Key {
        uint64_t font;
        uint16_t glyph;
        QRgb rgb;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    ByteBoundedLru<Key, GlyphImage, KeyHash> cache_;
};
