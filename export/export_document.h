#pragma once
// One export as a whole: the text set in a record's font, captured and written in a format.
// The list, the information window and the command line all export through this.

#include "records/font_rec.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Catalogue;

enum class ExportFormat { Ai, Svg, Emf };

// The document of `text` set in fr's font in the list's text mode `text_mode`; nullopt when
// the font cannot be loaded or its reading failed. A text without ink gives a valid document
// without paths.
std::optional<QByteArray> export_document(
    ExportFormat format, PFontRec fr, const QString& text, int text_mode, const Catalogue& catalogue);
