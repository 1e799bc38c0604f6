/*
 * Paints its buffer at the top left and turns each mouse, resize, enter and wheel event into a
 * signal. Every decision about those events is left to whoever listens.
 */
#include "listview/ui/strip_widget.h"

#include <QMouseEvent>
#include <QPainter>

void StripWidget::paintEvent(QPaintEvent*)
{
    // Nothing is drawn until a picture has been given.
    if (buffer.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, buffer);
}

void StripWidget::resizeEvent(QResizeEvent*)
{
    emit resized();
}

void StripWidget::mousePressEvent(QMouseEvent* e)
{
    emit pressed(e->button(), e->modifiers(), e->position().toPoint());
}

void StripWidget::mouseMoveEvent(QMouseEvent* e)
{
    emit moved(e->buttons(), e->position().toPoint());
}

void StripWidget::mouseReleaseEvent(QMouseEvent* e)
{
    emit released(e->button());
}

void StripWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A strip that ignores double clicks sees the second press as a press.
    emit double_clicked();
    // double_clicked is emitted before the repeated press, so a listener sees the double click
    // first.
    emit pressed(e->button(), e->modifiers(), e->position().toPoint());
}

void StripWidget::wheelEvent(QWheelEvent* e)
{
    e->accept();
    wheel_.add(e->angleDelta().y(), [this](int direction) { emit wheel_notch(direction); });
}
