/*
 * Serialises a font record as JsonLine fields: the fields a reading pass fills, the catalogue
 * position and file fields, and the LOGFONTW as a nested object built as raw JSON text. Callers
 * append these to a line of their own, so the order of the field calls here is the order of the
 * keys in the output.
 */
#include "cli/record_json.h"

QByteArray logfont_json(const LOGFONTW& lf)
{
    JsonLine o(256);
    o.field("lfHeight", lf.lfHeight)
        .field("lfWidth", lf.lfWidth)
        .field("lfEscapement", lf.lfEscapement)
        .field("lfOrientation", lf.lfOrientation)
        .field("lfWeight", lf.lfWeight)
        .field("lfItalic", uint32_t(lf.lfItalic))
        .field("lfUnderline", uint32_t(lf.lfUnderline))
        .field("lfStrikeOut", uint32_t(lf.lfStrikeOut))
        .field("lfCharSet", uint32_t(lf.lfCharSet))
        .field("lfOutPrecision", uint32_t(lf.lfOutPrecision))
        .field("lfClipPrecision", uint32_t(lf.lfClipPrecision))
        .field("lfQuality", uint32_t(lf.lfQuality))
        .field("lfPitchAndFamily", uint32_t(lf.lfPitchAndFamily))
        .field("lfFaceName", logfont_face_name(lf));
    return o.text();
}

void append_read_fields(JsonLine& line, const TFontRec& fr)
{
    const TFont_Props& p = fr.Font_Props;
    line.field("Load_Error", fr.Load_Error.load())
        .field("FontName", fr.FontName)
        .field("FamilyName", p.FamilyName)
        .field("FaceName", p.FaceName)
        .field("StyleName", p.StyleName)
        .field("FullName", p.FullName)
        .field("Styles", p.Styles)
        .field("Font_Type", p.Font_Type)
        .field("GlyphsCount", fr.GlyphsCount)
        .field("GlyphsCountReal", fr.GlyphsCountReal)
        .field("Font_Width_Curr", fr.Font_Width_Curr)
        .field("Is_Cyrillic", p.Is_Cyrillic)
        .field("Embeddable", uint32_t(p.Embeddable))
        .raw("LFontW", logfont_json(fr.LFontW));
}

void append_catalogue_fields(JsonLine& line, const TFontRec& fr)
{
    QByteArray tags = "[";
    // Tags are listed by number in ascending order from First to Last, and only where Categories
    // is set: tags 1 and 3 give [1,3], and no tags give [].
    for (int t = TTagsSwithes::First; t <= TTagsSwithes::Last; ++t)
        if (fr.Categories[t]) {
            // A size above 1 means a number already follows the opening bracket, so a comma has to
            // go before the next one.
            if (tags.size() > 1)
                tags += ',';
            tags += QByteArray::number(t);
        }
    line.field("idx_Showing", fr.idx_Showing)
        .field("idx_MatrixOrig", fr.idx_MatrixOrig)
        .field("Dir", fr.Dir)
        .field("FName", fr.FName)
        .field("FFName_Corrected", fr.FFName_Corrected)
        .raw("tags", tags + ']');
}
