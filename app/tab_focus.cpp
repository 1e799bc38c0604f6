#include "app/tab_focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TabFocus::TabFocus(QWidget& tree, QWidget& list, QObject* parent) : QObject(parent), tree_(tree), list_(list) { }

bool TabFocus::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return false;
    if (static_cast<QWidget*>(watched)->window() != tree_.window())
        return false;
    // Only the first delivery acts: a key a control does not take goes on to its parents.
    if (watched == QApplication::focusWidget()) {
        if (tree_.hasFocus())
            list_.setFocus(Qt::TabFocusReason);
        else if (list_.hasFocus())
            tree_.setFocus(Qt::TabFocusReason);
    }
    return true;
}
