#pragma once
// How the sample text of every row is chosen, split into tab columns and handed to the fonts.

#include "glyphs/text_measure.h"
#include "persist/delimited_text.h"
#include "platform/text_mode.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

struct TextSettings {
    QString F_SampleText = QStringLiteral("Sample Text");
    uint8_t F_DrawText_Case = 0; // 0 as typed, 1 lower case, 2 upper case
    uint8_t F_DrawText_UNICODE_ANSI = TEXT_UNICODE;
    bool F_Show_Template_as_Glyps_from_Fonts = false;
    bool F_Indicate_Empty_Glyphs = true;
    uint8_t F_TextAlign = 0; // 0 left, 1 centre, 2 right
    std::vector<int> F_TabStops; // ascending x positions
    bool F_TabStops_Show = true;
    QStringList F_Substrings;
    QStringList F_Lister_Filter_Text;
    // Where the filter strings were searched: name, file name, path.
    std::array<bool, 3> F_Lister_Filter_Text_Places {};

    bool glyph_mode() const { return F_Show_Template_as_Glyps_from_Fonts; }
    bool tab_columns_in_use() const { return F_TabStops_Show && !F_TabStops.empty(); }
    // Tab columns shape the sample text only; glyph mode shows the font's own characters.
    bool tab_layout() const { return tab_columns_in_use() && !glyph_mode(); }
    QString cased_sample_text() const;
    // The row text as the measuring below the list takes it.
    RowTextChoice row_text_choice() const;
    void Prepare_F_Substrings();
};
