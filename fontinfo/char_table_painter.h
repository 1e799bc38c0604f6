#pragma once
// Drawing the character table into its picture: only the rows that show, each cell's character
// from the shared glyph pictures, the selected cell marked, and a note below the last row when
// the font has glyphs no character reaches.

#include "fontinfo/char_map_look.h"
#include "fontinfo/char_table.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

class GlyphImageCache;
class LabelPictures;
class SizedFont;

struct CharTableScene {
    CharTableGeometry geometry;
    int scroll = 0;
    const std::vector<uint16_t>* glyphs = nullptr;
    int64_t selected = -1;
    SizedFont* font = nullptr; // at the cell height; nullptr for an unusable font
    CharMapLook look;
    QString note; // drawn in red below the last row when not empty
};

// The font of the small character at each cell's top-left.
QFont char_label_font();

// Fills `bmp` and draws the scene on it. Nothing but the background when the picture is
// smaller than one cell.
void Draw_Table(QImage& bmp, const CharTableScene& scene, GlyphImageCache& images, LabelPictures& labels);
