#include "listview/ui/lister.h"

#include <QPainter>
#include <QWheelEvent>

TLister::TLister(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void TLister::paintEvent(QPaintEvent*)
{
    if (!picture || picture->isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, *picture);
}

void TLister::resizeEvent(QResizeEvent*)
{
    emit resized();
}

void TLister::wheelEvent(QWheelEvent* e)
{
    // One notch (120 units) moves the list by 70 pixels; touchpads send pixel deltas.
    const int pixels = !e->pixelDelta().isNull() ? e->pixelDelta().y() : e->angleDelta().y() * 70 / 120;
    if (pixels != 0)
        emit wheel_scrolled(pixels);
    e->accept();
}
