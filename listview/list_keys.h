#pragma once
// The keys of the font list: those the main window sees first (selection moves, select all,
// clear the selection, cell spaces, type-ahead) and those that reach the list itself (Home,
// End, paging, pixel steps). Keys whose commands the window holds come out as signals.

#include <QObject>
#include <QString>

class Catalogue;
struct ClickCounter;
class ListClock;
class ListSelection;
class ListView;

class ListKeys : public QObject {
    Q_OBJECT

public:
    ListKeys(Catalogue& catalogue, ListView& view, ListSelection& selection, ClickCounter& clicks, const ListClock& clock);

    QString F_KeyStroke_Pressed;

    // A key the main window sees before any control; true when it was handled (consumed).
    // `list_focused`: the list control has the keyboard focus.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers, bool list_focused);
    // A key that reached the list control; true when handled.
    bool Lister_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Scrolls to the first font whose name starts with what was typed within the last second.
    void type_ahead(char c);

signals:
    void clear_list_requested();      // Ctrl+Delete
    void delete_from_list_requested(); // Delete
    // Space (tag 1, the star), Ctrl+1 ... Ctrl+9 (tags 1 to 9), Ctrl+0 (tag 10): toggle the tag on
    // the selected fonts.
    void tag_toggle_requested(int tag);

private:
    // Cell spaces changed by the keypad keys: the list shows the new values for a moment.
    void cell_spaces_changed();

    Catalogue& catalogue_;
    ListView& view_;
    ListSelection& selection_;
    ClickCounter& clicks_;
    const ListClock& clock_;
};
