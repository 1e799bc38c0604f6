/*
 * Changes which rows of the catalogue's displayed list (Matrix) are selected, in answer to presses
 * and keys, and reports that selection. Every change goes through the catalogue's set_Sel or
 * set_Sel_all. press and select_only hold a Catalogue::SelectionChange for their whole run, so
 * their many set calls make up one change. Presses redraw each row as it changes; key moves go
 * through select_only, which scrolls first and then redraws only the rows whose state changed.
 * Both end by drawing the list overlay. anchor_ is read by Shift presses and written by
 * select_only and set_anchor.
 */
#include "listview/list_selection.h"

#include "catalogue/catalogue.h"
#include "listview/list_view.h"
#include "persist/lang_text_ids.h"

#include <algorithm>

ListSelection::ListSelection(Catalogue& catalogue, ListView& view) : catalogue_(catalogue), view_(view) { }

void ListSelection::set(int i, bool selected, bool redraw)
{
    // Matrix is indexed without a check, so callers pass a row inside it. The early return keeps
    // set_Sel and the row redraw to the rows whose state really changes.
    PFontRec fr = catalogue_.Matrix[size_t(i)];
    if (fr->Sel == selected)
        return;
    catalogue_.set_Sel(fr, selected);
    if (redraw)
        view_.painter.redraw_row(fr);
}

void ListSelection::Clear_Selection(bool DoRedraw)
{
    catalogue_.set_Sel_all(false);
    if (DoRedraw)
        view_.redraw();
}

void ListSelection::press(int i, bool ctrl, bool shift, bool right)
{
    const auto& M = catalogue_.Matrix;
    const int N = int(M.size());
    // A press outside the rows (for example i == N, below the last row) does nothing, not even the
    // overlay draw.
    if (i < 0 || i >= N)
        return;
    // Held until the method returns, so every set call below belongs to one selection change.
    const Catalogue::SelectionChange change(catalogue_);
    if (ctrl) {
        set(i, !M[size_t(i)]->Sel, true);
    } else if (shift) {
        // Shift range: the anchor row is left as it is, and every row between it and i, i
        // included, takes the anchor's state. Example: anchor 2 selected, press 5: rows 3..5
        // become selected; press 0 instead: rows 0..1. An anchor outside the list (-1 included)
        // makes Shift do nothing. This method does not move the anchor.
        const int a = anchor_;
        if (a >= 0 && a < N) {
            const bool state = M[size_t(a)]->Sel;
            const int from = a < i ? a + 1 : i;
            const int to = a < i ? i : a - 1;
            for (int k = from; k <= to; ++k)
                set(k, state, true);
        }
    } else if (!(right && M[size_t(i)]->Sel)) {
        set(i, true, true);
        // A plain press, or a right press on an unselected row, leaves row i alone selected. A
        // right press on a selected row leaves the whole selection untouched. Row i is set first,
        // then every other row is cleared, each redrawn as it changes.
        for (int k = 0; k < N; ++k)
            if (k != i)
                set(k, false, true);
    }
    // Drawn after every press inside the list, even one that changed nothing.
    view_.painter.Draw_List_Overlay();
}

void ListSelection::select_all()
{
    catalogue_.set_Sel_all(true);
    view_.redraw();
}

void ListSelection::select_only(int a)
{
    const auto& M = catalogue_.Matrix;
    const Catalogue::SelectionChange change(catalogue_);
    // Set even for -1, so after a star search that finds nothing a Shift press does nothing.
    anchor_ = a;
    // Every record cleared here is collected so that it can be redrawn after the scroll.
    std::vector<PFontRec> changed;
    for (PFontRec fr : M)
        if (fr->Sel) {
            catalogue_.set_Sel(fr, false);
            changed.push_back(fr);
        }
    // a == -1 only clears the selection; the list does not scroll.
    if (a >= 0) {
        catalogue_.set_Sel(M[size_t(a)], true);
        changed.push_back(M[size_t(a)]);
        // Scrolling draws only the band it uncovers; the rows that changed are drawn after it.
        const int before = view_.geometry.List_Scroll_V;
        bring_into_view(a);
        const int moved = view_.geometry.List_Scroll_V - before;
        if (moved != 0)
            view_.painter.Draw_List(std::abs(moved) < view_.geometry.height ? moved : 0);
    }
    // Row a can appear twice here when it was selected before (cleared, then set); it is then
    // redrawn twice.
    for (PFontRec fr : changed)
        view_.painter.redraw_row(fr);
    view_.painter.Draw_List_Overlay();
}

