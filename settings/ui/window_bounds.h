#pragma once
// Stored window bounds applied to a window and taken from it. A width or height that was not
// given takes `default_size`; a left or top that was not given centres the window on the primary
// screen; a window that lies partly off every screen is moved fully onto the nearest one.

#include "settings/settings_values.h"

#include <QSize>

class QWidget;

void apply_window_bounds(QWidget& window, const WindowBounds& bounds, QSize default_size);
// The main window's size when nothing is stored: the primary screen's size divided by 1.28.
QSize main_window_default_size();
// The window's normal (not maximized) bounds.
WindowBounds window_bounds(const QWidget& window);
