/*
 * Builds the list view and wires it to the catalogue and the workers. The constructor hands the
 * workers a width-measuring function that reads a snapshot of the text settings, and gives the
 * renderer a way to queue a record it draws. Catalogue signals clamp or reset the scroll position,
 * clear the cached faces or schedule redraws. The destructor stops the workers before clearing
 * that function, since the function calls back into this object.
 */
#include "listview/list_view.h"

#include "catalogue/catalogue.h"
#include "catalogue/loading_workers.h"
#include "glyphs/text_measure.h"
#include "persist/lang_text_ids.h"

#include <QGuiApplication>

#include <algorithm>

ListView::ListView(Catalogue& catalogue, LoadingWorkers& workers)
    : painter(geometry, text, look, catalogue), catalogue_(catalogue), workers_(workers)
{
    // The substrings and the first snapshot exist before measure_width is handed to the workers,
    // so a worker never finds snapshot_ empty.
    text.Prepare_F_Substrings();
    text_settings_changed();
    // Label fonts need a GUI application; with a core application or none this step is skipped.
    if (qobject_cast<QGuiApplication*>(QGuiApplication::instance()))
        ItemRenderer::prepare_label_fonts();
    painter.renderer.queue_record = [this](PFontRec fr) { workers_.queue_record(fr, true); };
    workers_.measure_width = [this](TFontRec& fr) { return measure_width(fr); };
    // A record a worker has read redraws only its own row.
    connect(&workers_, &LoadingWorkers::record_read, this, [this](PFontRec fr) { painter.redraw_row(fr); });
    connect(&catalogue_, &Catalogue::list_changed, this, &ListView::request_redraw);
    // A long list-file read shows its first rows while the rest is read.
    connect(&catalogue_, &Catalogue::list_read_progress, this, [this](int read) {
        // Redraws while the rows read so far fit in the list image; later progress draws nothing.
        // Example: Cell_H 100 and an image 800 high redraw through 7 rows read.
        if (int64_t(read) * geometry.Cell_H < painter.bmpList1.height())
            redraw();
    });
    connect(&catalogue_, &Catalogue::records_removed, this,
        [this] { geometry.Correct_List_View_Range(catalogue_.Matrix.size()); });
    // A filter shows another list: it starts at its top.
    connect(&catalogue_, &Catalogue::list_rebuilt, this, [this] {
        geometry.List_Scroll_V = 0;
        geometry.List_Scroll_Vf = 0;
        geometry.List_Scroll_V_Speed = 0;
    });
    connect(&catalogue_, &Catalogue::records_cleared, this, [this] {
        geometry.List_Scroll_V = 0;
        geometry.List_Scroll_Vf = 0;
        geometry.List_Scroll_V_Speed = 0;
        // Faces of a folder opened again are read afresh: its files may have changed meanwhile.
        painter.renderer.fonts().clear();
    });
}

ListView::~ListView()
{
    workers_.stop_all();
    workers_.measure_width = nullptr;
}

void ListView::text_settings_changed()
{
    // The snapshot is built outside the lock and only the pointer swap is locked; a worker still
    // holding the old snapshot keeps measuring with it unchanged.
    auto s = std::make_shared<Snapshot>(Snapshot { text, geometry.sample_font_height() });
    const std::lock_guard lock(snapshot_lock_);
    snapshot_ = std::move(s);
}

void ListView::cell_layout_changed()
{
    text_settings_changed();
    redraw();
    emit font_size_changed();
}

void ListView::List_Rec_H_Do_Changed(bool WasChanged)
{
    geometry.List_Rec_H_Was_Changed = WasChanged;
    // The caption is not sent while the painter is still being created.
    if (!painter.creating())
        emit sort_by_width_caption(width_sort_caption());
    emit font_size_changed();
    text_settings_changed();
}

QString ListView::width_sort_caption() const
{
    return geometry.List_Rec_H_Was_Changed ? lang_string(LangText::SortByTextWidth) + u' ' + lang_string(LangText::OutOfDate) : lang_string(LangText::SortByTextWidth);
}

int32_t ListView::measure_width(TFontRec& fr) const
{
    std::shared_ptr<const Snapshot> s;
    {
        const std::lock_guard lock(snapshot_lock_);
        // Copying the shared pointer under the lock keeps this snapshot alive for the whole
        // measurement, even if text_settings_changed replaces it meanwhile.
        s = snapshot_;
    }
    return get_Curr_String_Width(&fr, false, s->text.row_text_choice(), s->sample_font_height);
}

int ListView::scroll_to(int64_t pos)
{
    const int before = geometry.List_Scroll_V;
    // Clamped to the int32 range first, then to the list's range.
    geometry.List_Scroll_V = int32_t(std::clamp<int64_t>(pos, INT32_MIN, INT32_MAX));
    geometry.Correct_List_View_Range(catalogue_.Matrix.size());
    const int moved = geometry.List_Scroll_V - before;
    if (moved != 0)
        painter.Draw_List(std::abs(moved) < geometry.height ? moved : 0);
    return moved;
}

void ListView::redraw()
{
    // Any posted redraw is dropped, since this one does its work now.
    redraw_.cancel();
    geometry.Correct_List_View_Range(catalogue_.Matrix.size());
    painter.Draw_List(0);
}

void ListView::request_redraw()
{
    redraw_.request();
}
