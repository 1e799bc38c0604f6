#include "platform/face_facts.h"

#include "platform/pfm_metrics.h"
#include "platform/utf16be_text.h"

#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_TYPE1_TABLES_H
#include FT_FONT_FORMATS_H

#include <cstring>
#include <optional>

namespace {

constexpr FT_UShort kPlatformMac = 1;
constexpr FT_UShort kPlatformWindows = 3;
constexpr FT_UShort kLangEnglishUS = 0x0409;

// OS/2 fsSelection bits, and the weight from which Windows counts a font as bold.
constexpr uint16_t kSelectionItalic = 0x01;
constexpr uint16_t kSelectionBold = 0x20;
constexpr uint16_t kFirstBoldWeight = 600;

// Macintosh Roman bytes 0x80..0xFF; the lower half is ASCII.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

QString mac_roman(const FT_Byte* s, FT_UInt len)
{
    QString out(qsizetype(len), Qt::Uninitialized);
    for (FT_UInt i = 0; i < len; ++i)
        out[qsizetype(i)] = QChar(s[i] < 0x80 ? char16_t(s[i]) : kMacRomanHigh[s[i] - 0x80]);
    return out;
}

// Names 1 to 4 as Windows reports them: Windows-platform records, US English when there is one,
// otherwise the first of that name ID; a Macintosh Roman record only when the font has no
// Windows record at all for that ID.
struct NamePick {
    QString text;
    int rank = 0; // 0 none, 1 Mac, 2 Windows other language, 3 Windows US English
};

void read_names(FT_Face face, FaceFacts& f)
{
    std::array<NamePick, 5> pick{};
    const FT_UInt n = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < n; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id < 1 || name.name_id > 4)
            continue;
        int rank = 0;
        if (name.platform_id == kPlatformWindows)
            rank = name.language_id == kLangEnglishUS ? 3 : 2;
        else if (name.platform_id == kPlatformMac && name.encoding_id == 0 && name.language_id == 0)
            rank = 1;
        auto& p = pick[name.name_id];
        if (rank <= p.rank)
            continue;
        p.rank = rank;
        p.text = rank == 1 ? mac_roman(name.string, name.string_len)
                           : utf16be_text(QByteArrayView(name.string, qsizetype(name.string_len)));
    }
    f.family_name = pick[1].text;
    f.style_name = pick[2].text;
    f.unique_name = pick[3].text;
    f.full_name = pick[4].text;
}

bool has_table(FT_Face face, FT_ULong tag)
{
    FT_ULong len = 0;
    return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &len) == 0;
}

OutlineKind outline_kind(FT_Face face)
{
    if (!FT_IS_SCALABLE(face))
        return OutlineKind::None;
    const char* format = FT_Get_Font_Format(face);
    if (!format)
        return OutlineKind::Other;
    if (std::strcmp(format, "TrueType") == 0)
        return OutlineKind::TrueType;
    if (std::strcmp(format, "CFF") == 0)
        return FT_IS_SFNT(face) ? OutlineKind::Cff : OutlineKind::Other;
    if (std::strcmp(format, "Type 1") == 0 || std::strcmp(format, "CID Type 1") == 0)
        return OutlineKind::Type1;
    return OutlineKind::Other;
}

void add_code(std::vector<UnicodeRange>& ranges, char16_t c)
{
    if (!ranges.empty() && ranges.back().first + ranges.back().count == c && ranges.back().count < 0xFFFF)
        ++ranges.back().count;
    else
        ranges.push_back({ c, 1 });
}

// The BMP code points the selected cmap maps, as runs in increasing order. A symbol cmap also
// answers U+0020..U+00FF for its U+F020..U+F0FF, as Windows does.
void read_ranges(FT_Face face, FaceFacts& f)
{
    if (!face->charmap)
        return;
    std::vector<char16_t> codes; // only for a symbol font, whose low codes are merged in after
    FT_UInt gid = 0;
    UnicodeRange run;
    for (FT_ULong c = FT_Get_First_Char(face, &gid); gid != 0 && c <= 0xFFFF; c = FT_Get_Next_Char(face, c, &gid)) {
        if (f.symbol_cmap) {
            codes.push_back(char16_t(c));
        } else if (run.count > 0 && run.count < 0xFFFF && run.first + run.count == c) {
            ++run.count;
        } else {
            if (run.count > 0)
                f.ranges.push_back(run);
            run = { char16_t(c), 1 };
        }
    }
    if (run.count > 0)
        f.ranges.push_back(run);
    if (f.symbol_cmap) {
        std::vector<char16_t> low;
        for (char16_t c : codes)
            if (c >= 0xF020 && c <= 0xF0FF)
                low.push_back(char16_t(c - 0xF000));
        std::vector<char16_t> merged;
        merged.reserve(codes.size() + low.size());
        std::merge(codes.begin(), codes.end(), low.begin(), low.end(), std::back_inserter(merged));
        merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
        for (char16_t c : merged)
            add_code(f.ranges, c);
    }
    for (const UnicodeRange& r : f.ranges)
        f.supported_chars += r.count;
}

