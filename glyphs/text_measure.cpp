/*
 * Measures a font record's row text and builds the sample of the font's own characters.
 * measure_text adds up glyph advances. row_text returns either the sample text or the record's
 * cached characters, and builds that cache through Set_Template_String_from_Font when it is empty.
 * get_Curr_String_Width writes the sample height into the record's LFontW, creates the font from
 * it and measures row_text with it. Building the characters writes Template_Text_from_Font and
 * a_low_byte into the record, so even a measurement can change the record it is given.
 */
#include "glyphs/text_measure.h"

#include "platform/font_handle.h"
#include "platform/font_registry.h"

namespace {

// A file record's resource for the length of a call, when asked for.
QString resource_to_load(const TFontRec& fr, bool wanted)
{
    return wanted && fr.is_file_record() ? fr.FFName_Corrected : QString();
}

} // namespace

int measure_text(const FontHandle& font, const QString& text, TextMode mode)
{
    int w = 0;
    // Each UTF-16 unit is looked up and advanced on its own, surrogate halves included.
    for (QChar c : text)
        w += font.glyph_advance(font.glyph_in_text_mode(c.unicode(), mode));
    return w;
}

QString row_text(TFontRec& fr, const RowTextChoice& text)
{
    if (!text.glyph_mode)
        return text.sample_text;
    // The build is capped at 50 characters. When it yields "" (for example, the font is not loaded
    // yet), the cache stays empty and the next call tries again.
    if (fr.Template_Text_from_Font.isEmpty())
        Set_Template_String_from_Font(&fr, 50);
    return fr.Template_Text_from_Font;
}

QString Set_Template_String_from_Font(PFontRec FListItem, int MaxGlyphsCount)
{
    if (!FListItem)
        return {};
    TFontRec& fr = *FListItem;
    // Both are cleared before any check, so every early return leaves the record with an empty
    // template and no ranges.
    fr.Template_Text_from_Font.clear();
    fr.a_low_byte.clear();
    // Needs a loaded record with no load error that is either a file record or has a face name.
    if (!fr.FontLoaded || fr.Load_Error || !(fr.is_file_record() || !fr.FontName.isEmpty()))
        return {};
    const ScopedFontResource load(resource_to_load(fr, true));
    if (!load.ok())
        return {};
    // Written into the record's own LFontW, so the draft quality stays there for later fonts made
    // from this record until someone sets it again.
    fr.LFontW.lfQuality = DRAFT_QUALITY;
    const auto font = CreateFontIndirectW(fr.LFontW, fr.is_file_record() ? fr.FFName_Corrected : QString());
    if (!font)
        return {};
    QString collected;
    // The scan starts past the space and control characters and stops after MaxGlyphsCount hits.
    // With 50 and a font covering ASCII, it collects U+0021 through U+0052, that is "!" to "R".
    for (uint32_t cp = 0x21; cp <= 0xFFFF && collected.size() < MaxGlyphsCount; ++cp) {
        const char16_t u = char16_t(cp);
        if (font->GetGlyphIndicesW(std::u16string_view(&u, 1)).front() != MISSING_GLYPH)
            collected += QChar(u);
    }
    // a_low_byte takes each range's `first` value, in the order the font reports the ranges.
    if (const auto ranges = font->GetFontUnicodeRanges())
        for (const UnicodeRange& r : ranges->ranges)
            fr.a_low_byte.push_back(r.first);
    fr.Template_Text_from_Font = collected;
    return collected;
}

int get_Curr_String_Width(PFontRec fr, bool Do_Add_Res, const RowTextChoice& text, int sample_font_height)
{
    if (!fr)
        return 0;
    const ScopedFontResource load(resource_to_load(*fr, Do_Add_Res));
    // The height stays in the record after the call, like the quality that an earlier build may
    // have left there.
    fr->LFontW.lfHeight = sample_font_height;
    const auto font = CreateFontIndirectW(fr->LFontW, fr->is_file_record() ? fr->FFName_Corrected : QString());
    if (!font)
        return 0;
    return measure_text(*font, row_text(*fr, text), text.mode);
}
