#pragma once
// The small pictures of the list, drawn once from our SVGs: the font-type icons, the marks of
// installed and system fonts, and the tab-stop marker of the ruler.

#include <QImage>

struct ListIcons {
    QImage f_TT, f_OT, f_PS, f_Ras; // 12 × 12
    QImage installed, system;       // 16 × 16
    QImage tab_stop;                // 16 × 16

    static const ListIcons& get();
    // The icon of a font type, or nullptr for a type without one.
    const QImage* font_type(uint32_t Font_Type) const;
};

// An SVG of the program's resources drawn at size × size.
QImage render_svg(const QString& resource, int size);
