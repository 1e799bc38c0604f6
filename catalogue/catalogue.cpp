/*
 * Keeps two arrays of font records in step: Matrix_Orig owns every record in load order and Matrix
 * points to the displayed ones. Each record carries its own positions (idx_MatrixOrig,
 * idx_Showing), and F_Sel_Cnt_ counts the selected displayed records. Every change opens an Edit,
 * which stops the workers and is counted. Signals and the restart of the full-list worker follow
 * only after the outermost block closes. Filter runs are remembered in shown_filter_, so
 * reading_ended can run one again once more records are read.
 */
#include "catalogue/catalogue.h"

#include "persist/lnl_file.h"
#include "persist/tag_file.h"
#include "platform/file_names.h"
#include "platform/font_registry.h"

#include <QCoreApplication>

#include <algorithm>
#include <cassert>

Catalogue::Catalogue() = default;

Catalogue::~Catalogue()
{
    // The windows listening may be gone already; release the records quietly.
    blockSignals(true);
    // A Rewrite edit stops every worker before any record is freed; the nested edits that
    // Delete_Mem_FontRec opens then stop nothing more.
    const Edit edit(*this, Edit::Rewrite);
    for (auto& fr : Matrix_Orig.edit())
        if (fr)
            Delete_Mem_FontRec(fr.get());
}

Catalogue::Edit::Edit(Catalogue& c, Kind kind) : c_(c)
{
    ++c_.open_edits_;
    // edits_opened_ only grows, so filter_run can compare it across the messages it lets through
    // and learn that another edit happened meanwhile.
    ++c_.edits_opened_;
    if (!c_.workers_)
        return;
    // Within one outermost edit the workers are stopped once; growing needs only the full-list
    // worker stopped, which may have been started again meanwhile.
    if (kind == Rewrite && !c_.edit_stopped_all_) {
        c_.workers_->stop_all();
        c_.edit_stopped_all_ = true;
    } else if (c_.workers_->full_list_worker_running()) {
        c_.workers_->stop_full_list_worker();
    }
    // Either branch leaves the full-list worker stopped; a nested Rewrite inside a Rewrite takes
    // the else branch, which catches a worker started again in between.
    assert(!c_.workers_->full_list_worker_running());
}

Catalogue::Edit::~Edit()
{
    // Only the outermost edit clears the flag, so the next outermost Rewrite stops every worker
    // again.
    if (--c_.open_edits_ == 0)
        c_.edit_stopped_all_ = false;
}

Catalogue::LoadScope::LoadScope(Catalogue& c) : c_(c)
{
    // Only the outermost scope creates the cache and only it drops it, so nested loads read each
    // tag file once.
    if (c_.load_depth_++ == 0)
        c_.load_tags_ = std::make_unique<TagFileCache>();
}

Catalogue::LoadScope::~LoadScope()
{
    if (--c_.load_depth_ == 0)
        c_.load_tags_.reset();
}

TagFileCache& Catalogue::load_tags()
{
    if (!load_tags_)
        load_tags_ = std::make_unique<TagFileCache>(); // an append outside any load reads afresh each time
    return *load_tags_;
}

void Catalogue::stop_workers()
{
    if (workers_)
        workers_->stop_all();
}

void Catalogue::process_messages()
{
    if (process_messages_while_loading_)
        QCoreApplication::processEvents();
}

void Catalogue::begin_load(bool DoClear)
{
    // Clearing already raises Do_Break_LNL_Load_; it is raised again below for loads that do not
    // clear.
    if (DoClear)
        Clear_List(true);
    if (Matrix.empty())
        emit list_changed();
    stop_workers();
    Do_Break_LNL_Load_ = true;
}

PFontRec Catalogue::append_record(std::unique_ptr<TFontRec> fr, Tags tags, bool star_filtered)
{
    if (tags == Tags::Read) {
        fr->Categories = load_tags().tags_of(fr->Dir, fr->FName);
        // Outside any LoadScope the cache made by load_tags is dropped at once, so the next append
        // reads its tag file again.
        if (load_depth_ == 0)
            load_tags_.reset();
    }
    const Edit edit(*this, Edit::Grow);
    // Example: with the star filter on and Categories[1] false, the record is owned but gets
    // idx_Showing -1. It then stays out of Matrix and out of F_Sel_Cnt_.
    const bool hidden = star_filtered && star_filter_ && !fr->Categories[1];
    PFontRec p = fr.get();
    // The index is taken before the push, so it equals the slot the record lands in.
    p->idx_MatrixOrig = int32_t(Matrix_Orig.size());
    Matrix_Orig.edit().push_back(std::move(fr));
    if (hidden) {
        p->idx_Showing = -1;
    } else {
        p->idx_Showing = int32_t(Matrix.size());
        Matrix.edit().push_back(p);
        if (p->Sel)
            ++F_Sel_Cnt_;
    }
    return p;
}

