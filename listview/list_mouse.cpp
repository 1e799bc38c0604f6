/*
 * Turns mouse presses, moves and releases on the list into selection changes, row resizing, text
 * sliding, file drags and signals to the window. A press hit-tests once and keeps the result in
 * Mouse_At_Last_HitTest; moves then act on what that press hit (the boundary, the slide button, a
 * pending drag) and a release clears its zone. A plain left press on an already selected row is
 * held in pending_row_ and selects that row alone only on release, unless the pointer first
 * travels the drag distance and a file drag starts instead.
 */
#include "listview/list_mouse.h"

#include "catalogue/catalogue.h"
#include "catalogue/loading_workers.h"
#include "listview/click_counter.h"
#include "listview/list_clock.h"
#include "listview/list_scroller.h"
#include "listview/list_selection.h"
#include "listview/list_view.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

ListMouse::ListMouse(Catalogue& catalogue, LoadingWorkers& workers, ListView& view, ListSelection& selection,
    ListScroller& scroller, ClickCounter& clicks, const ListClock& clock)
    : catalogue_(catalogue), workers_(workers), view_(view), selection_(selection), scroller_(scroller),
      clicks_(clicks), clock_(clock)
{
    // The click counter drops the record the catalogue releases, so a later press cannot be paired
    // with it.
    connect(&catalogue_, &Catalogue::releasing_record, this, [this](PFontRec fr) { clicks_.forget(fr); });
    // The rows remembered under the mouse hold other fonts once a filter rebuilt the list.
    connect(&catalogue_, &Catalogue::list_rebuilt, this, [this] {
        remember_press(THitTestRec {});
        // (-1, -1) marks that no point under the mouse is remembered.
        view_.painter.Mouse_At_Last_Point = view_.painter.Mouse_At_Last_Point2 = QPoint(-1, -1);
    });
}

void ListMouse::Lister_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    emit focus_list();
    Mouse_Last_Down_Time = clock_.now();
    // Every press, of any button, drops a drag that an earlier press left pending.
    pending_row_ = -1;
    if (button == Qt::MiddleButton) {
        emit cursor_wanted(ListCursor::SizeAll);
        middle_ = true;
        scroller_.middle_press(pos);
        return;
    }
    // After a right press is reset, that press counts as a first click, so a right press never
    // completes a double click.
    if (button == Qt::RightButton)
        clicks_.reset();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    const auto& M = catalogue_.Matrix;
    THitTestRec hit = view_.geometry.Get_Hit_Test(pos.x(), pos.y(), M, view_.text, view_.look.tags);
    {
        // Whatever the press changes in the selection is told once.
        const Catalogue::SelectionChange change(catalogue_);
        if (hit.ItemType == HitZone::Boundary) {
            // Returns early only after a double click reset the row height; a single press goes on
            // to be remembered like any other.
            if (press_boundary(hit))
                return;
        } else if (hit.ItemType == HitZone::Row) {
            if (hit.ItemType_Sub == HitPart::TagLabel && button == Qt::LeftButton && tag_filter_available && hit.idx_Sub_n > 0) {
                hit.idx = -1; // the press leaves no anchor
                emit tag_filter_requested(hit.idx_Sub_n);
            } else if (press_row(hit, button, modifiers)) {
                return;
            }
        } else {
            // A press on no row clears the selection and forgets the last operation's record.
            clicks_.global_Last_Operation_FR = nullptr;
            selection_.Clear_Selection(true);
        }
    }
    // The press x is stored minus the row's offset, so slide_text can later turn the pointer x
    // straight into an offset.
    if (hit.idx > -1)
        view_.painter.Mouse_At_Last_Point2 = QPoint(pos.x() - M[size_t(hit.idx)]->Offs_X, pos.y());
    // Also a press that names no row: the next Shift press then has no anchor.
    remember_press(hit);
    press_pos_ = pos;
    // Emitted only after the press has been remembered and its anchor set.
    if (button == Qt::RightButton)
        emit context_menu_requested();
}

