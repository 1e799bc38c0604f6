#include "listview/create_mcurves.h"

#include "glyphs/text_measure.h"
#include "outline/text_capture.h"

void Create_mCurves(PFontRec fr, const QString& text_for_curves, const TextSettings& text, const Catalogue& catalogue,
    TArray_MultiCurves& mCurves)
{
    if (!fr)
        return;
    QString s = text_for_curves;
    if (s.isEmpty()) {
        if (text.glyph_mode()) {
            if (fr->Template_Text_from_Font.isEmpty())
                Set_Template_String_from_Font(fr, 50);
            s = fr->Template_Text_from_Font;
        } else {
            s = text.F_SampleText;
        }
    }
    capture_record_curves(fr, s, text.F_DrawText_UNICODE_ANSI, catalogue, mCurves);
}
