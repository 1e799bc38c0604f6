#pragma once
// A strip beside the list (scroll bar, slider, tab-stop ruler) that shows its back buffer.

#include <QImage>
#include <QWidget>

class StripWidget : public QWidget {
    Q_OBJECT

public:
    explicit StripWidget(QWidget* parent = nullptr) : QWidget(parent) { }
    QImage buffer;

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};