Catalogue::SelectionChange::SelectionChange(Catalogue& c) : c_(c)
{
    ++c_.selection_changes_;
}

Catalogue::SelectionChange::~SelectionChange()
{
    c_.end_selection_change();
}

void Catalogue::end_selection_change()
{
    // The signal goes out only when the outermost scope ends and some set_Sel or set_Sel_all
    // touched the selection under it.
    if (--selection_changes_ == 0 && selection_touched_) {
        selection_touched_ = false;
        emit selection_changed();
    }
}

void Catalogue::selection_touched()
{
    if (selection_changes_ > 0)
        selection_touched_ = true;
    else
        emit selection_changed();
}

void Catalogue::set_Sel(PFontRec fr, bool selected)
{
    if (!fr || fr->Sel == selected)
        return;
    fr->Sel = selected;
    // A hidden record may change its Sel flag but is never counted.
    if (fr->idx_Showing >= 0)
        F_Sel_Cnt_ += selected ? 1 : -1;
    selection_touched();
}

void Catalogue::set_Sel_all(bool selected)
{
    bool changed = false;
    for (PFontRec fr : Matrix)
        if (fr && fr->Sel != selected) {
            fr->Sel = selected;
            changed = true;
        }
    // The count is set outright, since every displayed record now has the same state; the signal
    // goes out only if some record actually changed.
    F_Sel_Cnt_ = selected ? int32_t(Matrix.size()) : 0;
    if (changed)
        selection_touched();
}

void Catalogue::set_sources(Source which, const QStringList& paths)
{
    SourceList& list = which == Source::Folders ? F_Multiple_Loaded_Folders_
        : which == Source::Lists                ? F_Multiple_Loaded_LNL_
                                                : F_Multiple_Loaded_LGSET_;
    list.clear();
    for (const QString& p : paths)
        list.append(p);
}

void Catalogue::set_System_Fonts_List_Loaded(bool loaded)
{
    if (F_is_System_Fonts_List_Loaded_ == loaded)
        return;
    F_is_System_Fonts_List_Loaded_ = loaded;
    emit installed_fonts_shown(loaded);
}

void Catalogue::send_to_top(SendToTop which)
{
    bool moved = false;
    {
        const Edit edit(*this, Edit::Rewrite);
        auto taken = [which](const TFontRec& fr) { return which == SendToTop::Checked ? fr.Categories[1] : fr.Sel; };
        std::vector<PFontRec> top, rest;
        for (PFontRec fr : Matrix)
            if (fr)
                (taken(*fr) ? top : rest).push_back(fr);
        // Example: Matrix [A, B*, C, D*] becomes [B, D, A, C]. Matrix_Orig gets B and D first,
        // then every other record, hidden ones too, in its old load order.
        if (!top.empty()) {
            moved = true;
            const size_t k = top.size();
            top.insert(top.end(), rest.begin(), rest.end());
            Matrix.edit() = std::move(top);
            std::vector<std::unique_ptr<TFontRec>> all(k);
            for (size_t i = 0; i < k; ++i)
                all[i] = std::move(Matrix_Orig.edit()[size_t(Matrix[i]->idx_MatrixOrig)]);
            for (auto& fr : Matrix_Orig.edit())
                if (fr)
                    all.push_back(std::move(fr));
            Matrix_Orig.edit() = std::move(all);
            F_Sel_Cnt_ = 0;
            for (size_t i = 0; i < Matrix.size(); ++i) {
                Matrix[i]->idx_Showing = int32_t(i);
                F_Sel_Cnt_ += Matrix[i]->Sel;
            }
            for (size_t i = 0; i < Matrix_Orig.size(); ++i)
                Matrix_Orig[i]->idx_MatrixOrig = int32_t(i);
        }
    }
    if (moved) {
        emit selection_changed();
        emit list_changed();
    }
    // The worker is restarted even when nothing moved, because the edit above stopped it either
    // way.
    if (workers_)
        workers_->start_full_list_worker();
}

