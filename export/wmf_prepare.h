#pragma once
// The enhanced-metafile export of a text set in a catalogued font.

#include "records/font_rec.h"

#include <QByteArray>
#include <QString>

class Catalogue;

// Records the outline of `text` set in the record's font at an em of 1000 pixels into emf
// (replacing what it held): each UTF-16 unit in the text mode (2 Unicode, 1 ANSI, 0 ANSI
// advanced) at its pen position, advancing by its own width, stroked with a one-pixel black
// pen. The picture is the text's total width by the largest character height. The record keeps
// lfHeight -1000 and antialiased quality in its LFontW. False, with emf untouched, when fr is
// null, its reading failed (Load_Error), the text mode is unknown or the font cannot be made
// available; the font is released on every way out.
bool WMF_Prepare(PFontRec fr, const QString& text, int text_mode, const Catalogue& catalogue, QByteArray& emf);
