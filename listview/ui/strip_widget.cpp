#include "listview/ui/strip_widget.h"

#include <QPainter>

void StripWidget::paintEvent(QPaintEvent*)
{
    if (buffer.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, buffer);
}

void StripWidget::resizeEvent(QResizeEvent*)
{
    emit resized();
}
