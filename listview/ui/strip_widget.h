#pragma once
// A strip beside the list (scroll bar, slider, tab-stop ruler, the slider for all texts) that
// shows its back buffer and tells what the mouse does on it.

#include "listview/ui/wheel_notches.h"

#include <QImage>
#include <QWidget>

class StripWidget : public QWidget {
    Q_OBJECT

public:
    explicit StripWidget(QWidget* parent = nullptr) : QWidget(parent) { }
    QImage buffer;
    // Shows a new picture (shared, not copied).
    void show_picture(const QImage& picture)
    {
        buffer = picture;
        update();
    }

signals:
    void resized();
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void moved(Qt::MouseButtons buttons, QPoint pos);
    void released(Qt::MouseButton button);
    void double_clicked();
    void entered();
    void wheel_notch(int direction);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent*) override { emit entered(); }
    void wheelEvent(QWheelEvent* e) override;

private:
    WheelNotches wheel_;
};
