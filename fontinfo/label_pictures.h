#pragma once
// The small characters at the cells' corners, each drawn once in the label font and colour and
// then copied: laying out one character of a script no installed font has costs the text
// engine a search through every fallback font, far more than copying its picture.
// User-interface thread only.

#include "glyphs/byte_bounded_lru.h"

#include <QFont>
#include <QImage>
#include <QRgb>

#include <cstddef>
#include <cstdint>

class LabelPictures {
public:
    // A few screens of the smallest cells.
    static constexpr size_t kDefaultBytes = size_t(4) << 20;

    explicit LabelPictures(QFont font, size_t max_bytes = kDefaultBytes);

    struct Label {
        QImage image; // only the ink; null for a character without
        QPoint offset; // of the ink from the text box's top-left
    };
    // The character as drawn with its text box's top-left at (0, 0); valid until the next call.
    const Label& get(char16_t code, QRgb rgb);

private:
    QFont font_;
    QImage scratch_; // large enough for any one character of the font
    int ascent_ = 0;
    ByteBoundedLru<uint64_t, Label> cache_;
};
