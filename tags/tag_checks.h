#pragma once
// What the check boxes of the tags page show for the current selection: per tag, unchecked
// when no selected font carries it, checked when all do, grayed when some do, and a hint with
// the count (and the key that toggles the tag, for tags 1 to 10).

#include "records/tags_switches.h"

#include <QString>

enum class TagCheck { Unchecked, Checked, Grayed };

struct TagCheckRow {
    TagCheck state = TagCheck::Unchecked;
    QString hint;
};

// `favs`: the selected fonts per tag (Get_Favorites_In_List_Selected); `F_Sel_Cnt`: how many
// fonts are selected.
TagArray<TagCheckRow> tag_check_rows(const TTagsSwithes_Cnt& favs, int F_Sel_Cnt);

// The boxes take clicks only with a selection, and never while the installed fonts are shown.
inline bool tag_checks_enabled(int F_Sel_Cnt, bool F_is_System_Fonts_List_Loaded)
{
    return F_Sel_Cnt > 0 && !F_is_System_Fonts_List_Loaded;
}
