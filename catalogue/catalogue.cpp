#include "catalogue/catalogue.h"
#include "catalogue/hook_call.h"

#include "persist/lnl_file.h"
#include "platform/font_registry.h"

#include <cassert>

Catalogue::~Catalogue()
{
    // The windows behind the hooks may be gone already; release the records quietly.
    hooks = {};
    for (auto& fr : Matrix_Orig)
        if (fr)
            Delete_Mem_FontRec(fr.get());
}

Catalogue::LoadScope::LoadScope(Catalogue& c) : c_(c)
{
    if (c_.load_depth_++ == 0)
        c_.load_tags_.emplace();
}

Catalogue::LoadScope::~LoadScope()
{
    if (--c_.load_depth_ == 0)
        c_.load_tags_.reset();
}

TagFileCache& Catalogue::load_tags()
{
    if (!load_tags_)
        load_tags_.emplace(); // an append outside any load reads afresh each time
    return *load_tags_;
}

void Catalogue::stop_workers()
{
    call(hooks.stop_workers);
}

void Catalogue::begin_load(bool DoClear)
{
    if (DoClear)
        Clear_List(true);
    if (Matrix.empty())
        call(hooks.redraw_list);
    stop_workers();
    Do_Break_LNL_Load = true;
}

PFontRec Catalogue::append_record(std::unique_ptr<TFontRec> fr, Tags tags, bool star_filtered)
{
    if (tags == Tags::Read) {
        fr->Categories = load_tags().tags_of(fr->Dir, fr->FName);
        if (load_depth_ == 0)
            load_tags_.reset();
    }
    const bool hidden = star_filtered && star_filter && !fr->Categories[1];
    PFontRec p = fr.get();
    p->idx_MatrixOrig = int32_t(Matrix_Orig.size());
    Matrix_Orig.push_back(std::move(fr));
    if (hidden) {
        p->idx_Showing = -1;
    } else {
        p->idx_Showing = int32_t(Matrix.size());
        Matrix.push_back(p);
        if (p->Sel)
            ++F_Sel_Cnt;
    }
    return p;
}

void Catalogue::set_Sel(PFontRec fr, bool selected)
{
    if (!fr || fr->Sel == selected)
        return;
    fr->Sel = selected;
    if (fr->idx_Showing >= 0)
        F_Sel_Cnt += selected ? 1 : -1;
}

void Catalogue::Clear_List(bool Also_Clear_MultLists)
{
    stop_workers();
    Do_Break_LNL_Load = true;
    Fill_List_From_LNL_Count = 0;
    call(hooks.reset_view);
    if (Also_Clear_MultLists) {
        F_Multiple_Loaded_Folders.clear();
        F_Multiple_Loaded_LNL.clear();
        F_Multiple_Loaded_LGSET.clear();
    }
    call(hooks.clearing);
    for (PFontRec fr : Matrix)
        if (fr)
            fr->idx_Showing = -1;
    Matrix.clear();
    for (auto& fr : Matrix_Orig)
        if (fr)
            Delete_Mem_FontRec(fr.get());
    Matrix_Orig.clear();
    call(hooks.workers_cleared);
    call(hooks.hide_progress);
    F_Sel_Cnt = 0;
    F_is_System_Fonts_List_Loaded = false;
    call(hooks.installed_fonts_notice, false);
    call(hooks.reset_quick_tag_filter);
    call(hooks.update_status_bar);
}

void Catalogue::Delete_Mem_FontRec(PFontRec fr)
{
    if (!fr)
        return;
    if (!fr->Dir.isEmpty() && !fr->FName.isEmpty() && !fr->FFName_Corrected.isEmpty()) {
        while (RemoveFontResourceExW(fr->FFName_Corrected)) {
        }
    }
    call(hooks.releasing_record, fr);
    const int32_t shown = fr->idx_Showing;
    if (shown >= 0 && size_t(shown) < Matrix.size() && Matrix[size_t(shown)] == fr)
        Matrix[size_t(shown)] = nullptr;
    fr->idx_Showing = -1;
    const int32_t orig = fr->idx_MatrixOrig;
    fr->idx_MatrixOrig = -1;
    // Matrix_Orig owns the record: emptying its slot frees it.
    if (orig >= 0 && size_t(orig) < Matrix_Orig.size() && Matrix_Orig[size_t(orig)].get() == fr) {
        Matrix_Orig[size_t(orig)].reset();
        return;
    }
    assert(false && "a record that is not where its index says");
    for (auto& owned : Matrix_Orig)
        if (owned.get() == fr) {
            owned.reset();
            return;
        }
}

void Catalogue::Optimize_List(bool DoRedraw)
{
    std::vector<PFontRec> shown;
    shown.reserve(Matrix.size());
    for (PFontRec fr : Matrix)
        if (fr)
            shown.push_back(fr);
    Matrix = std::move(shown);
    F_Sel_Cnt = 0;
    for (size_t i = 0; i < Matrix.size(); ++i) {
        Matrix[i]->idx_Showing = int32_t(i);
        if (Matrix[i]->Sel)
            ++F_Sel_Cnt;
    }
    std::vector<std::unique_ptr<TFontRec>> all;
    all.reserve(Matrix_Orig.size());
    for (auto& fr : Matrix_Orig)
        if (fr) {
            fr->idx_MatrixOrig = int32_t(all.size());
            all.push_back(std::move(fr));
        }
    Matrix_Orig = std::move(all);
    if (DoRedraw)
        call(hooks.redraw_list);
}

void Catalogue::Del_Selected_Recs(bool DoRedraw)
{
    stop_workers();
    for (PFontRec fr : std::vector<PFontRec>(Matrix))
        if (fr && fr->Sel)
            Delete_Mem_FontRec(fr);
    F_Sel_Cnt = 0;
    Optimize_List(false);
    call(hooks.correct_view_range);
    call(hooks.update_status_bar);
    if (DoRedraw)
        call(hooks.redraw_list);
    call(hooks.start_full_list_worker);
}

void Catalogue::Do_After_Adding_Files()
{
    call(hooks.redraw_list);
    call(hooks.show_progress, int(Matrix.size()));
    call(hooks.process_messages);
    call(hooks.start_full_list_worker);
    call(hooks.tags_changed);
    call(hooks.apply_startup_selection);
    call(hooks.update_status_bar);
}

bool Catalogue::Save_LNL(const QString& FName, bool Sel_Only, bool Append_to_List)
{
    return ::Save_LNL(FName, Matrix_Orig, Sel_Only, Append_to_List, hooks.incompatible_append);
}
