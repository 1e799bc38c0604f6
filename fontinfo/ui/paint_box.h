#pragma once
// A surface of the character map page (the table, the glyph view, a slider) that shows its
// back buffer and tells what the mouse and the keys do on it.

#include <QImage>
#include <QWidget>

#include <functional>

class PaintBox : public QWidget {
    Q_OBJECT

public:
    explicit PaintBox(QWidget* parent = nullptr) : QWidget(parent) { }
    // The picture drawn into; resized to the box by the owner on `resized`.
    QImage buffer;
    // Keys of a box that takes the focus; a key the owner does not use (false) goes on to the
    // window.
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> on_key;

signals:
    void resized();
    void pressed(Qt::MouseButton button, QPoint pos);
    void moved(Qt::MouseButtons buttons, QPoint pos);
    void double_clicked(QPoint pos);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override { emit resized(); }
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
