#pragma once
// Comparing the ink of a picture another program drew from one of our exports with the ink of
// our own rendering of the same text. Each picture is made black and white, cut to the box of
// its ink and brought to the size of ours, so the reader's page, margins and resolution do not
// matter; what is left is the shape of the ink.

#include <QImage>
#include <QRect>
#include <QString>

// How a reader draws an export: glyphs filled (SVG, Illustrator) or only their outlines
// stroked with a thin pen (EMF).
enum class ReaderInk { Filled, Stroked };

struct InkComparison {
    ReaderInk kind = ReaderInk::Filled;
    bool reader_has_ink = false;
    bool ours_has_ink = false; // a text of spaces has none: the reader must draw none either
    // The reader's ink box, width over height, divided by ours: 1 when the two agree.
    double aspect_ratio = 0;
    // Filled: intersection over union of the two ink masks.
    double iou = 0;
    // Stroked: the share of the reader's ink within kNearPixels of the edge of our ink, and
    // the share of our edge within kNearPixels of the reader's ink (a missing glyph shows there).
    double reader_near_ours = 0;
    double ours_near_reader = 0;
    bool passed = false;

    // One line with every measure and PASS or FAIL.
    QString summary() const;
};

// What counts as agreement.
inline constexpr double kMinInkOverlap = 0.90;
inline constexpr double kAspectTolerance = 0.03;
inline constexpr int kNearPixels = 2;

// How dark each pixel of `picture` is drawn over white, 0..255, whatever its format and alpha.
QImage ink_darkness(const QImage& picture);

// The box of the ink of a picture drawn the way `kind` says; empty when there is none.
QRect ink_box(const QImage& picture, ReaderInk kind = ReaderInk::Filled);

// `ours` is our own rendering, filled; `reader` what the other program drew.
InkComparison compare_ink(const QImage& reader, const QImage& ours, ReaderInk kind);
