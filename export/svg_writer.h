#pragma once
// The outline as an SVG document: one black-filled path per character.

#include "outline/multi_curves.h"

#include <QByteArray>

// Appends the document of mCurves (chain-form contours in capture units, y down) to ms. A
// capture unit becomes 1/50 px (the em is 60 px); the picture starts at the outline's top-left.
// Overwrites every contour's ptsF with the scaled points. An outline without contours gives a
// 0 x 0 px document without paths.
void SVG_Prepare(QByteArray& ms, TArray_MultiCurves& mCurves);
