/*
 * A focusable framed box that paints its colour and turns a mouse press, or Space, Return or
 * Enter, into the pressed signal; set_color repaints only when the colour really changes.
 */
#include "listview/ui/color_swatch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ColorSwatch::set_color(const QColor& c)
{
    if (c == color_)
        return;
    color_ = c;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent* e)
{
    {
        // The painter is scoped so that it has ended before QFrame::paintEvent draws the frame
        // over the filled contents.
        QPainter p(this);
        p.fillRect(contentsRect(), color_);
        if (hasFocus()) {
            // A dotted frame inside the box: the colour stays visible.
            p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            p.drawRect(contentsRect().adjusted(1, 1, -2, -2));
        }
    }
    QFrame::paintEvent(e);
}

void ColorSwatch::mousePressEvent(QMouseEvent* e)
{
    // The press is accepted, so it does not travel on to the parent widget.
    e->accept();
    emit pressed();
}

void ColorSwatch::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        emit pressed();
        return;
    }
    // Other keys take the usual path, so Tab still moves the focus on.
    QFrame::keyPressEvent(e);
}
