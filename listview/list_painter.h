#pragma once
// Composes the list picture in two layers: the rows in bmpList1, redrawn whole or only in the
// band a scroll uncovered, and bmpList1_Overlay, a copy with what belongs to no single row on
// top (the empty-list message, the one-time help hints, the middle-button scrolling mark).

#include "listview/help_hints.h"
#include "listview/item_renderer.h"
#include "listview/list_geometry.h"
#include "listview/list_look.h"
#include "listview/posted_call.h"
#include "listview/text_settings.h"

#include <QImage>
#include <QObject>
#include <QPoint>

class Catalogue;

class ListPainter : public QObject {
    Q_OBJECT

public:
    ListPainter(ListGeometry& geometry, const TextSettings& text, const ListLook& look, const Catalogue& catalogue);

    QImage bmpList1;
    QImage bmpList1_Overlay;
    ItemRenderer renderer;
    HelpHints hints;
    int F_Scroll_Thumb_H = 10;
    int scroll_bar_height = 0; // height of the scroll bar's bitmap
    int Slider_Pos = 0;
    QPoint Mouse_At_Last_Point;
    QPoint Mouse_At_Last_Point2;
    // Middle-button scrolling runs: the overlay marks its anchor and the pointer.
    bool middle_scrolling = false;
    // True until the main window is first shown: nothing is drawn.
    void set_creating(bool creating) { creating_ = renderer.creating = creating; }
    bool creating() const { return creating_; }
    // Sizes both bitmaps to the list control and derives the cell geometry.
    void Set_Sizes_of_BMPs(int width, int height);
    void Draw_List(int ScrolledBy);
    void Draw_List_Overlay();
    // Draws a displayed record's row again where it is visible (after its worker read it); the
    // overlay is composed once the rows read meanwhile are drawn too.
    void redraw_row(PFontRec fr);
    bool overlay_pending() const { return overlay_.pending(); }
    // A short note at the top right of the list, shown until the list is next drawn.
    void show_note(const QString& note);

signals:
    // bmpList1_Overlay is new: the list control shows it.
    void presented();

private:
    void draw_hints(QPainter& p);

    ListGeometry& g_;
    const TextSettings& text_;
    const ListLook& look_;
    const Catalogue& catalogue_;
    bool creating_ = false;
    PostedCall overlay_ { [this] { Draw_List_Overlay(); } };
};

// Moves the rows of an image by `dy` pixels (down when positive); the uncovered rows keep
// their old content until they are drawn again.
void shift_image_rows(QImage& image, int dy);