namespace {

// The first and the last selected row, -1 when none.
std::pair<int, int> selected_span(const std::vector<PFontRec>& M)
{
    int first = -1, last = -1;
    for (int i = 0; i < int(M.size()); ++i)
        if (M[size_t(i)]->Sel) {
            if (first < 0)
                first = i;
            last = i;
        }
    return { first, last };
}

// Where Down goes: after the last selected row, round to the top.
int next_row(const std::vector<PFontRec>& M)
{
    const int last = selected_span(M).second;
    // Example: 10 rows with row 9 last selected gives 0; nothing selected also gives 0.
    return last < 0 || last + 1 >= int(M.size()) ? 0 : last + 1;
}

// Where Up goes: before the first selected row, round to the bottom.
int prev_row(const std::vector<PFontRec>& M)
{
    const int first = selected_span(M).first;
    // With an empty list this would give -1; both callers return before calling it.
    return first <= 0 ? int(M.size()) - 1 : first - 1;
}

bool starred(const TFontRec& fr)
{
    return fr.Categories[1];
}

} // namespace

void ListSelection::Sel_Next()
{
    if (!catalogue_.Matrix.empty())
        select_only(next_row(catalogue_.Matrix));
}

void ListSelection::Sel_Prev()
{
    if (!catalogue_.Matrix.empty())
        select_only(prev_row(catalogue_.Matrix));
}

void ListSelection::Sel_Next_Star()
{
    const auto& M = catalogue_.Matrix;
    if (M.empty())
        return;
    // No wrap-around: with no star ahead the search stops at the last row.
    int a = next_row(M);
    // next_row has already wrapped to row 0 when the last row was selected, so the search then
    // starts from the top. Example: 5 rows, a star only on row 1, row 3 last selected: a starts at
    // 4, which is the last row and unstarred, so the selection is cleared.
    while (a < int(M.size()) - 1 && !starred(*M[size_t(a)]))
        ++a;
    // The search can end on the last row without finding a star; nothing is selected then.
    select_only(starred(*M[size_t(a)]) ? a : -1);
}

void ListSelection::Sel_Prev_Star()
{
    const auto& M = catalogue_.Matrix;
    if (M.empty())
        return;
    int a = prev_row(M);
    // Mirrors Sel_Next_Star: searches up from prev_row to row 0 without wrapping, though prev_row
    // itself wraps from row 0 to the last row.
    while (a > 0 && !starred(*M[size_t(a)]))
        --a;
    select_only(starred(*M[size_t(a)]) ? a : -1);
}

void ListSelection::bring_into_view(int a)
{
    ListGeometry& g = view_.geometry;
    // A row's top on the list is a * R + List_Scroll_V; 64-bit arithmetic keeps a * R from
    // overflowing.
    const int64_t R = g.List_Rec_H;
    const int64_t top = a * R + g.List_Scroll_V;
    // A row whose bottom passes the list height is scrolled to end 28 pixels above the bottom; a
    // row whose top lies less than one row height below the top is scrolled to 28 pixels below the
    // top. Example: R 100, height 500, a 10, scroll 0: top 1000, so scroll becomes -1000 + 500 -
    // 100 - 28 = -628 and the row ends at 472.
    if (top + R > g.height)
        g.List_Scroll_V = int32_t(std::max<int64_t>(-a * R + g.height - R - 28, INT32_MIN));
    else if (top < R)
        g.List_Scroll_V = int32_t(std::max<int64_t>(-a * R + 28, INT32_MIN));
    // The position is clamped to the list's range whether or not it was changed above.
    g.Correct_List_View_Range(catalogue_.Matrix.size());
}

PFontRec ListSelection::first_selected() const
{
    // F_Sel_Cnt lets an empty selection return without scanning the list.
    if (catalogue_.F_Sel_Cnt() <= 0)
        return nullptr;
    for (PFontRec fr : catalogue_.Matrix)
        if (fr->Sel)
            return fr;
    return nullptr;
}

QStringList ListSelection::selected_font_names() const
{
    QStringList names;
    for (PFontRec fr : catalogue_.Matrix)
        if (fr->Sel)
            names.append(fr->FontName);
    return names;
}

QStringList ListSelection::selected_file_names() const
{
    QStringList names;
    // Records with no file name are left out, so this list can be shorter than
    // selected_font_names.
    for (PFontRec fr : catalogue_.Matrix)
        if (fr->Sel && !fr->FName.isEmpty())
            names.append(record_file_path(*fr));
    return names;
}

QString status_counter_text(const Catalogue& catalogue)
{
    // Example: 3 selected, 40 shown, 50 in Matrix_Orig gives "3/40 (" + the hidden-by-filter text
    // + ": 10)"; with nothing filtered out only "3/40".
    const size_t shown = catalogue.Matrix.size(), all = catalogue.Matrix_Orig.size();
    QString s = QString::number(catalogue.F_Sel_Cnt()) + u'/' + QString::number(shown);
    if (shown < all)
        s += QStringLiteral(" (") + lang_string(LangText::HiddenByFilter) + QStringLiteral(": ") + QString::number(all - shown) + u')';
    return s;
}