void Catalogue::release_moved_files()
{
    {
        const Edit edit(*this, Edit::Rewrite);
        // This walks a copy of the displayed records, since each release writes null into Matrix.
        // Optimize_List then closes the gaps.
        for (PFontRec fr : std::vector<PFontRec>(Matrix.items()))
            if (fr && fr->Sel && fr->is_file_record() && !path_exists(record_file_path(*fr)))
                Delete_Mem_FontRec(fr);
        Optimize_List(false);
    }
    announce_rewrite();
}

void Catalogue::show_records(std::vector<PFontRec> shown)
{
    shown_filter_ = {};
    set_coverage({});
    display(std::move(shown));
}

void Catalogue::display(std::vector<PFontRec> shown)
{
    {
        const Edit edit(*this, Edit::Rewrite);
        for (PFontRec fr : Matrix)
            if (fr)
                fr->idx_Showing = -1;
        F_Sel_Cnt_ = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            // A record listed twice fails this check: its first position already set idx_Showing,
            // e.g. [X, X] reaches X a second time with index 0.
            assert(shown[i] && shown[i]->idx_Showing == -1 && "a record shown twice");
            shown[i]->idx_Showing = int32_t(i);
            F_Sel_Cnt_ += shown[i]->Sel;
        }
        // Every record off the display loses its selection, hidden ones included, so F_Sel_Cnt_
        // covers every selected record.
        for (const auto& fr : Matrix_Orig)
            if (fr && fr->idx_Showing < 0)
                fr->Sel = false;
        Matrix.edit() = std::move(shown);
    }
    finish_filtering();
}

void Catalogue::hide_shown_records(const std::function<bool(const TFontRec&)>& hide)
{
    {
        const Edit edit(*this, Edit::Rewrite);
        auto& shown = Matrix.edit();
        for (PFontRec& fr : shown)
            if (fr && hide(*fr)) {
                fr->Sel = false;
                fr->idx_Showing = -1;
                // The slot is only emptied here; Optimize_List compacts Matrix and renumbers
                // idx_Showing.
                fr = nullptr;
            }
        Optimize_List(false);
    }
    finish_filtering();
}

Catalogue::FilterRun Catalogue::run_filter(const std::function<bool(const TFontRec&)>& passes, FilterMode mode, FilterNeeds needs)
{
    return filter_run(passes, mode, needs, false);
}

Catalogue::FilterRun Catalogue::filter_run(
    const std::function<bool(const TFontRec&)>& passes, FilterMode mode, FilterNeeds needs, bool keep_star_filter)
{
    const bool starred_only = keep_star_filter && star_filter_;
    FilterRun run;
    std::vector<PFontRec> matches;
    {
        const Edit edit(*this, Edit::Rewrite);
        // The snapshot is taken after this run's own edit opened, so only edits opened by the
        // messages let through change it.
        const uint64_t edits = edits_opened_;
        F_DoBreak_Filter_ = false;
        const size_t n = Matrix_Orig.size();
        // A huge catalogue lets the window breathe now and then, so a break can come.
        constexpr size_t messages_every = 16384;
        for (size_t i = 0; i < n; ++i) {
            // Example: with 40,000 records, messages run at i = 16384 and 32768; any edit they
            // opened breaks the run.
            if (i > 0 && i % messages_every == 0) {
                process_messages();
                if (edits_opened_ != edits)
                    F_DoBreak_Filter_ = true;
            }
            if (F_DoBreak_Filter_)
                break;
            if (const TFontRec* fr = Matrix_Orig[i].get(); fr && passes(*fr))
                matches.push_back(Matrix_Orig[i].get());
        }
        run.broken = F_DoBreak_Filter_;
    }
    // A broken run keeps the previous display and shown_filter_; only the worker stopped by the
    // edit is started again.
    if (run.broken) {
        if (workers_)
            workers_->start_full_list_worker();
        return run;
    }
    run.matched = int(matches.size());
    // Remembered before the display changes: the full-list worker it starts again reads the
    // records this run could not judge.
    shown_filter_ = { passes, mode, needs };
    set_coverage(needs == FilterNeeds::Properties ? read_coverage() : FilterCoverage {});
    if (mode == FilterMode::Show) {
        // Unstarred matches are removed only on a run made again by reading_ended under the star
        // filter.
        if (starred_only)
            std::erase_if(matches, [](PFontRec fr) { return !fr->Categories[1]; });
        display(std::move(matches));
        return run;
    }
    // In Select mode every record is displayed in load order. Only the matches end up selected;
    // all others are deselected first.
    std::vector<PFontRec> all;
    {
        const Edit edit(*this, Edit::Rewrite);
        all.reserve(Matrix_Orig.size());
        for (const auto& fr : Matrix_Orig)
            if (fr) {
                fr->Sel = false;
                if (!starred_only || fr->Categories[1])
                    all.push_back(fr.get());
            }
        for (PFontRec fr : matches)
            if (!starred_only || fr->Categories[1])
                fr->Sel = true;
        if (!matches.empty())
            run.first_match = int(std::find(all.begin(), all.end(), matches.front()) - all.begin());
    }
    display(std::move(all));
    return run;
}

