#pragma once
// The outline of a record's text as the exports and the comparison table take it.

#include "listview/text_settings.h"
#include "outline/multi_curves.h"
#include "records/font_rec.h"

class Catalogue;

// The text an export of the record draws: `text_for_curves` when it is not empty; otherwise the
// font's own characters in glyph mode (built on demand), else the sample text.
QString curves_text(TFontRec& fr, const QString& text_for_curves, const TextSettings& text);

// Captures curves_text(...) set in the record's font. Replaces mCurves; leaves it untouched when
// the font cannot be loaded.
void Create_mCurves(PFontRec fr, const QString& text_for_curves, const TextSettings& text, const Catalogue& catalogue,
    TArray_MultiCurves& mCurves);
