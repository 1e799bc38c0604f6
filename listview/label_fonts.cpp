/*
 * Builds the regular and bold label fonts once, each sized so that the face actually found reports
 * a 12-pixel line height, and keeps them with their metrics in one function-local static.
 */
#include "listview/label_fonts.h"

#include <cmath>

namespace {

QFont tahoma_with_cell(int cell_height, int weight)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(cell_height);
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferFullHinting);
    const int line = QFontMetrics(f).height();
    if (line > 0 && line != cell_height)
        f.setPixelSize(std::max(1, int(std::lround(double(cell_height) * cell_height / line))));
    return f;
}

} // namespace

LabelFonts::LabelFonts(const QFont& r, const QFont& b) : regular(r), bold(b), regular_metrics(r), bold_metrics(b) { }

const LabelFonts& LabelFonts::get()
{
    static const LabelFonts fonts(tahoma_with_cell(12, QFont::Normal), tahoma_with_cell(12, QFont::Bold));
    return fonts;
}
