#include "listview/ui/key_preview.h"

#include "listview/list_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(ListKeys& keys, QWidget& list_control, QWidget& window)
    : QObject(&window), keys_(keys), list_(list_control), window_(window)
{
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* e)
{
    // A key a control does not take goes on to its parent: only its first delivery counts.
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(watched)->window();
    if (watched == first && first->window() == &window_) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (keys_.FormKeyDown(k->key(), k->modifiers(), list_.hasFocus()))
            return true;
    }
    return QObject::eventFilter(watched, e);
}
