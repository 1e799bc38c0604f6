#pragma once
// The small pictures of the list rows, drawn once from our SVGs: the font-type icons and the
// marks of installed and system fonts.

#include <QImage>

struct ListIcons {
    QImage f_TT, f_OT, f_PS, f_Ras; // 12 × 12
    QImage installed, system;       // 16 × 16

    static const ListIcons& get();
    // The icon of a font type, or nullptr for a type without one.
    const QImage* font_type(uint32_t Font_Type) const;
};
