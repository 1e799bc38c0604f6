#pragma once
// The font list control: shows the composed list picture and hands its events to the owner.
// Navigation keys stay in the list instead of moving the focus.

#include <QImage>
#include <QWidget>

#include <functional>

class TLister : public QWidget {
public:
    explicit TLister(QWidget* parent = nullptr);

    // The picture to show (the list's overlay bitmap); painting only copies it.
    const QImage* picture = nullptr;
    std::function<void()> on_resize;
    std::function<void(int pixels)> on_wheel; // positive: towards the top of the list

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }
};

// A strip beside the list (scroll bar, slider, tab-stop ruler) that shows its back buffer.
class StripWidget : public QWidget {
public:
    explicit StripWidget(QWidget* parent = nullptr) : QWidget(parent) { }
    QImage buffer;
    std::function<void()> on_resize;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};