bool ListMouse::press_boundary(const THitTestRec& hit)
{
    ListGeometry& g = view_.geometry;
    const auto& M = catalogue_.Matrix;
    emit cursor_wanted(ListCursor::SplitV);
    // The first visible row is the row hit 10 pixels below the list's top; -1 from an empty spot
    // becomes 0.
    const int first = std::max(g.Get_Hit_Test(g.Cell_X_offs, 10, M, view_.text, view_.look.tags).idx, 0);
    boundary_top_ = first * g.List_Rec_H + g.List_Scroll_V;
    boundary_first_ = first;
    // z1 counts the rows from the first visible one down to the one above the boundary: first 3
    // with the boundary below row 5 gives 3; it is at least 1, so drag_boundary never divides by
    // zero.
    z1 = std::max(std::abs(first - hit.idx) + 1, 1);
    remember_press(hit);
    if (!clicks_.press(M[size_t(hit.idx)], ClickCounter::Zone::Boundary, clock_.now()))
        return false;
    // Back to the standard height with the same row at the top.
    const int k = g.List_Scroll_V / g.List_Rec_H;
    g.set_List_Rec_H(100);
    view_.List_Rec_H_Do_Changed(true);
    g.List_Scroll_V = k * 100;
    view_.redraw();
    // Clearing the zone keeps the following moves from dragging the boundary it just reset.
    Mouse_At_Last_HitTest.ItemType = HitZone::None;
    return true;
}

bool ListMouse::press_row(const THitTestRec& hit, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    PFontRec r = catalogue_.Matrix[size_t(hit.idx)];
    // A record's properties are queued to be read again on its first press only.
    if (!r->Rereaded_props) {
        r->Rereaded_props = true;
        workers_.queue_record(r, true);
    }
    // A tag label pressed without a tag filter acts like the sample text.
    const bool body = hit.ItemType_Sub == HitPart::None || hit.ItemType_Sub == HitPart::TagLabel;
    if (body) {
        // A double click in the body asks for editing in place and skips the selection change.
        if (clicks_.press(r, ClickCounter::Zone::Body, clock_.now())) {
            emit edit_in_place_requested(hit.idx);
            return true;
        }
        select_by_press(hit.idx, button, modifiers);
    } else if (hit.ItemType_Sub == HitPart::Title) {
        // Opening the font's info also turns off the hint that the font name can be clicked.
        if (hit.idx_Sub == HitItem::FontName && button == Qt::LeftButton && view_.painter.hints.font_name_opens_info) {
            view_.painter.hints.Help_FntName = false;
            view_.redraw();
            emit font_info_requested(r);
            return true;
        }
        select_by_press(hit.idx, button, modifiers);
    } else if (hit.on_slide_text_button() && button == Qt::LeftButton) {
        emit cursor_wanted(ListCursor::HandArrows);
        // Only a double click on the button resets the offset, with Alt for every row; a single
        // press just takes the cursor, and dragging happens in the moves.
        if (clicks_.press(r, ClickCounter::Zone::Button, clock_.now())) {
            r->Offs_X = 0;
            if (modifiers & Qt::AltModifier) {
                for (PFontRec fr : catalogue_.Matrix)
                    fr->Offs_X = 0;
                view_.redraw();
            } else {
                view_.painter.redraw_row(r);
                view_.painter.Draw_List_Overlay();
            }
        }
    }
    // False lets Lister_MouseDown go on to remember the press.
    return false;
}

void ListMouse::select_by_press(int i, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    // A plain press on a selected row may start dragging the selection: it selects the row
    // alone only when the button comes up without a drag.
    if (!ctrl && !shift && button == Qt::LeftButton && catalogue_.Matrix[size_t(i)]->Sel
        && !catalogue_.F_is_System_Fonts_List_Loaded()) {
        pending_row_ = i;
        return;
    }
    // The last argument says whether it was a right press.
    selection_.press(i, ctrl, shift, button == Qt::RightButton);
}

void ListMouse::remember_press(const THitTestRec& hit)
{
    Mouse_At_Last_HitTest = hit;
    // The anchor is the row pressed, or -1 when the press named none.
    selection_.set_anchor(hit.idx);
}

void ListMouse::Lister_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    const THitTestRec& last = Mouse_At_Last_HitTest;
    // A held middle button wins over everything else, including a boundary or slide still recorded
    // from a left press.
    if ((buttons & Qt::MiddleButton) && middle_) {
        scroller_.middle_move(pos);
    } else if ((buttons & Qt::LeftButton) && last.ItemType == HitZone::Boundary) {
        drag_boundary(pos.y());
    } else if ((buttons & Qt::LeftButton) && last.on_slide_text_button()) {
        emit cursor_wanted(ListCursor::HandArrows);
        slide_text(pos.x(), modifiers & Qt::AltModifier);
    } else if ((buttons & Qt::LeftButton) && pending_row_ >= 0) {
        // Manhattan distance against the platform's start-drag distance; clearing pending_row_
        // first makes the drag request go out once per press.
        if ((pos - press_pos_).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance()) {
            pending_row_ = -1;
            emit file_drag_requested();
        }
    } else if (!(buttons & (Qt::LeftButton | Qt::MiddleButton))) {
        hover(pos);
    }
}

