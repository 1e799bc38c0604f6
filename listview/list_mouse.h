#pragma once
// What the mouse does on the font list: a press is hit-tested and, by zone, selects (click,
// Ctrl, Shift with the last pressed row as anchor), resizes the rows (drag or double click on
// a boundary), slides a row's text (its slide-text button, Alt for all rows), opens the
// in-place text box (double click on a row body) or the context menu (right button), starts
// middle-button scrolling, or starts dragging the selected files out. The widget forwards
// its events here and does what the signals ask (cursor, menu, drag, text box).

#include "listview/list_geometry.h"

#include <QObject>
#include <QPoint>

class Catalogue;
struct ClickCounter;
class ListClock;
class ListScroller;
class ListSelection;
class ListView;
class LoadingWorkers;

enum class ListCursor { Default, SizeAll, SplitV, PointingHand, HandArrows };

class ListMouse : public QObject {
    Q_OBJECT

public:
    ListMouse(Catalogue& catalogue, LoadingWorkers& workers, ListView& view, ListSelection& selection,
        ListScroller& scroller, ClickCounter& clicks, const ListClock& clock);

    THitTestRec Mouse_At_Last_HitTest;
    uint32_t Mouse_Last_Down_Time = 0;
    // Rows from the first visible one down to the row above the grabbed boundary.
    int z1 = 1;
    // The tag filter a click on a tag label opens exists only once something listens; whether a
    // click on a font name opens anything is the hints' `font_name_opens_info`.
    bool tag_filter_available = false;

    void Lister_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void Lister_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void Lister_MouseUp(Qt::MouseButton button);
    // The file drag asked for is over (the drop may have moved files away).
    void file_drag_done();
    bool dragging_boundary() const { return Mouse_At_Last_HitTest.ItemType == HitZone::Boundary; }

signals:
    void cursor_wanted(ListCursor cursor);
    void focus_list();
    void context_menu_requested();
    // A double click on the body of row `row`.
    void edit_in_place_requested(int row);
    // A plain press on a selected row moved far enough to be a drag of the selected files.
    void file_drag_requested();
    void font_info_requested(PFontRec fr);
    void tag_filter_requested(int tag);

private:
    // True when the press ended there (a double click reset the row height).
    bool press_boundary(const THitTestRec& hit);
    // True when the press ended there (a double click acted).
    bool press_row(const THitTestRec& hit, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void select_by_press(int i, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // The press's hit test stays for its gesture; its row is the next anchor of Shift presses.
    void remember_press(const THitTestRec& hit);
    void drag_boundary(int y);
    void slide_text(int x, bool all_rows);
    void hover(QPoint pos);

    Catalogue& catalogue_;
    LoadingWorkers& workers_;
    ListView& view_;
    ListSelection& selection_;
    ListScroller& scroller_;
    ClickCounter& clicks_;
    const ListClock& clock_;
    bool middle_ = false;
    // A boundary drag: the first visible row's top and index when it started.
    int boundary_top_ = 0;
    int boundary_first_ = 0;
    // A plain press on a selected row waits to see whether it becomes a drag: the row and
    // where the press was.
    int pending_row_ = -1;
    QPoint press_pos_;
};
