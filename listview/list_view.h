#pragma once
// The font list's state in one place: geometry, text settings, look and the painter, wired to
// the catalogue it shows and to the workers that read its records. Rows that are drawn queue
// their record ahead of the batches; a record read by a worker has its row drawn again; the
// workers measure the sample text with a copy of the text settings taken under a lock, so the
// user-interface thread can change them at any time.

#include "listview/list_geometry.h"
#include "listview/list_look.h"
#include "listview/list_painter.h"
#include "listview/text_settings.h"

#include <QObject>

#include <memory>
#include <mutex>

class Catalogue;
class LoadingWorkers;

class ListView : public QObject {
    Q_OBJECT

public:
    ListView(Catalogue& catalogue, LoadingWorkers& workers);
    ~ListView();
    ListView(const ListView&) = delete;
    ListView& operator=(const ListView&) = delete;

    ListGeometry geometry;
    TextSettings text;
    ListLook look;
    ListPainter painter;

    // Call after changing the text settings or the row geometry: the workers measure with them.
    void text_settings_changed();
    // The titles or the spaces of the cells changed: the workers measure anew, the list is drawn
    // again and the font size box shows the size that results.
    void cell_layout_changed();
    // Bookkeeping after every change of the row height; WasChanged when the user changed what
    // the widths were measured with (the sort by width is then out of date).
    void List_Rec_H_Do_Changed(bool WasChanged);
    // The caption of the "sort by width" item: with the out-of-date suffix while the widths
    // are out of date.
    QString width_sort_caption() const;
    // Scrolls to position `pos` (List_Scroll_V), clamped, drawing only the band uncovered;
    // returns how far the list moved.
    int scroll_to(int64_t pos);
    int scroll_by(int dy) { return scroll_to(int64_t(geometry.List_Scroll_V) + dy); }
    // Clamps the scroll position and redraws everything.
    void redraw();
    // The same on the next turn of the event loop; requests made meanwhile are one redraw.
    void request_redraw();
    // Whether the picture on screen is still to catch up with the list.
    bool drawing_pending() const { return redraw_.pending() || painter.overlay_pending(); }
    // The width of a record's sample text as a worker measures it.
    int32_t measure_width(TFontRec& fr) const;

signals:
    // The caption of the "sort by width" menu item; the font size box shows the new size.
    void sort_by_width_caption(const QString& caption);
    void font_size_changed();

private:
    struct Snapshot {
        TextSettings text;
        int sample_font_height = 0;
    };
    Catalogue& catalogue_;
    LoadingWorkers& workers_;
    mutable std::mutex snapshot_lock_;
    std::shared_ptr<const Snapshot> snapshot_;
    PostedCall redraw_ { [this] { redraw(); } };
};
