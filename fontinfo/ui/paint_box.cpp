/*
 * Paints the buffer unscaled at the top-left and forwards presses, moves and double clicks as
 * signals, with the position rounded to whole pixels.
 */
#include "fontinfo/ui/paint_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

void PaintBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, buffer);
}

void PaintBox::mousePressEvent(QMouseEvent* e)
{
    emit pressed(e->button(), e->position().toPoint());
}

void PaintBox::mouseMoveEvent(QMouseEvent* e)
{
    emit moved(e->buttons(), e->position().toPoint());
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    emit double_clicked(e->position().toPoint());
}

void PaintBox::keyPressEvent(QKeyEvent* e)
{
    // When on_key is unset or returns false, the key goes on to the base handler.
    if (!on_key || !on_key(e->key(), e->modifiers()))
        QWidget::keyPressEvent(e);
}
