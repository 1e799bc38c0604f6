#pragma once
// The colours of the character table and the glyph view, light and dark ("negative").

#include <QColor>

#include <cstdint>

struct CharMapLook {
    bool dark = false;

    QColor table_background() const { return dark ? QColor(0x33, 0x33, 0x33) : QColor(Qt::white); }
    QColor selected_cell() const { return dark ? QColor(0x00, 0x46, 0x64) : QColor(0xB0, 0xE0, 0xE6); }
    QColor ink() const { return dark ? QColor(Qt::white) : QColor(Qt::black); }
    QColor cell_edge() const { return dark ? QColor(0x55, 0x55, 0x55) : QColor(0xC0, 0xC0, 0xC0); }
    QColor view_background() const { return dark ? QColor(0x33, 0x33, 0x33) : QColor(0xF7, 0xF7, 0xF7); }
    QColor em_box() const { return dark ? QColor(Qt::black) : QColor(Qt::white); }
    QColor baseline() const { return dark ? QColor::fromRgba(0x22FFFFFFu) : QColor::fromRgba(0x22000000u); }
    QColor baseline_label() const { return dark ? QColor(0x33, 0x33, 0x33) : QColor(0xCC, 0xCC, 0xCC); }
    // The outline's colours (ARGB): a solid fill without stroke in the ink of the look when the
    // fill colour is switched, else light blue with a dark translucent stroke.
    uint32_t outline_fill(bool switched) const { return switched ? (dark ? 0xFFFFFFFFu : 0xFF000000u) : 0xFFAAC8FFu; }
    uint32_t outline_stroke(bool switched) const { return switched ? 0u : 0xAA000000u; }
    static constexpr uint32_t kGuides = 0xFF808080u;
};
