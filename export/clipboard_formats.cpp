#include "export/clipboard_formats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The clipboard takes ownership. Without a running application there is no clipboard, and a
// copy simply does not happen.
void put_on_clipboard(std::unique_ptr<QMimeData> data)
{
    if (qGuiApp)
        QGuiApplication::clipboard()->setMimeData(data.release());
}

} // namespace

std::unique_ptr<QMimeData> export_mime_data(const QString& mime, const QByteArray& data)
{
    auto m = std::make_unique<QMimeData>();
    m->setData(mime, data);
    return m;
}

std::unique_ptr<QMimeData> svg_mime_data(const QByteArray& ms, SvgClip format)
{
    if (format == SvgClip::Text) {
        // Text on the clipboard ends with its terminating zero, as plain-text readers expect.
        QByteArray text = ms;
        text.append('\0');
        return export_mime_data(kMimeText, text);
    }
    return export_mime_data(kMimeSvg, ms);
}

void Set_Clip_AI(const QByteArray& ms)
{
    put_on_clipboard(export_mime_data(kMimeIllustrator, ms));
}

void Set_Clip_SVG(const QByteArray& ms, SvgClip format)
{
    put_on_clipboard(svg_mime_data(ms, format));
}

void set_clip_emf(const QByteArray& emf)
{
    put_on_clipboard(export_mime_data(kMimeEmf, emf));
}
