#pragma once
// The 30 tag categories: caption, colour, whether the tag is in use, and the icon drawn from the
// colour. Entry 0 holds no tag; entry k is tag k, tag 1 the star. Stored as key=value lines
// (Tags_Capt_k, Tags_Color_k, Tags_Sho_k) in the settings.

#include "records/tags_switches.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

// A colour as 0xAARRGGBB, alpha first (the same layout as QRgb).
using TAlphaColor = uint32_t;

struct TTagRec {
    QImage bmp; // 16 x 16, ARGB32: a rounded square in `color`
    QString capt;
    TAlphaColor color = 0;
    bool visible = false;
};

using TTagsCategories = std::array<TTagRec, TTagsSwithes::Last + 1>;

// A uniform random number from 0 to n - 1. Tests pass their own to get known colours.
using RandomBelow = std::function<int(int n)>;

// The caption a tag has when none is stored: "Star" for tag 1, "Tag_" and the number for others.
QString default_tag_caption(int k);

// The start of every run: each tag a random colour (red, green and blue each 0..199, opaque),
// its default caption and its icon; only the star visible. An empty `random` uses the system's.
void init_TagsCategories(TTagsCategories& cats, const RandomBelow& random = {});

// The colours tags 1 to 10 have before the stored keys are read (gold for the star, then dark
// turquoise, dark orchid, dark orange, dark cyan, deep pink, dodger blue, dark blue, dark khaki,
// dark salmon); tags 11 to 30 keep their random colour.
void apply_default_tag_colors(TTagsCategories& cats);

// Applies the stored keys: a caption that is absent or empty gives the default caption; a colour
// is read as hexadecimal (1 to 8 digits, ARGB) and one that is absent or unreadable keeps the
// colour the tag has; a visibility that is absent or empty gives the default (only the star
// visible), one that is no Boolean gives false. Every icon is redrawn.
void Load_TagsCategories(TTagsCategories& cats, const QStringList& sss);

// The keys to store, in the order they are written: all captions, all colours (8 upper-case hex
// digits), then all visibilities ("-1" / "0"), each for tags 1 to 30.
QStringList TagsCategories_key_list(const TTagsCategories& cats);

// Redraws the icon of tag f: a transparent 16 x 16 bitmap with an anti-aliased filled rounded
// square from (0, 0) to (15, 15), corner 5 x 5, in the tag's colour with its alpha.
void TagsCategories_Color_To_BMP(TTagsCategories& cats, int f);
QImage tag_icon(TAlphaColor color);
// The icon of a tag no font of the catalogue carries: the same square, alpha 70.
QImage faded_tag_icon(TAlphaColor color);
