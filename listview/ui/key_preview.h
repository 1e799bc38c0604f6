#pragma once
// The keys a window sees before its controls: installed on the application, it hands every key
// pressed in `window` to the list's window-level key handling first, which consumes the keys it
// handles.

#include <QObject>

class ListKeys;
class QWidget;

class KeyPreview : public QObject {
    Q_OBJECT

public:
    KeyPreview(ListKeys& keys, QWidget& list_control, QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ListKeys& keys_;
    QWidget& list_;
    QWidget& window_;
};
