#pragma once
// What the information window shows for a record on its General, Copyrights and PANOSE pages and
// in its caption, read the way the window fills them.

#include "fontinfo/char_sets.h"
#include "fontinfo/panose_texts.h"
#include "records/font_rec.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Catalogue;

// The glyph count: "220", or "220 [250] - " and the note on uncoded glyphs when the font has
// glyphs that no character reaches.
QString glyph_count_text(const TFontRec& fr);
// FontName + "   (Glyphs: 220 [250])", the bracket only when some glyphs are uncoded.
QString font_info_caption(const TFontRec& fr);
// The embedding text for Font_Props.Embeddable (0 free, 1 restricted, 2 forbidden).
QString embedding_text(uint8_t embeddable);

// What the font file itself gives, read while it is loaded privately.
struct FontFileInfo {
    QString caption;
    // General page
    QString name, unique_name, family, style, dir;
    QStringList files; // the font file and its companions, names only
    std::vector<CharSetEntry> char_sets;
    // Copyrights page
    QString copyright, version, trademark, manufacturer, designer, description, license;
    QString embedding;
    // PANOSE page; nullopt for a font without outline metrics (the page keeps what it showed)
    std::optional<std::vector<PanoseRow>> panose;
};

struct FontInfo {
    QString glyph_count; // empty while a loading worker still reads the record
    // nullopt when the font could not be loaded privately, or has no file (installed fonts):
    // the pages keep what they showed before.
    std::optional<FontFileInfo> file;
};

// Reads everything for `fr`; nothing while a loading worker still reads it. The record's LFontW keeps height 0 and draft quality, the
// description the PANOSE digits are read with.
FontInfo read_font_info(TFontRec& fr, const Catalogue& catalogue);
