#pragma once
// Small helpers the composers share for the items of their menus and tool bars.

#include <QAction>
#include <QKeySequence>

inline QAction* checkable(QAction* a, bool checked)
{
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
}

// A shortcut the window's key handling runs: the menu shows it, the action does not take it.
inline void show_shortcut(QAction* a, const QKeySequence& keys)
{
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WidgetShortcut);
}
