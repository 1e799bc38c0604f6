/*
 * Routes one export by format: the EMF writer lays out and records the text itself, while AI and
 * SVG share one curve capture that is then handed to their writer.
 */
#include "export/export_document.h"

#include "export/ai3_writer.h"
#include "export/svg_writer.h"
#include "export/wmf_prepare.h"
#include "outline/text_capture.h"

std::optional<QByteArray> export_document(
    ExportFormat format, PFontRec fr, const QString& text, int text_mode, const Catalogue& catalogue)
{
    // A file that FreeType opens although its reading failed would give a document of boxes.
    if (!fr || fr->Load_Error)
        return std::nullopt;
    QByteArray document;
    if (format == ExportFormat::Emf) {
        if (!WMF_Prepare(fr, text, text_mode, catalogue, document))
            return std::nullopt;
        return document;
    }
    TArray_MultiCurves curves;
    if (!capture_record_curves(fr, text, text_mode, catalogue, curves))
        return std::nullopt;
    // Any format that reaches here other than Ai is treated as Svg, because Emf has already
    // returned above.
    if (format == ExportFormat::Ai)
        AI3_Prepare(document, curves);
    else
        SVG_Prepare(document, curves);
    return document;
}