Catalogue::FilterCoverage Catalogue::read_coverage() const
{
    FilterCoverage c;
    for (const auto& fr : Matrix_Orig)
        if (fr) {
            ++c.total;
            // Example: 10 records, 7 loaded and 1 failed, gives {8, 10}; a record still unread
            // counts only in total.
            c.judged += fr->FontLoaded || fr->Load_Error;
        }
    return c;
}

void Catalogue::set_coverage(FilterCoverage c)
{
    // Full coverage is stored as {0, 0}, so filter_waits_for_reading turns false; e.g. {10, 10}
    // becomes {}.
    if (c.complete())
        c = {};
    if (c == coverage_)
        return;
    coverage_ = c;
    emit filter_coverage_changed();
}

bool Catalogue::shown_by_filters(const TFontRec& fr) const
{
    // A Select filter displays everything, so only a Show filter can keep a record off.
    if (shown_filter_.passes && shown_filter_.mode == FilterMode::Show && !shown_filter_.passes(fr))
        return false;
    return !star_filter_ || fr.Categories[1];
}

void Catalogue::reading_ended()
{
    if (!filter_waits_for_reading())
        return;
    // Only when the reading got further: a reading broken off ends at once after every run,
    // and must not start the run again and again.
    if (read_coverage().judged <= coverage_.judged)
        return;
    // The star filter may have been turned on over the filter's result since: it stays.
    const ShownFilter again = shown_filter_;
    // The filter is passed as a copy because filter_run reassigns shown_filter_ from its own
    // arguments.
    filter_run(again.passes, again.mode, again.needs, true);
}

void Catalogue::finish_filtering()
{
    emit list_rebuilt();
    announce_rewrite();
}

void Catalogue::announce_rewrite()
{
    // Views first bring their range back inside the list, then counts, selection and drawing
    // follow. The full-list worker starts last, outside every edit.
    emit records_removed();
    emit counts_changed();
    emit selection_changed();
    emit list_changed();
    if (workers_)
        workers_->start_full_list_worker();
}

void Catalogue::clear_sources()
{
    F_Multiple_Loaded_Folders_.clear();
    F_Multiple_Loaded_LNL_.clear();
    F_Multiple_Loaded_LGSET_.clear();
}

void Catalogue::Clear_List(bool Also_Clear_MultLists)
{
    {
        const Edit edit(*this, Edit::Rewrite);
        Do_Break_LNL_Load_ = true;
        // A load that let messages through compares clears_ with its own snapshot and gives way
        // when it changed.
        ++clears_;
        Fill_List_From_LNL_Count = 0;
        if (Also_Clear_MultLists)
            clear_sources();
        // Emitted before any record is freed, while listeners can still drop what they hold.
        emit clearing();
        for (PFontRec fr : Matrix)
            if (fr)
                fr->idx_Showing = -1;
        // Matrix is emptied before the records are freed, so Delete_Mem_FontRec finds no displayed
        // slot to null.
        Matrix.edit().clear();
        for (auto& fr : Matrix_Orig)
            if (fr)
                Delete_Mem_FontRec(fr.get());
        Matrix_Orig.edit().clear();
    }
    shown_filter_ = {};
    set_coverage({});
    emit records_cleared();
    emit progress_ended();
    F_Sel_Cnt_ = 0;
    set_System_Fonts_List_Loaded(false);
    emit counts_changed();
    emit list_changed();
}

