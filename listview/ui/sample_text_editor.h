#pragma once
// The in-place sample text box: Enter commits, Esc or leaving it cancels, and three quick
// presses select the whole text (counted with the list's own click counters). A wheel turn
// over it is meant for the list below it.

#include "listview/ui/wheel_notches.h"

#include <QLineEdit>

struct ClickCounter;
class ListClock;

class SampleTextEditor : public QLineEdit {
    Q_OBJECT

public:
    SampleTextEditor(ClickCounter& clicks, const ListClock& clock, QWidget* parent);

signals:
    void committed(const QString& text);
    void cancelled();
    // One wheel notch: +1 away from the user, -1 towards.
    void wheel_notch(int direction);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    ClickCounter& clicks_;
    const ListClock& clock_;
    WheelNotches wheel_;
};
