#pragma once
// The number format of the text exports: what every reader of PostScript and SVG parses, the
// same whatever the user's locale.

#include <QByteArray>

// At most 15 significant digits, plain decimal (never an exponent), no trailing zeros, no point
// for a whole number, "." as the decimal separator; zero (and -0) is "0". A value that is not a
// number or infinite has no place in a drawing and prints as "0".
QByteArray export_number(double v);