void read_metrics(FT_Face face, FaceFacts& f)
{
    f.units_per_em = face->units_per_EM ? face->units_per_EM : 1000;
    f.bbox = { int16_t(face->bbox.xMin), int16_t(face->bbox.yMin), int16_t(face->bbox.xMax), int16_t(face->bbox.yMax) };

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF) {
        f.weight = os2->usWeightClass;
        f.fs_selection = os2->fsSelection;
        f.fs_type = os2->fsType;
        std::memcpy(f.panose.data(), os2->panose, f.panose.size());
        f.cell_ascent = os2->usWinAscent;
        f.cell_descent = os2->usWinDescent;
    } else {
        const bool bold = face->style_flags & FT_STYLE_FLAG_BOLD;
        f.weight = bold ? 700 : 400;
        f.fs_selection = uint16_t((face->style_flags & FT_STYLE_FLAG_ITALIC ? kSelectionItalic : 0) | (bold ? kSelectionBold : 0));
        const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        f.cell_ascent = hhea ? hhea->Ascender : face->ascender;
        f.cell_descent = hhea ? -hhea->Descender : -face->descender;
    }
    // An .afm may say 0 for both (Debian's Type 1 fonts do); the font's box stands in then.
    if (f.cell_ascent + f.cell_descent <= 0) {
        f.cell_ascent = f.bbox[3];
        f.cell_descent = -f.bbox[1];
    }
    if (f.cell_ascent + f.cell_descent <= 0) {
        f.cell_ascent = f.units_per_em;
        f.cell_descent = 0;
    }
}

// The weight class of a Type 1 font's weight name (FontInfo /Weight), compared without regard
// to case, spaces and hyphens; FreeType itself tells only "Bold" and "Black" apart from the rest.
std::optional<uint16_t> weight_of_name(const char* name)
{
    struct NamedWeight {
        const char* name;
        uint16_t weight;
    };
    static constexpr NamedWeight kWeights[] = {
        { "thin", 100 }, { "extralight", 200 }, { "ultralight", 200 }, { "light", 300 }, { "book", 400 },
        { "regular", 400 }, { "normal", 400 }, { "roman", 400 }, { "medium", 500 }, { "demi", 600 },
        { "demibold", 600 }, { "semibold", 600 }, { "bold", 700 }, { "extrabold", 800 }, { "ultrabold", 800 },
        { "heavy", 900 }, { "black", 900 },
    };
    if (!name)
        return std::nullopt;
    QString key = QString::fromLatin1(name).toLower();
    key.remove(u' ');
    key.remove(u'-');
    for (const NamedWeight& w : kWeights)
        if (key == QLatin1String(w.name))
            return w.weight;
    return std::nullopt;
}

void apply_type1_names(FT_Face face, std::span<const uint8_t> metrics_file, FaceFacts& f)
{
    // Windows lists a Type 1 font under the face name of its .pfm file.
    const std::optional<PfmMetrics> pfm = read_pfm_metrics(metrics_file);
    f.family_name = pfm ? pfm->face_name : QString::fromUtf8(face->family_name);
    f.style_name = QString::fromUtf8(face->style_name);
    if (const char* ps = FT_Get_Postscript_Name(face))
        f.unique_name = QString::fromLatin1(ps);
    PS_FontInfoRec info;
    const bool has_info = FT_Get_PS_Font_Info(face, &info) == 0;
    if (has_info && info.full_name)
        f.full_name = QString::fromLatin1(info.full_name);
    // Without a .pfm (as Linux ships them) the font's own weight name tells its weight, so a
    // "Demi" is as bold as its .pfm would make it.
    std::optional<uint16_t> weight = pfm ? std::optional<uint16_t>(pfm->weight) : std::nullopt;
    if (!weight && has_info)
        weight = weight_of_name(info.weight);
    if (weight) {
        const bool italic = pfm ? pfm->italic : bool(face->style_flags & FT_STYLE_FLAG_ITALIC);
        f.weight = *weight;
        f.fs_selection = uint16_t((italic ? kSelectionItalic : 0) | (*weight >= kFirstBoldWeight ? kSelectionBold : 0));
    }
}

} // namespace

FaceFacts compute_face_facts(FT_Face face, std::span<const uint8_t> metrics_file)
{
    FaceFacts f;
    f.valid = true;
    f.outlines = outline_kind(face);
    f.symbol_cmap = face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL;
    f.has_dsig = FT_IS_SFNT(face) && has_table(face, TTAG_DSIG);
    f.native_hinting = f.outlines == OutlineKind::Cff || f.outlines == OutlineKind::Type1
        || (f.outlines == OutlineKind::TrueType && (has_table(face, TTAG_fpgm) || has_table(face, TTAG_prep)));
    read_metrics(face, f);
    read_names(face, f);
    if (f.outlines == OutlineKind::Type1)
        apply_type1_names(face, metrics_file, f);
    if (f.family_name.isEmpty())
        f.family_name = QString::fromUtf8(face->family_name);
    if (f.style_name.isEmpty())
        f.style_name = QString::fromUtf8(face->style_name);
    if (f.full_name.isEmpty())
        f.full_name = f.style_name.isEmpty() ? f.family_name : f.family_name + u' ' + f.style_name;
    if (f.unique_name.isEmpty())
        f.unique_name = f.full_name;
    read_ranges(face, f);

    f.logfont.lfHeight = -16;
    f.logfont.lfWeight = f.weight;
    f.logfont.lfItalic = f.fs_selection & kSelectionItalic;
    f.logfont.lfCharSet = DEFAULT_CHARSET;
    set_logfont_face_name(f.logfont, f.family_name);
    return f;
}
