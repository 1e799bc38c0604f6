/*
 * Renders the list's SVG icons once into transparent premultiplied images held in one
 * function-local static ListIcons, and maps a font-type number to its icon.
 */
#include "listview/list_icons.h"

#include <QPainter>
#include <QSvgRenderer>

QImage render_svg(const QString& resource, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // The image starts transparent so the parts the SVG leaves unpainted stay see-through when the
    // icon is drawn over a row.
    img.fill(Qt::transparent);
    QSvgRenderer svg(resource);
    QPainter p(&img);
    // QSvgRenderer::render scales the drawing to the whole paint device, so each icon fills its
    // size × size square.
    svg.render(&p);
    return img;
}

const ListIcons& ListIcons::get()
{
    static const ListIcons icons {
        render_svg(QStringLiteral(":/images/f_TT.svg"), 12),
        render_svg(QStringLiteral(":/images/f_OT.svg"), 12),
        render_svg(QStringLiteral(":/images/f_PS.svg"), 12),
        render_svg(QStringLiteral(":/images/f_Ras.svg"), 12),
        render_svg(QStringLiteral(":/images/installed_font.svg"), 16),
        render_svg(QStringLiteral(":/images/system_font.svg"), 16),
        render_svg(QStringLiteral(":/images/tab_stop.svg"), 16),
    };
    return icons;
}

const QImage* ListIcons::font_type(uint32_t Font_Type) const
{
    // Types 5 and 6 share the OpenType icon; 2, 0 and any other number give nullptr.
    switch (Font_Type) {
    case 1:
        return &f_TT;
    case 3:
        return &f_Ras;
    case 4:
        return &f_PS;
    case 5:
    case 6:
        return &f_OT;
    default:
        return nullptr;
    }
}
