#pragma once
// A colour swatch: a framed box of one colour that any mouse button presses (Space or Enter
// from the keyboard), so that its owner can offer a colour dialog.

#include <QColor>
#include <QFrame>

class ColorSwatch : public QFrame {
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void set_color(const QColor& c);

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QColor color_ { Qt::black };
};
