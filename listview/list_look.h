#pragma once
// What the list drawing reads besides the geometry and the text settings: the current style,
// its derived colours, the theme and the tag table.

#include "listview/style_preset.h"
#include "listview/tag_labels.h"

struct ListLook {
    TStylePreset style = StylePreset_Default;
    StyleColors colors = Set_Colors(StylePreset_Default, false);
    bool dark_theme = false;
    TagTable tags;

    void set_style(const TStylePreset& s)
    {
        style = s;
        colors = Set_Colors(s, dark_theme);
    }
};
