#pragma once
// The named web colours the colour menu of a tag offers: the standard list of 141 names in
// alphabetical order, Transparent among them (the menu skips it, but it counts for where the
// menu's columns start: at every position that is a multiple of 20).

#include <QColor>
#include <QStringList>

inline constexpr int kWebColorsPerColumn = 20;

const QStringList& web_color_names();
// The colour of a name of the list (opaque; Transparent has alpha 0).
QColor web_color(const QString& name);
