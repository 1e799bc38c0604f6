#pragma once
// The font list control: shows the composed list picture and tells what happens to it.
// Navigation keys stay in the list instead of moving the focus.

#include <QImage>
#include <QWidget>

class TLister : public QWidget {
    Q_OBJECT

public:
    explicit TLister(QWidget* parent = nullptr);

    // The picture to show (the list's overlay bitmap); painting only copies it.
    const QImage* picture = nullptr;

signals:
    void resized();
    void wheel_scrolled(int pixels); // positive: towards the top of the list

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }
};
