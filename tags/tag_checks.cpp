/*
 * Turns per-tag counts of the selected fonts into the check state and hint for each tag's box.
 */
#include "tags/tag_checks.h"

#include "persist/lang_text_ids.h"

TagArray<TagCheckRow> tag_check_rows(const TTagsSwithes_Cnt& favs, int F_Sel_Cnt)
{
    TagArray<TagCheckRow> rows;
    const QString label = lang_string(LangText::SelectedFontsWithTag);
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        TagCheckRow& row = rows[k];
        const int n = favs[k];
        // With 4 fonts selected, a count of 0 gives Unchecked, 4 gives Checked and 2 gives Grayed.
        // With nothing selected, a count of 0 meets the first test and stays Unchecked.
        row.state = n == 0 ? TagCheck::Unchecked : n == F_Sel_Cnt ? TagCheck::Checked : TagCheck::Grayed;
        row.hint = label + QStringLiteral(": ") + QString::number(n);
        // Ctrl+1 ... Ctrl+9 toggle tags 1 to 9 and Ctrl+0 tag 10: the hint names the key.
        if (k <= 10)
            row.hint += QStringLiteral(" (Ctrl+%1)").arg(k % 10);
    }
    return rows;
}
