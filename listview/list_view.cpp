#include "listview/list_view.h"

#include "listview/text_measure.h"
#include "persist/lang_pack.h"

#include <QGuiApplication>

ListView::ListView(Catalogue& catalogue, LoadingWorkers& workers)
    : painter(geometry, text, look, catalogue), catalogue_(catalogue), workers_(workers)
{
    text.Prepare_F_Substrings();
    text_settings_changed();
    if (qobject_cast<QGuiApplication*>(QGuiApplication::instance()))
        ItemRenderer::prepare_label_fonts();
    painter.renderer.queue_record = [this](PFontRec fr) { workers_.queue_record(fr, true); };
    workers_.hooks.measure_width = [this](TFontRec& fr) { return measure_width(fr); };
    workers_.hooks.redraw_row = [this](PFontRec fr) { painter.redraw_row(fr); };
    catalogue_.hooks.redraw_list = [this] { request_redraw(); };
    catalogue_.hooks.correct_view_range = [this] { geometry.Correct_List_View_Range(catalogue_.Matrix.size()); };
    // Faces of a folder opened again are read afresh: its files may have changed meanwhile.
    catalogue_.hooks.clearing = [this] { painter.renderer.fonts().clear(); };
    catalogue_.hooks.reset_view = [this] {
        geometry.List_Scroll_V = 0;
        geometry.List_Scroll_Vf = 0;
        geometry.List_Scroll_V_Speed = 0;
    };
}

ListView::~ListView()
{
    workers_.stop_all();
    workers_.hooks.measure_width = nullptr;
    workers_.hooks.redraw_row = nullptr;
    catalogue_.hooks.redraw_list = nullptr;
    catalogue_.hooks.correct_view_range = nullptr;
    catalogue_.hooks.reset_view = nullptr;
    catalogue_.hooks.clearing = nullptr;
}

void ListView::text_settings_changed()
{
    auto s = std::make_shared<Snapshot>(Snapshot { text, geometry.sample_font_height() });
    const std::lock_guard lock(snapshot_lock_);
    snapshot_ = std::move(s);
}

void ListView::List_Rec_H_Do_Changed(bool WasChanged)
{
    if (!painter.creating() && sort_by_width_caption)
        sort_by_width_caption(WasChanged ? lang_string(28) + u' ' + lang_string(137) : lang_string(28));
    if (font_size_changed)
        font_size_changed();
    geometry.List_Rec_H_Was_Changed = WasChanged;
    text_settings_changed();
}

int32_t ListView::measure_width(TFontRec& fr) const
{
    std::shared_ptr<const Snapshot> s;
    {
        const std::lock_guard lock(snapshot_lock_);
        s = snapshot_;
    }
    return get_Curr_String_Width(&fr, false, s->text, s->sample_font_height);
}

void ListView::scroll_by(int dy)
{
    const int before = geometry.List_Scroll_V;
    geometry.List_Scroll_V += dy;
    geometry.Correct_List_View_Range(catalogue_.Matrix.size());
    const int moved = geometry.List_Scroll_V - before;
    if (moved == 0)
        return;
    painter.Draw_List(std::abs(moved) < geometry.height ? moved : 0);
}

void ListView::redraw()
{
    redraw_.cancel();
    geometry.Correct_List_View_Range(catalogue_.Matrix.size());
    painter.Draw_List(0);
}

void ListView::request_redraw()
{
    redraw_.request();
}
