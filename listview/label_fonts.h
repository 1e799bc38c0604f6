#pragma once
// The small interface fonts of the list rows: "Tahoma" with a 12-pixel cell, regular and bold.
// fontconfig substitutes a similar face where Tahoma is not installed; the pixel size is chosen
// so that the substitute's line height is 12 pixels as well. Needs a QGuiApplication.

#include <QFont>
#include <QFontMetrics>

struct LabelFonts {
    QFont regular;
    QFont bold;
    QFontMetrics regular_metrics;
    QFontMetrics bold_metrics;

    // One instance per process, made on first use on the user-interface thread.
    static const LabelFonts& get();

private:
    LabelFonts(const QFont& r, const QFont& b);
};
