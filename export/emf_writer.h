#pragma once
// Our own enhanced-metafile writer: the outline of a text as one stroked path per character,
// with the default black one-pixel pen and no fill, in device pixels of a 96-dpi reference.

#include "platform/font_handle.h"

#include <QByteArray>
#include <QSize>

#include <span>

// The metafile of a text whose characters' paths are `chars` (move, line and cubic Bézier
// points with PT_* codes, PT_CLOSEFIGURE or-ed into a figure's last point, each path already at
// its character's pen position and without the background box), in a picture of `size` pixels
// (the text's total advance and height). Points before a figure's move-to and points of unknown
// type are left out. The header bounds hold every point written; the frame covers both the
// picture and the points, so nothing that sticks out of the text box is cut off.
QByteArray write_emf(std::span<const TextPath> chars, QSize size);

// Record types of the format that the writer uses and a reader of its files meets.
enum EmfRecordType : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYBEZIERTO = 5,
    EMR_EOF = 14,
    EMR_MOVETOEX = 27,
    EMR_SELECTOBJECT = 37,
    EMR_LINETO = 54,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_STROKEPATH = 64,
};

// The reference device the header describes: 96 dots per inch.
constexpr int kEmfReferenceDpi = 96;
constexpr int kHundredthMmPerInch = 2540;