void ListMouse::drag_boundary(int y)
{
    ListGeometry& g = view_.geometry;
    // Divides the distance from the first visible row's top by z1: top -30, z1 3 and pointer y 420
    // give 150, clamped to 50..700.
    const int R = std::clamp((y - boundary_top_) / z1, ListGeometry::kMinRecH, ListGeometry::kMaxRecH);
    // The first visible row stays where it was while z1 rows fill the space down to the pointer.
    g.List_Scroll_V = int32_t(std::clamp<int64_t>(int64_t(boundary_top_) - int64_t(boundary_first_) * R, INT32_MIN, INT32_MAX));
    // The resize hint is dropped only once the height really changes.
    if (R != g.Cell_H + 1)
        view_.painter.hints.Help_Resize = false;
    g.set_List_Rec_H(R);
    view_.List_Rec_H_Do_Changed(true);
    view_.redraw();
}

void ListMouse::slide_text(int x, bool all_rows)
{
    const auto& M = catalogue_.Matrix;
    const int i = Mouse_At_Last_HitTest.idx;
    if (i < 0 || size_t(i) >= M.size())
        return;
    TFontRec& r = *M[size_t(i)];
    // Pressed at x 300 on a row at offset -50, Mouse_At_Last_Point2 holds 350; the pointer at 280
    // then gives an offset of -70.
    const int offs = x - view_.painter.Mouse_At_Last_Point2.x();
    if (r.Offs_X != offs)
        view_.painter.hints.Help_ScrollHorz = false;
    r.Offs_X = offs;
    // Only the dragged row is clamped here, and the shared offset below is this row's offset from
    // before its clamp.
    view_.geometry.Correct_Cell_View_Range(r, view_.text);
    if (all_rows) {
        // Each row clamps its own offset while it is drawn.
        for (PFontRec fr : M)
            fr->Offs_X = offs;
        view_.redraw();
    } else {
        view_.painter.redraw_row(&r);
        view_.painter.Draw_List_Overlay();
    }
}

void ListMouse::hover(QPoint pos)
{
    // Every plain move runs a full hit test, tag labels included.
    const THitTestRec hit = view_.geometry.Get_Hit_Test(pos.x(), pos.y(), catalogue_.Matrix, view_.text, view_.look.tags);
    ListCursor c = ListCursor::Default;
    if (hit.ItemType == HitZone::Boundary)
        c = ListCursor::SplitV;
    else if (hit.on_slide_text_button())
        c = ListCursor::HandArrows;
    else if (hit.ItemType == HitZone::Row
        && ((hit.ItemType_Sub == HitPart::Title && hit.idx_Sub == HitItem::FontName && view_.painter.hints.font_name_opens_info)
            || (hit.ItemType_Sub == HitPart::TagLabel && tag_filter_available)))
        c = ListCursor::PointingHand;
    emit cursor_wanted(c);
}

void ListMouse::Lister_MouseUp(Qt::MouseButton button)
{
    // Clearing the zone ends any boundary drag or slide, so later moves only hover.
    Mouse_At_Last_HitTest.ItemType = HitZone::None;
    if (button == Qt::MiddleButton) {
        if (middle_) {
            middle_ = false;
            scroller_.middle_release();
        }
        emit cursor_wanted(ListCursor::Default);
        return;
    }
    // The bound is checked again because the list can change between the press and the release.
    if (pending_row_ >= 0 && size_t(pending_row_) < catalogue_.Matrix.size()) {
        selection_.press(pending_row_, false, false, false);
        pending_row_ = -1;
    }
    HelpHints& h = view_.painter.hints;
    bool redraw = false;
    // A hint still shown whose feature has now been used is hidden, and the list is redrawn once
    // for both hints.
    if (h.Help_Resize_Now && !h.Help_Resize) {
        h.Help_Resize_Now = false;
        redraw = true;
    }
    if (h.Help_ScrollHorz_Now && !h.Help_ScrollHorz) {
        h.Help_ScrollHorz_Now = false;
        redraw = true;
    }
    if (redraw)
        view_.redraw();
}

void ListMouse::file_drag_done()
{
    // Ends the press as a release would, without selecting the pending row, then lets the
    // catalogue handle the files the drag moved.
    pending_row_ = -1;
    Mouse_At_Last_HitTest.ItemType = HitZone::None;
    catalogue_.release_moved_files();
}
