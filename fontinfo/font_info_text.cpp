/*
 * Builds the texts the information window shows for one font record: the glyph count with its
 * uncoded-glyph note, the caption, the embedding wording, and, for a record backed by a file, the
 * name-table strings, companion file names, character sets and PANOSE rows. read_font_info first
 * refuses a record a loading worker has not finished. It then loads the file privately through the
 * catalogue, reads everything, and unloads it before returning. The count text and the caption
 * share one test, so they agree on when the bracketed real count appears.
 */
#include "fontinfo/font_info_text.h"

#include "catalogue/catalogue.h"
#include "catalogue/system_folders.h"
#include "fontfile/tt_props.h"
#include "persist/lang_pack.h"
#include "persist/lang_text_ids.h"
#include "platform/font_handle.h"

#include <QFileInfo>

namespace {

// The name IDs the Copyrights page shows.
constexpr int kNameCopyright = 0;
constexpr int kNameVersion = 5;
constexpr int kNameTrademark = 7;
constexpr int kNameManufacturer = 8;
constexpr int kNameDesigner = 9;
constexpr int kNameDescription = 10;
constexpr int kNameLicense = 13;

// True when the file holds more glyphs than the coded count: 220 coded of 250 real gives true. A
// negative GlyphsCount gives false instead of wrapping to a huge unsigned value.
bool has_uncoded_glyphs(const TFontRec& fr)
{
    return fr.GlyphsCount >= 0 && uint32_t(fr.GlyphsCount) < fr.GlyphsCountReal;
}

QString real_count_suffix(const TFontRec& fr)
{
    // Gives " [250]" for the example above and an empty string otherwise, so callers can append it
    // without testing first.
    return has_uncoded_glyphs(fr) ? QStringLiteral(" [%1]").arg(fr.GlyphsCountReal) : QString();
}

// Keeps only the last path component of each entry, in order and with duplicates.
QStringList file_names(const QStringList& paths)
{
    QStringList names;
    for (const QString& p : paths)
        names.append(QFileInfo(p).fileName());
    return names;
}

} // namespace

QString glyph_count_text(const TFontRec& fr)
{
    QString text = QString::number(fr.GlyphsCount) + real_count_suffix(fr);
    if (has_uncoded_glyphs(fr))
        text += QStringLiteral(" - ") + lang_string(LangText::UncodedGlyphsNotShown);
    return text;
}

QString font_info_caption(const TFontRec& fr)
{
    return fr.FontName + QStringLiteral("   (") + lang_string(LangText::Glyphs) + QStringLiteral(": ")
        + QString::number(fr.GlyphsCount) + real_count_suffix(fr) + QStringLiteral(")");
}

QString embedding_text(uint8_t embeddable)
{
    switch (embeddable) {
    case 0:
        return lang_string(LangText::EmbedYes);
    case 1:
        return lang_string(LangText::EmbedRestricted);
    case 2:
        return lang_string(LangText::EmbedNo);
    }
    return QString();
}

FontInfo read_font_info(TFontRec& fr, const Catalogue& catalogue)
{
    FontInfo info;
    // A loading worker may be writing the record this moment: nothing of it is read until it is done.
    if (fr.FontLoadQuery && !fr.FontLoaded && !fr.Load_Error)
        return info;
    // The count comes from the record alone, so it is filled even when the file below cannot be
    // loaded.
    info.glyph_count = glyph_count_text(fr);
    // A record listed by name has no file to read names, companions or PANOSE from.
    if (!fr.is_file_record() || !catalogue.Try_AddFontResource(&fr))
        return info;

    // emplace marks the file part as present; both early returns above leave it nullopt.
    FontFileInfo& f = info.file.emplace();
    f.caption = font_info_caption(fr);
    f.name = fr.FontName;
    f.unique_name = fr.Font_Props.FullName;
    f.family = fr.Font_Props.FamilyName;
    f.style = fr.Font_Props.StyleName;
    f.dir = fr.Dir;
    const QString path = record_file_path(fr);
    f.files = file_names(get_Files_of_Font(path));

    // Each name ID indexes the Text array of the properties read from the file directly.
    const TT_Props_Rec names = Read_TT_Props(path);
    f.copyright = names.Text[kNameCopyright];
    f.version = names.Text[kNameVersion];
    f.trademark = names.Text[kNameTrademark];
    f.manufacturer = names.Text[kNameManufacturer];
    f.designer = names.Text[kNameDesigner];
    f.description = names.Text[kNameDescription];
    f.license = names.Text[kNameLicense];
    f.embedding = embedding_text(fr.Font_Props.Embeddable);

    // Height 0 and draft quality are written into the record itself before the handle is made, so
    // the change outlasts this call.
    fr.LFontW.lfHeight = 0;
    fr.LFontW.lfQuality = DRAFT_QUALITY;
    if (const auto font = CreateFontIndirectW(fr.LFontW, fr.FFName_Corrected)) {
        f.char_sets = GetAvailableCharSets(*font);
        if (const auto otm = font->GetOutlineTextMetricsW())
            f.panose = panose_rows(otm->otmPanoseNumber);
    }
    // Runs on every path that passed Try_AddFontResource, pairing the load with an unload. The
    // early return above happens before any load.
    catalogue.Try_RemoveFontResource(&fr);
    return info;
}
