/*
 * Reads a catalogue record's font properties through the font services. Read_Font_Props makes a
 * 12-unit draft-quality font, fills names, style and embedding bits, the character count, the
 * Cyrillic flag and the type, then for types 1 and 5 reads the glyph count from maxp.
 * create_screen_font writes that height and quality into the record's LFontW, so later fonts made
 * from the record use them.
 */
#include "fontfile/font_props.h"

#include "platform/byte_reader.h"
#include "platform/font_handle.h"
#include "platform/font_resource_info.h"
#include "records/resource_name.h"

#include <algorithm>

namespace {

constexpr char16_t kCyrillicCapitalA = 0x0410;
constexpr char16_t kCyrillicSmallYa = 0x044F;

// A file record's font is its own loaded file; a name-only record's is the installed face.
std::unique_ptr<FontHandle> create_font(const TFontRec& fr)
{
    // An empty path asks for the installed face by its LOGFONT; otherwise the record's corrected
    // file name is loaded.
    return CreateFontIndirectW(fr.LFontW, fr.is_name_only() ? QString() : fr.FFName_Corrected);
}

std::unique_ptr<FontHandle> create_screen_font(TFontRec& fr)
{
    fr.LFontW.lfQuality = DRAFT_QUALITY;
    fr.LFontW.lfHeight = 12;
    return create_font(fr);
}

uint8_t embeddable(uint32_t fs_type)
{
    // Bit 2 wins over bit 1: fsType 3 gives 2, fsType 1 gives 1, and a value with neither bit
    // gives 0.
    return fs_type & 2 ? 2 : fs_type & 1 ? 1 : 0;
}

bool read_metrics_and_coverage(const FontHandle& font, TFontRec& fr)
{
    const auto otm = font.GetOutlineTextMetricsW();
    if (!otm)
        return false;
    TFont_Props& p = fr.Font_Props;
    p.FaceName = Strip_Control_Chars(otm->otmpFaceName);
    p.FamilyName = Strip_Control_Chars(otm->otmpFamilyName);
    p.StyleName = Strip_Control_Chars(otm->otmpStyleName);
    p.FullName = Strip_Control_Chars(otm->otmpFullName);
    p.Styles = otm->otmfsSelection;
    p.Embeddable = embeddable(otm->otmfsType);

    if (const auto ranges = font.GetFontUnicodeRanges()) {
        fr.GlyphsCount = int32_t(ranges->cGlyphsSupported);
        fr.Template_Text_from_Font.clear();
    }
    const char16_t test[] = { kCyrillicCapitalA, kCyrillicSmallYa };
    const auto glyphs = font.GetGlyphIndicesW(std::u16string_view(test, 2));
    // Both test letters must map to real glyphs; if the lookup returns any other count, the flag
    // keeps its previous value.
    if (glyphs.size() == 2)
        p.Is_Cyrillic = glyphs[0] != MISSING_GLYPH && glyphs[1] != MISSING_GLYPH;
    // When several faces are enumerated, the last one's type is the one kept.
    for (const FontTypeBits& face : font.EnumFontFamiliesExW())
        p.Font_Type = Font_Type_Enum_Proc(face.font_type, face.ntm_flags);
    return true;
}

} // namespace

bool Read_Font_Props(PFontRec fr)
{
    if (!fr)
        return false;
    bool result = false;
    if (auto font = create_screen_font(*fr)) {
        // A query that throws ends the reading early, and result stays false; fields filled before
        // the throw remain in the record.
        try {
            result = read_metrics_and_coverage(*font, *fr);
        } catch (const std::exception&) {
            // a failing query ends the reading; what was read stays
        }
    } else {
        return false;
    }
    // Types 1 and 5 come from the TrueType bit and the TT OpenType flag; a FontDataError leaves
    // GlyphsCountReal as it was.
    if (fr->Font_Props.Font_Type == 1 || fr->Font_Props.Font_Type == 5) {
        try {
            fr->GlyphsCountReal = uint32_t(Get_Glyphs_Count_Real(fr));
        } catch (const std::exception&) {
            // the count stays as it was
        }
    }
    return result;
}

int Get_Glyphs_Count_Real(PFontRec fr)
{
    if (!fr)
        throw FontDataError();
    const auto font = create_font(*fr);
    const auto maxp = font ? font->GetFontData(table_tag("maxp")) : std::nullopt;
    if (!maxp || maxp->size() < 6)
        throw FontDataError();
    // numGlyphs is the big-endian 16-bit value at byte 4, after the 4-byte version, which is why
    // at least 6 bytes are needed.
    return ByteReader(*maxp).be16(4); // numGlyphs
}

int Get_Glyphs_Count(PFontRec fr)
{
    if (!fr)
        return 0;
    try {
        const auto font = create_screen_font(*fr);
        const auto ranges = font ? font->GetFontUnicodeRanges() : std::nullopt;
        return ranges ? int(ranges->cGlyphsSupported) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool Get_Check_Font_Cyrillic(PFontRec fr)
{
    if (!fr)
        return false;
    const auto font = create_font(*fr);
    if (!font)
        return false;
    const auto glyphs = font->GetGlyphIndicesW(std::u16string_view(&kCyrillicCapitalA, 1));
    return glyphs.size() == 1 && glyphs[0] != MISSING_GLYPH;
}

uint32_t Font_Type_Enum_Proc(uint32_t FontType, uint32_t ntmFlags)
{
    uint32_t type = 0;
    // Later checks override earlier ones: the OpenType flags beat the type bits, and the PS flag
    // beats the TT flag, so both flags together give 6.
    if ((FontType & (RASTER_FONTTYPE | DEVICE_FONTTYPE | TRUETYPE_FONTTYPE)) == 0)
        type = 2;
    else if (FontType & RASTER_FONTTYPE)
        type = 3;
    else if (FontType & DEVICE_FONTTYPE)
        type = 4;
    else if (FontType & TRUETYPE_FONTTYPE)
        type = 1;
    if (ntmFlags & NTM_TT_OPENTYPE)
        type = 5;
    if (ntmFlags & NTM_PS_OPENTYPE)
        type = 6;
    return type;
}

QString Get_Font_Description(const QString& FileName)
{
    const auto info = GetFontResourceInfoW(Get_Font_Resource_Name(FileName), FONT_RESOURCE_DESCRIPTION);
    if (!info)
        return {};
    // The bytes are read as UTF-16 units, so an odd trailing byte is dropped, and the text ends at
    // its first NUL.
    QString text(reinterpret_cast<const QChar*>(info->constData()), info->size() / 2);
    const qsizetype nul = text.indexOf(QChar(0));
    return nul >= 0 ? text.left(nul) : text;
}

QString Strip_Control_Chars(const QString& s)
{
    if (std::none_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 32; }))
        return s;
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (c.unicode() >= 32)
            out.append(c);
    return out;
}
