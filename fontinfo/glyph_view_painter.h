#pragma once
// Drawing the selected character enlarged: its em box, its outline with or without the curve
// guides, and the baseline.

#include "fontinfo/char_map_font.h"
#include "fontinfo/char_map_look.h"

#include <QImage>
#include <QPoint>
#include <QString>

struct GlyphViewScene {
    const GlyphOutline* outline = nullptr; // nullptr: background only
    CharMapLook look;
    bool show_guides = true;
    bool switch_fill = false;
    bool auto_scale = true;
    float scale = 1.0f; // used when auto_scale is off
    QPoint offset;      // of the box from the centred place
    QString baseline_label;
};

// Pictures up to this size in both directions are left as they are.
inline constexpr int kMinViewSide = 4;

// Draws the scene on `bmp`; returns the zoom drawn with (the fitting one under auto scale, else
// scene.scale).
float Draw_Char(QImage& bmp, const GlyphViewScene& scene);
