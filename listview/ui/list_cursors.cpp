/*
 * Maps each ListCursor to a QCursor. Platform shapes are returned directly; the two own pictures
 * are rendered from SVG resources at 32 px, with the hot spot at 16,16.
 */
#include "listview/ui/list_cursors.h"

#include "listview/list_icons.h"

#include <QPixmap>

namespace {

QPixmap cursor_picture(const QString& resource)
{
    return QPixmap::fromImage(render_svg(resource, 32));
}

} // namespace

QCursor list_cursor(ListCursor c)
{
    switch (c) {
    case ListCursor::SizeAll:
        return Qt::SizeAllCursor;
    case ListCursor::SplitV:
        return Qt::SplitVCursor;
    case ListCursor::PointingHand:
        return Qt::PointingHandCursor;
    case ListCursor::HandArrows: {
        // Built on first use and kept from then on, so the SVG is rendered only once.
        static const QCursor arrows(cursor_picture(QStringLiteral(":/cursors/hand_arrows.svg")), 16, 16);
        return arrows;
    }
    case ListCursor::Default:
        break;
    }
    // Default, and any value not handled above, gives the ordinary arrow.
    return Qt::ArrowCursor;
}

QCursor hand_keep_cursor()
{
    static const QCursor keep(cursor_picture(QStringLiteral(":/cursors/hand_keep.svg")), 16, 16);
    return keep;
}
