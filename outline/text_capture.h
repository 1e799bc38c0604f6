#pragma once
// Capturing text set in a font as chain-form contours: each UTF-16 unit (a surrogate pair is
// two characters) drawn with its cell's top-left at (x, 0), x advancing by each character's own
// advance, no kerning. y points down.

#include "outline/multi_curves.h"
#include "records/font_rec.h"

#include <QString>

class Catalogue;
class FontHandle;

// Empties mCurves, then appends the contours of every character of `text`; the first contour of
// each character that has any carries is_Start_New_Char. text_mode is the list's text-encoding
// setting: 2 the UTF-16 unit itself; 1 the unit through the ANSI code page, the byte as the font
// maps it; 0 that byte b taken as the character U+00b. False (and mCurves empty) for another mode.
bool capture_text_curves(const FontHandle& font, const QString& text, int text_mode, TArray_MultiCurves& mCurves);

// The same for a catalogued font at an em of 3000 pixels. The record keeps lfHeight -3000 and
// proof quality in its LFontW. False, with mCurves untouched, when fr is null or its font cannot
// be made available (the catalogue's Try_AddFontResource) or created. The font is released
// again on every way out.
bool capture_record_curves(PFontRec fr, const QString& text, int text_mode, const Catalogue& catalogue,
    TArray_MultiCurves& mCurves);
bool capture_record_curves(TFontRec& fr, const QString& text, int text_mode, const Catalogue& catalogue,
    TArray_MultiCurves& mCurves);