void Catalogue::Delete_Mem_FontRec(PFontRec fr)
{
    if (!fr)
        return;
    const Edit edit(*this, Edit::Rewrite);
    if (!fr->Dir.isEmpty() && !fr->FName.isEmpty() && !fr->FFName_Corrected.isEmpty()) {
        // Loads are counted and the record's file may hold several (faces kept for drawing,
        // an operation still running): removing until none is left frees the file, so it can
        // be deleted, moved or replaced once its record is gone.
        while (RemoveFontResourceExW(fr->FFName_Corrected)) {
        }
    }
    // Emitted while the record still exists, so listeners can still read it.
    emit releasing_record(fr);
    const int32_t shown = fr->idx_Showing;
    // The slot is nulled only when Matrix really holds the record there. Closing the gap is left
    // to Optimize_List.
    if (shown >= 0 && size_t(shown) < Matrix.size() && Matrix[size_t(shown)] == fr)
        Matrix.edit()[size_t(shown)] = nullptr;
    fr->idx_Showing = -1;
    const int32_t orig = fr->idx_MatrixOrig;
    fr->idx_MatrixOrig = -1;
    // Matrix_Orig owns the record: emptying its slot frees it.
    auto& all = Matrix_Orig.edit();
    if (orig >= 0 && size_t(orig) < all.size() && all[size_t(orig)].get() == fr) {
        all[size_t(orig)].reset();
        return;
    }
    // The index should always find the record. If it does not, a release build searches the whole
    // array for the owning slot instead.
    assert(false && "a record that is not where its index says");
    for (auto& owned : all)
        if (owned.get() == fr) {
            owned.reset();
            return;
        }
}

void Catalogue::Optimize_List(bool DoRedraw)
{
    {
        const Edit edit(*this, Edit::Rewrite);
        std::vector<PFontRec> shown;
        shown.reserve(Matrix.size());
        // Example: Matrix [A, null, B] becomes [A, B] with idx_Showing 0 and 1, and F_Sel_Cnt_ is
        // counted anew from these.
        for (PFontRec fr : Matrix)
            if (fr)
                shown.push_back(fr);
        Matrix.edit() = std::move(shown);
        F_Sel_Cnt_ = 0;
        for (size_t i = 0; i < Matrix.size(); ++i) {
            Matrix[i]->idx_Showing = int32_t(i);
            if (Matrix[i]->Sel)
                ++F_Sel_Cnt_;
        }
        std::vector<std::unique_ptr<TFontRec>> all;
        all.reserve(Matrix_Orig.size());
        for (auto& fr : Matrix_Orig.edit())
            if (fr) {
                fr->idx_MatrixOrig = int32_t(all.size());
                all.push_back(std::move(fr));
            }
        Matrix_Orig.edit() = std::move(all);
    }
    if (DoRedraw)
        emit list_changed();
}

void Catalogue::Del_Selected_Recs(bool DoRedraw)
{
    {
        const Edit edit(*this, Edit::Rewrite);
        // Only displayed records can be deleted this way; display has already deselected every
        // hidden one.
        for (PFontRec fr : std::vector<PFontRec>(Matrix.items()))
            if (fr && fr->Sel)
                Delete_Mem_FontRec(fr);
        F_Sel_Cnt_ = 0;
        Optimize_List(false);
    }
    emit records_removed();
    emit counts_changed();
    if (DoRedraw)
        emit list_changed();
    if (workers_)
        workers_->start_full_list_worker();
}

void Catalogue::Do_After_Adding_Files()
{
    // The new rows are drawn first and progress shows 0 of the displayed count. Messages run
    // before the full-list worker starts reading.
    emit list_changed();
    emit progress_started(int(Matrix.size()));
    process_messages();
    if (workers_)
        workers_->start_full_list_worker();
    emit tags_changed();
    emit records_added();
    emit counts_changed();
}

bool Catalogue::Try_AddFontResource(PFontRec fr) const
{
    if (!fr)
        return false;
    // With the installed fonts listed nothing needs loading, so this succeeds without a call;
    // otherwise a corrected file name is needed.
    if (F_is_System_Fonts_List_Loaded_)
        return true;
    return !fr->FFName_Corrected.isEmpty() && AddFontResourceExW(fr->FFName_Corrected) > 0;
}

void Catalogue::Try_RemoveFontResource(PFontRec fr) const
{
    // Unlike Delete_Mem_FontRec this removes one load only, the one Try_AddFontResource made.
    if (fr && !F_is_System_Fonts_List_Loaded_ && !fr->FFName_Corrected.isEmpty())
        RemoveFontResourceExW(fr->FFName_Corrected);
}

LnlSaveResult Catalogue::Save_LNL(const QString& FName, bool Sel_Only, bool Append_to_List)
{
    // Every record in load order is passed, hidden ones included; whether only selected ones are
    // written is up to Sel_Only.
    return ::Save_LNL(FName, Matrix_Orig.items(), Sel_Only, Append_to_List,
        [this](const QString& list_file) { emit incompatible_append(list_file); });
}
