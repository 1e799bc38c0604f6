/*
 * Measures the sample text a row draws for a font record and builds each record's glyph template.
 * ResourceLoad adds a file record's font resource for the length of one call and removes it when
 * destroyed, so the font can be created from its file. row_text picks either the cased sample text
 * or the record's template, building the template on first use. get_Curr_String_Width sizes the
 * font and sums the glyph advances of each character through measure_text.
 */
#include "listview/text_measure.h"

#include "listview/sized_font.h"
#include "platform/font_registry.h"

namespace {

// Holds a private load of a file record's resource for one call.
class ResourceLoad {
public:
    ResourceLoad(const TFontRec& fr, bool wanted)
        : name_(wanted && fr.is_file_record() ? fr.FFName_Corrected : QString())
    {
        // Nothing to load counts as success; a failed add clears the name so the destructor
        // removes nothing.
        ok_ = name_.isEmpty() || AddFontResourceExW(name_) > 0;
        if (!ok_)
            name_.clear();
    }
    ~ResourceLoad()
    {
        if (!name_.isEmpty())
            RemoveFontResourceExW(name_);
    }
    ResourceLoad(const ResourceLoad&) = delete;
    ResourceLoad& operator=(const ResourceLoad&) = delete;
    bool ok() const { return ok_; }

private:
    QString name_;
    bool ok_ = false;
};

} // namespace

int measure_text(const FontHandle& font, const QString& text, TextMode mode)
{
    int w = 0;
    for (QChar c : text) {
        const char16_t u = text_mode_unit(c.unicode(), mode);
        // Each UTF-16 unit is looked up alone, so a surrogate pair costs two lookups and two
        // advances.
        const uint16_t g = mode == TEXT_ANSI ? font.glyph_index_ansi(char(u)) : font.GetGlyphIndicesW(std::u16string_view(&u, 1)).front();
        w += font.glyph_advance(g);
    }
    return w;
}

QString row_text(TFontRec& fr, const TextSettings& text)
{
    if (!text.glyph_mode())
        return text.cased_sample_text();
    if (fr.Template_Text_from_Font.isEmpty())
        Set_Template_String_from_Font(&fr, 50);
    return fr.Template_Text_from_Font;
}

QString Set_Template_String_from_Font(PFontRec FListItem, int MaxGlyphsCount)
{
    if (!FListItem)
        return {};
    TFontRec& fr = *FListItem;
    fr.Template_Text_from_Font.clear();
    fr.a_low_byte.clear();
    // Both outputs are already cleared, so every early return leaves them empty.
    if (!fr.FontLoaded || fr.Load_Error || !(fr.is_file_record() || !fr.FontName.isEmpty()))
        return {};
    const ResourceLoad load(fr, true);
    if (!load.ok())
        return {};
    fr.LFontW.lfQuality = DRAFT_QUALITY;
    const auto font = CreateFontIndirectW(fr.LFontW, fr.is_file_record() ? fr.FFName_Corrected : QString());
    if (!font)
        return {};
    QString collected;
    // Walks code points from 0x21 upward and stops at MaxGlyphsCount: with 50, the first 50 code
    // points the font maps make the template.
    for (uint32_t cp = 0x21; cp <= 0xFFFF && collected.size() < MaxGlyphsCount; ++cp) {
        const char16_t u = char16_t(cp);
        if (font->GetGlyphIndicesW(std::u16string_view(&u, 1)).front() != MISSING_GLYPH)
            collected += QChar(u);
    }
    if (const auto ranges = font->GetFontUnicodeRanges())
        for (const UnicodeRange& r : ranges->ranges)
            fr.a_low_byte.push_back(r.first);
    fr.Template_Text_from_Font = collected;
    return collected;
}

int get_Curr_String_Width(PFontRec fr, bool Do_Add_Res, const TextSettings& text, int sample_font_height)
{
    if (!fr)
        return 0;
    const ResourceLoad load(*fr, Do_Add_Res);
    // The height is written into the record's LOGFONT and stays there after the call.
    fr->LFontW.lfHeight = sample_font_height;
    const auto font = CreateFontIndirectW(fr->LFontW, fr->is_file_record() ? fr->FFName_Corrected : QString());
    if (!font)
        return 0;
    return measure_text(*font, row_text(*fr, text), TextMode(text.F_DrawText_UNICODE_ANSI));
}
