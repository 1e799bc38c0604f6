#pragma once
// The font list control: shows the composed list picture and forwards what the mouse and the
// keys do to the list's logic; it sets the cursors the logic asks for and runs the drag of the
// selected font files out of the list. Navigation keys stay in the list instead of moving the
// focus.

#include "listview/ui/wheel_notches.h"

#include <QImage>
#include <QWidget>

class Catalogue;
class ListInteraction;
class ListView;

class TLister : public QWidget {
    Q_OBJECT

public:
    explicit TLister(QWidget* parent = nullptr);

    // The picture to show (the list's overlay bitmap); painting only copies it.
    const QImage* picture = nullptr;
    // Starts forwarding events to the list's logic.
    void attach(ListInteraction& interaction, ListView& view, Catalogue& catalogue);

signals:
    void resized();
    // One wheel notch: +1 away from the user (towards the top of the list), -1 towards.
    void wheel_notch(int direction);
    // A touchpad's scroll by `dy` pixels (it glides on its own).
    void pixel_scroll(int dy);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // The list counts its own double clicks: a second press is just a press.
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void start_file_drag();

    ListInteraction* interaction_ = nullptr;
    ListView* view_ = nullptr;
    Catalogue* catalogue_ = nullptr;
    WheelNotches wheel_;
};

// The picture dragged with the files: the selected rows as the list draws them, at most
// 500 × 300 pixels.
QImage file_drag_picture(ListView& view, const Catalogue& catalogue);
