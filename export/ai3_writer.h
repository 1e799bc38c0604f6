#pragma once
// The outline as an Illustrator 3 document: PostScript text that drawing programs open and paste.

#include "outline/multi_curves.h"

#include <QByteArray>

// Appends the document of mCurves (chain-form contours in capture units, y down) to ms. One
// capture unit becomes 1/100 point and y is turned upwards, measured from the lowest point. The
// contours of one character form one compound path. An outline without contours gives a
// document with a 0 0 0 0 bounding box and no paths.
void AI3_Prepare(QByteArray& ms, const TArray_MultiCurves& mCurves);
