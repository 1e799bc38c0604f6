#pragma once
// A text as this program itself shows it, to hold a reader's picture of an export against:
// every character rasterised by FreeType through the platform layer (hinted, anti-aliased, as
// the list draws glyphs), at the pen positions an export uses. No outline capture, no writer
// takes part, so a fault in either shows as a difference.

#include "ink_compare.h"

#include <QImage>
#include <QString>

#include <optional>

// The text (UTF-16 units, as the Unicode text mode draws them) in the font file `font_path`,
// black on white at an em of `em_pixels`, each character placed at its advance at the capture's
// em scaled down, as the exported outlines place it. nullopt, with `error` set, when the font
// cannot be loaded.
std::optional<QImage> render_reference_text(const QString& font_path, const QString& text, int em_pixels, QString& error);

// `reader`, a reader's picture of an export of `text` in `font_path`, held against our rendering
// drawn at the reader's own scale (its ink as high as the reader's), so that a reader's thin
// pen is compared as it was drawn, never shrunk or blown up. nullopt, with `error` set, when
// the font cannot be loaded.
std::optional<InkComparison> compare_with_our_rendering(const QImage& reader, const QString& font_path, const QString& text,
    ReaderInk kind, QString& error);
