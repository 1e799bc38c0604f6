/*
 * Derives the text each row shows from the sample text. It applies the chosen letter case, passes
 * either that text or glyph mode on to the measuring, and splits the text into one piece per tab
 * column.
 */
#include "listview/text_settings.h"

QString TextSettings::cased_sample_text() const
{
    switch (F_DrawText_Case) {
    case 1:
        return F_SampleText.toLower();
    case 2:
        return F_SampleText.toUpper();
    default:
        return F_SampleText;
    }
}

RowTextChoice TextSettings::row_text_choice() const
{
    // Glyph mode shows the font's own characters; casing the sample text there would be wasted.
    return { glyph_mode() ? QString() : cased_sample_text(), glyph_mode(), TextMode(F_DrawText_UNICODE_ANSI) };
}

void TextSettings::Prepare_F_Substrings()
{
    F_Substrings = split_delimited_words(cased_sample_text());
    // N tab stops make N+1 columns, and surplus pieces are joined onto the last allowed one with a
    // space: pieces a, b, c, d with one stop become a, "c d" joined onto b, giving a and "b c d".
    const qsizetype allowed = qsizetype(F_TabStops.size()) + 1;
    while (F_Substrings.size() > allowed) {
        const qsizetype c = F_Substrings.size();
        F_Substrings[c - 2] += u' ' + F_Substrings[c - 1];
        F_Substrings.removeLast();
    }
}
