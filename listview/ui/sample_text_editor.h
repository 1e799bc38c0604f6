#pragma once
// The in-place sample text box: Enter commits, Esc or leaving it cancels, and three quick
// presses select the whole text (counted with the list's own click counters).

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

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    ClickCounter& clicks_;
    const ListClock& clock_;
};
