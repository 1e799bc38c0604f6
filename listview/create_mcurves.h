#pragma once
// The outline of a record's text as the exports and the comparison table take it.

#include "listview/text_settings.h"
#include "outline/multi_curves.h"
#include "records/font_rec.h"

class Catalogue;

// The text an outline export of the record takes: `text_for_curves` when not empty; else, in
// glyph mode, the font's own characters (built on demand); else the sample text.
QString curves_text(PFontRec fr, const QString& text_for_curves, const TextSettings& text);

// Captures `text_for_curves` set in the record's font; when it is empty, the font's own
// characters in glyph mode (built on demand), otherwise the sample text. Replaces mCurves;
// leaves it untouched when the font cannot be loaded.
void Create_mCurves(PFontRec fr, const QString& text_for_curves, const TextSettings& text, const Catalogue& catalogue,
    TArray_MultiCurves& mCurves);
