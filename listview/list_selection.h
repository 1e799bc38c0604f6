#pragma once
// The selection of the font list (each displayed record's Sel with the catalogue's F_Sel_Cnt)
// as clicks and keys change it, through the catalogue. Changes redraw only the rows that change,
// then the overlay; the catalogue tells each change once.

#include "records/font_rec.h"

#include <QStringList>

class Catalogue;
class ListView;

class ListSelection {
public:
    ListSelection(Catalogue& catalogue, ListView& view);

    void Clear_Selection(bool DoRedraw);
    // The row a Shift press extends from: the row of the last press, or the row the keys
    // selected since (-1: none). A Shift press copies the anchor's state into the rows up to it.
    int anchor() const { return anchor_; }
    void set_anchor(int row) { anchor_ = row; }
    // A press on row i. `right`: a right press on a selected row keeps the selection.
    void press(int i, bool ctrl, bool shift, bool right);
    void select_all();
    void Sel_Next();
    void Sel_Prev();
    void Sel_Next_Star();
    void Sel_Prev_Star();
    // Scrolls so that row a is inside the list with a margin, when it is not.
    void bring_into_view(int a);

    // The first selected record in display order; nullptr when none is selected.
    PFontRec first_selected() const;
    // The font names, or the full file paths, of the selected records in display order.
    QStringList selected_font_names() const;
    QStringList selected_file_names() const;

private:
    void set(int i, bool selected, bool redraw);
    // Leaves row a alone selected (none for -1) and brings it into view, drawing only what
    // changed. Row a becomes the anchor, so a Shift press after the keys extends from it.
    void select_only(int a);

    Catalogue& catalogue_;
    ListView& view_;
    int anchor_ = -1;
};

// The status counter under the list: selected / displayed, and how many the filter hides.
QString status_counter_text(const Catalogue& catalogue);
