/*
 * Picks the text an outline capture sets in a record's font, then hands it to
 * capture_record_curves with the record, the text mode and the catalogue.
 */
#include "listview/create_mcurves.h"

#include "glyphs/text_measure.h"
#include "outline/text_capture.h"

QString curves_text(PFontRec fr, const QString& text_for_curves, const TextSettings& text)
{
    // An explicit text always wins. A null record also returns it as it is, even when it is empty.
    if (!text_for_curves.isEmpty() || !fr)
        return text_for_curves;
    if (text.glyph_mode()) {
        if (fr->Template_Text_from_Font.isEmpty())
            Set_Template_String_from_Font(fr, 50);
        return fr->Template_Text_from_Font;
    }
    return text.F_SampleText;
}

void Create_mCurves(PFontRec fr, const QString& text_for_curves, const TextSettings& text, const Catalogue& catalogue,
    TArray_MultiCurves& mCurves)
{
    if (!fr)
        return;
    capture_record_curves(fr, curves_text(fr, text_for_curves, text), text.F_DrawText_UNICODE_ANSI, catalogue, mCurves);
}
