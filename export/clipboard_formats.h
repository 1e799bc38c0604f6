#pragma once
// The exports on the clipboard: each command puts exactly one format there, replacing what the
// clipboard held.

#include <QByteArray>
#include <QString>

#include <memory>

class QMimeData;

inline const QString kMimeIllustrator = QStringLiteral("application/illustrator");
inline const QString kMimeSvg = QStringLiteral("image/svg+xml");
inline const QString kMimeText = QStringLiteral("text/plain");
inline const QString kMimeEmf = QStringLiteral("image/emf");

enum class SvgClip {
    Registered, // the SVG format that drawing programs paste as a picture
    Text,       // plain text, for editors: the document followed by one zero byte
};

// The clipboard contents of one export: `data` under `mime` and nothing else.
std::unique_ptr<QMimeData> export_mime_data(const QString& mime, const QByteArray& data);
// The contents of an SVG copy in either format.
std::unique_ptr<QMimeData> svg_mime_data(const QByteArray& ms, SvgClip format);

void Set_Clip_AI(const QByteArray& ms);
void Set_Clip_SVG(const QByteArray& ms, SvgClip format);
void set_clip_emf(const QByteArray& emf);
