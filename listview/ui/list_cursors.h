#pragma once
// The list's mouse cursors: the platform's ones and our own pictures "HAND_ARROWS" (slide a
// text sideways) and "HAND_KEEP" (files being dragged out).

#include "listview/list_mouse.h"

#include <QCursor>

QCursor list_cursor(ListCursor c);
QCursor hand_keep_cursor();
