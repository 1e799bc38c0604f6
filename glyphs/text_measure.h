#pragma once
// Text measures shared by the list's rows and the width sort, also run on the per-font workers:
// each call makes its own font objects and writes only the record it was given. The text comes
// in as plain values, so the measuring knows nothing of the list's settings.

#include "platform/text_mode.h"
#include "records/font_rec.h"

#include <QString>

class FontHandle;

// What a row's text is made of.
struct RowTextChoice {
    QString sample_text;     // in its letter case already; unused in glyph mode
    bool glyph_mode = false; // the font's own characters instead of the sample text
    TextMode mode = TEXT_UNICODE;
};

// The text a loaded row shows: the font's own characters in glyph mode (built on demand),
// otherwise the sample text.
QString row_text(TFontRec& fr, const RowTextChoice& text);

// Up to MaxGlyphsCount of the font's own characters from U+0021 on; also fills a_low_byte.
// "" when the record is not loaded or its font cannot be made.
QString Set_Template_String_from_Font(PFontRec FListItem, int MaxGlyphsCount);

// Width of the record's current text at the rows' sample height, by the text mode's rules;
// 0 when the font cannot be created.
int get_Curr_String_Width(PFontRec fr, bool Do_Add_Res, const RowTextChoice& text, int sample_font_height);

// Sum of the characters' advances, each character reaching the font by the text mode.
int measure_text(const FontHandle& font, const QString& text, TextMode mode);
