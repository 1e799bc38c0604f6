/*
 * Maps key presses to list actions in two stages: FormKeyDown takes the window-wide keys, and only
 * while the list has focus, and Lister_KeyDown takes those that reach the list control. Modifiers
 * are compared for equality after the keypad flag is dropped, so Ctrl+Shift+A clears the selection
 * and does not also select all. Type-ahead times its one-second window with the triple-click
 * fields of the shared ClickCounter and scrolls without clamping.
 */
#include "listview/list_keys.h"

#include "catalogue/catalogue.h"
#include "listview/click_counter.h"
#include "listview/list_clock.h"
#include "listview/list_selection.h"
#include "listview/list_view.h"

namespace {

constexpr auto kMods = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The modifiers that matter, without the keypad flag some platforms put on arrow keys.
Qt::KeyboardModifiers mods(Qt::KeyboardModifiers m)
{
    return m & kMods;
}

bool is_keypad(Qt::KeyboardModifiers m)
{
    return m & Qt::KeypadModifier;
}

} // namespace

ListKeys::ListKeys(Catalogue& catalogue, ListView& view, ListSelection& selection, ClickCounter& clicks, const ListClock& clock)
    : catalogue_(catalogue), view_(view), selection_(selection), clicks_(clicks), clock_(clock)
{
}

bool ListKeys::FormKeyDown(int key, Qt::KeyboardModifiers modifiers, bool list_focused)
{
    // Computed from the full modifiers; is_keypad below still reads the original flags, which mods
    // strips.
    const Qt::KeyboardModifiers m = mods(modifiers);
    if (!list_focused)
        return false;
    if (key == Qt::Key_A && m == (Qt::ControlModifier | Qt::ShiftModifier)) {
        selection_.Clear_Selection(true);
    } else if ((key == Qt::Key_Up || key == Qt::Key_Down) && m == Qt::AltModifier) {
        key == Qt::Key_Up ? selection_.Sel_Prev_Star() : selection_.Sel_Next_Star();
    } else if (key == Qt::Key_Delete && m == Qt::ControlModifier) {
        emit clear_list_requested();
    } else if (key == Qt::Key_A && m == Qt::ControlModifier) {
        selection_.select_all();
    } else if ((key == Qt::Key_Plus || key == Qt::Key_Minus) && is_keypad(modifiers)
        && (m == Qt::ControlModifier || m == Qt::AltModifier)) {
        ListGeometry& g = view_.geometry;
        int& space = m == Qt::ControlModifier ? g.Cell_WhiteSpace_Top : g.Cell_WhiteSpace_Bottom;
        space += key == Qt::Key_Plus ? 1 : -1;
        cell_spaces_changed();
    } else if ((key == Qt::Key_Up || key == Qt::Key_Down) && m == Qt::NoModifier) {
        key == Qt::Key_Up ? selection_.Sel_Prev() : selection_.Sel_Next();
    } else if (m == Qt::NoModifier && !is_keypad(modifiers)
        && ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))) {
        type_ahead(char(key));
    } else {
        return false;
    }
    return true;
}

void ListKeys::cell_spaces_changed()
{
    const ListGeometry& g = view_.geometry;
    view_.cell_layout_changed();
    view_.painter.show_note(QStringLiteral("Top:%1   Bottom:%2").arg(g.Cell_WhiteSpace_Top).arg(g.Cell_WhiteSpace_Bottom));
}

void ListKeys::type_ahead(char c)
{
    const uint32_t now = clock_.now();
    // Unsigned subtraction keeps the test right across the tick wrap: typing a then r 400 ms later
    // looks for "ar", while a pause over 1000 ms starts again with just "r".
    if (now - clicks_.TripleClick_Time > 1000) {
        F_KeyStroke_Pressed.clear();
        clicks_.TripleClick_Count = 0;
    }
    clicks_.TripleClick_Time = now;
    F_KeyStroke_Pressed += QLatin1Char(c);
    const auto& M = catalogue_.Matrix;
    // The first match in list order wins, compared without case; when nothing matches the scroll
    // stays and the typed prefix is kept for the next key.
    for (size_t j = 0; j < M.size(); ++j) {
        if (M[j]->FontName.startsWith(F_KeyStroke_Pressed, Qt::CaseInsensitive)) {
            // Not clamped: a font near the end may leave space below the last row for now.
            view_.geometry.List_Scroll_V = int32_t(std::max<int64_t>(-int64_t(j) * view_.geometry.List_Rec_H, INT32_MIN));
            view_.painter.Draw_List(0);
            return;
        }
    }
}

bool ListKeys::Lister_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    ListGeometry& g = view_.geometry;
    const Qt::KeyboardModifiers m = mods(modifiers);
    const int64_t v = g.List_Scroll_V;
    switch (key) {
    case Qt::Key_Home:
        view_.scroll_to(0);
        return true;
    case Qt::Key_End:
        // The same lowest position Correct_List_View_Range allows: 50 rows of 100 in a 620-pixel
        // list with 20 below give -5000+600 = -4400.
        view_.scroll_to(-int64_t(catalogue_.Matrix.size()) * g.List_Rec_H + g.height - g.List_Bottom_Space);
        return true;
    case Qt::Key_PageUp:
        // A page is the list height minus 28, so 28 pixels of the previous page stay in view.
        view_.scroll_to(v + (g.height - 28));
        return true;
    case Qt::Key_PageDown:
        view_.scroll_to(v - (g.height - 28));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Plain arrows are left to FormKeyDown, which moves the selection; with a modifier the
        // list scrolls by one pixel.
        if (m == Qt::NoModifier)
            return false;
        view_.scroll_to(v + (key == Qt::Key_Up ? 1 : -1));
        return true;
    case Qt::Key_Delete:
        if (m != Qt::NoModifier)
            return false;
        emit delete_from_list_requested();
        return true;
    case Qt::Key_Space:
        if (m != Qt::NoModifier)
            return false;
        emit tag_toggle_requested(1);
        return true;
    default:
        if (m == Qt::ControlModifier && key >= Qt::Key_0 && key <= Qt::Key_9) {
            // Ctrl+0 names tag 10, Ctrl+1 to Ctrl+9 their own digit.
            emit tag_toggle_requested(key == Qt::Key_0 ? 10 : key - Qt::Key_0);
            return true;
        }
        return false;
    }
}
