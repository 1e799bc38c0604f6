#pragma once
// The PANOSE classification of a face as the information window lists it: ten rows of a
// padded property name and the name of the face's digit for that property.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

struct PanoseRow {
    QString key;   // padded with spaces to kPanoseKeyWidth
    QString value;
};

inline constexpr int kPanoseKeyWidth = 15;

// The ten rows in the window's order (ArmStyle, Contrast, FamilyType, Letterform, Midline,
// Proportion, SerifStyle, StrokeVariation, XHeight, Weight) from the ten digits in the order the
// font stores them (family type, serif style, weight, proportion, contrast, stroke variation, arm
// style, letterform, midline, x-height). A digit past its table's end shows as the digit alone;
// the weight also names its digit: "Bold (#8)".
std::vector<PanoseRow> panose_rows(const std::array<uint8_t, 10>& digits);
