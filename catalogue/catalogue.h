#pragma once
// The catalogue: every font record in load order (Matrix_Orig, which owns them) and the
// displayed ones in display order (Matrix), with the loaders that fill them. Lives on the
// user-interface thread. The arrays change only here, inside guarded edits that stop the
// loading workers first; what happens to the list is told by signals, which any number of
// windows may listen to.

#include "catalogue/catalogue_array.h"
#include "catalogue/folder_history.h"
#include "persist/lnl_file.h"
#include "records/font_rec.h"
#include "records/source_list.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class TagFileCache;

// How often a folder walk lets the window's messages through: often enough that the window
// never looks frozen and its stop button answers at once.
inline constexpr std::chrono::milliseconds kWalkMessagesEvery { 20 };

// What the catalogue needs of the loading workers: the full-list worker walks Matrix without a
// lock and the per-font workers write the records they were given, so every edit stops them.
class CatalogueWorkers {
public:
    // Stops and waits for the full-list worker, then the per-font workers.
    virtual void stop_all() = 0;
    // Stops and waits for the full-list worker only: appending touches no record a per-font
    // worker holds.
    virtual void stop_full_list_worker() = 0;
    virtual void start_full_list_worker() = 0;
    virtual bool full_list_worker_running() const = 0;

protected:
    ~CatalogueWorkers() = default;
};

class Catalogue : public QObject {
    Q_OBJECT

public:
    Catalogue();
    ~Catalogue() override;

    // --- state: read by everyone, changed only through the catalogue's own calls
    CatalogueArray<std::unique_ptr<TFontRec>> Matrix_Orig { open_edits_ };
    CatalogueArray<PFontRec> Matrix { open_edits_ };
    // The displayed records that are selected.
    int32_t F_Sel_Cnt() const { return F_Sel_Cnt_; }
    // Where the records came from: the folders, list files and set files loaded.
    const SourceList& F_Multiple_Loaded_Folders() const { return F_Multiple_Loaded_Folders_; }
    const SourceList& F_Multiple_Loaded_LNL() const { return F_Multiple_Loaded_LNL_; }
    const SourceList& F_Multiple_Loaded_LGSET() const { return F_Multiple_Loaded_LGSET_; }
    enum class Source { Folders, Lists, Sets };
    // Replaces one kind of source (the paths given on the command line, say).
    void set_sources(Source which, const QStringList& paths);
    // The installed fonts are listed by name; installed_fonts_shown tells every change.
    bool F_is_System_Fonts_List_Loaded() const { return F_is_System_Fonts_List_Loaded_; }
    void set_System_Fonts_List_Loaded(bool loaded);
    // A load is running: the empty list says so rather than that there is nothing.
    bool F_Loading_List() const { return F_Loading_List_; }
    void set_Loading_List(bool loading) { F_Loading_List_ = loading; }
    // List-file reads stop at their next record once this is set; the next read clears it.
    bool Do_Break_LNL_Load() const { return Do_Break_LNL_Load_; }
    void break_list_file_reads() { Do_Break_LNL_Load_ = true; }
    // A folder walk running stops at its next folder entry and loads what it found so far; the
    // folders still to be loaded with it are left out. The next walk clears it.
    void break_folder_walks() { Do_Break_Folder_Walk_ = true; }
    // The program is closing: loads stop at their next file.
    bool F_Program_is_Closing() const { return F_Program_is_Closing_; }
    void begin_closing() { F_Program_is_Closing_ = true; }
    // The checked state of "Filter by Stars": loads hide unstarred fonts while it is on.
    bool star_filter() const { return star_filter_; }
    void set_star_filter(bool on) { star_filter_ = on; }
    // Breaks a filter run at its next record (it clears the flag when it starts).
    void break_filter() { F_DoBreak_Filter_ = true; }
    bool F_Use_LN_Cache() const { return F_Use_LN_Cache_; }
    void set_Use_LN_Cache(bool use) { F_Use_LN_Cache_ = use; }
    // The patterns of the files a folder load takes.
    const QString& F_FontExtensions() const { return F_FontExtensions_; }
    void set_FontExtensions(const QString& patterns) { F_FontExtensions_ = patterns; }
    // Most recent first, at most 10, each with a trailing delimiter and whether it was opened
    // with its subfolders.
    const FolderHistory& PathHistory() const { return PathHistory_; }
    void clear_path_history() { PathHistory_.clear(); }
    // The history as it was stored (see FolderHistory::assign).
    void set_path_history(const QStringList& folders, const QStringList& with_subfolders) { PathHistory_.assign(folders, with_subfolders); }
    // Long loads let pending window messages run between records, so the window stays usable;
    // the window turns this on, headless users leave it off. A folder walk lets them through
    // at most every `walk_every`.
    void set_process_messages_while_loading(bool on, std::chrono::milliseconds walk_every = kWalkMessagesEvery)
    {
        process_messages_while_loading_ = on;
        walk_messages_every_ = walk_every;
    }

    // The loading workers register here for the edits to stop them; none is fine (tests, cli).
    void attach_workers(CatalogueWorkers* workers) { workers_ = workers; }

    // --- list operations
    // The appending rule every loader follows: tags from the folder's tag file, hidden by
    // the star filter unless starred. A record whose tags its loader set already (list files)
    // or that has none (set files, installed fonts) skips the reading; set files and installed
    // fonts are not filtered either.
    enum class Tags { Read, Given };
    PFontRec append_record(std::unique_ptr<TFontRec> fr, Tags tags = Tags::Read, bool star_filtered = true);
    void Clear_List(bool Also_Clear_MultLists);
    // Forgets where the records came from: the folders, list files and set files loaded.
    void clear_sources();
    void Delete_Mem_FontRec(PFontRec fr);
    void Del_Selected_Recs(bool DoRedraw);
    void Optimize_List(bool DoRedraw);
    void Do_After_Adding_Files();
    // Selects or deselects a record, keeping F_Sel_Cnt right (a hidden record is not counted).
    // selection_changed follows at once, or once the outermost SelectionChange ends.
    void set_Sel(PFontRec fr, bool selected);
    // Selects or deselects every displayed record.
    void set_Sel_all(bool selected);
    // Changes of the selection made while one lives are told by one selection_changed when the
    // outermost ends, and only when something changed: a click that selects one row and
    // deselects the rest is one change.
    class SelectionChange {
    public:
        explicit SelectionChange(Catalogue& c);
        ~SelectionChange();
        SelectionChange(const SelectionChange&) = delete;
        SelectionChange& operator=(const SelectionChange&) = delete;

    private:
        Catalogue& c_;
    };
    // Moves the displayed records that are starred (or selected) to the top of both arrays, in
    // their display order; the others keep theirs. The full-list worker starts again.
    enum class SendToTop { Checked, Selected };
    void send_to_top(SendToTop which);
    // After the selected files were dragged away: releases the selected records whose file is
    // gone (moved by the drop); the full-list worker starts again.
    void release_moved_files();
    // The filters' two ways of changing what is displayed; both stop the workers, keep F_Sel_Cnt
    // and the indexes true, tell list_rebuilt and start the full-list worker again.
    // Displays exactly `shown` (records of Matrix_Orig, each once) in that order; every record
    // left out loses its selection. The display is no filter's result any more.
    void show_records(std::vector<PFontRec> shown);
    // Takes the displayed records for which `hide` holds off the display (they lose their
    // selection); the others keep their order (Optimize_List closes the gaps).
    void hide_shown_records(const std::function<bool(const TFontRec&)>& hide);
    // A filter run over the whole catalogue in load order. Show displays the records for which
    // `passes` holds; Select displays every record, selects those and deselects the others.
    // A run that is broken (F_DoBreak_Filter set, or the catalogue changed by a message let
    // through meanwhile) changes nothing.
    //
    // The run is remembered: a sort displays the result of the filter showing (run again) in
    // the new order. A criterion that looks at what reading a font gives (its name, its style
    // bits) cannot judge a record not read yet, which then fails: such a run reports how much
    // it covered (filter_coverage), the loading workers read the rest, hidden records too, and
    // the run is made again by itself when their reading ends.
    enum class FilterMode { Show, Select };
    enum class FilterNeeds { Nothing, Properties };
    struct FilterRun {
        bool broken = false;
        int matched = 0;
        int first_match = -1; // its place in the display
    };
    FilterRun run_filter(const std::function<bool(const TFontRec&)>& passes, FilterMode mode,
        FilterNeeds needs = FilterNeeds::Nothing);
    // How many records the last filter run could judge, of how many; {0, 0} when it left
    // nothing out (or no filter runs).
    struct FilterCoverage {
        int judged = 0;
        int total = 0;
        bool complete() const { return judged >= total; }
        bool operator==(const FilterCoverage&) const = default;
    };
    FilterCoverage filter_coverage() const { return coverage_; }
    // The filter showing left records out because they were not read yet: the workers read
    // every record, not only the displayed ones.
    bool filter_waits_for_reading() const { return shown_filter_.passes && !coverage_.complete(); }
    // The workers' reading has ended: a filter that was waiting for it runs again, when more
    // records are read than at its last run.
    void reading_ended();
    // Rewrites the load order itself by key SortBy (1..8, see SortKey) and displays the
    // catalogue in the new order: the result of the filter showing, run again, and only its
    // starred records under the star filter. Records with equal keys (one file loaded twice)
    // keep their order. A file's time stamp is read once per sort. `remeasure`, when given,
    // measures every record's text width first.
    void Sort_List(int SortBy, const std::function<int32_t(TFontRec&)>& remeasure = {});

    // A record's font made available for one operation (outline capture, export, comparison)
    // and released again: nothing to load in installed-fonts mode.
    bool Try_AddFontResource(PFontRec fr) const;
    void Try_RemoveFontResource(PFontRec fr) const;

    // --- loaders
    void Fill_List_From_Folder(QString Dir, bool DoClear, bool SubDirs, bool is_Multi_Adding);
    void Fill_List_From_FileList(const QStringList& sss, bool DoClear, bool SubDirs, bool is_Multi_Adding);
    void Fill_List_From_SysFonts();
    // Opens what is selected in the folder tree: folders, list files and set files.
    void open_selected_paths(const QStringList& selected, bool SubDirs);
    void Fill_List_From_LNL(const QString& FName, bool DoClear, bool is_Multi_Adding);
    void Fill_List_From_LGSet(const QString& FName, bool DoClear, bool is_Multi_Adding);
    LnlSaveResult Save_LNL(const QString& FName, bool Sel_Only, bool Append_to_List);

signals:
    // The displayed list changed or is to be shown anew: draw it.
    void list_changed();
    // Displayed records went away: a view brings its range back inside the list.
    void records_removed();
    // A record is about to be freed: windows showing it close or clear.
    void releasing_record(PFontRec fr);
    // The whole catalogue is about to be emptied: the comparison table clears, the font
    // information window closes.
    void clearing();
    // The catalogue was emptied: counters, the scroll position, the quick tag filter and the
    // faces drawn start again.
    void records_cleared();
    // A load added its records and the workers read them now: the startup selection applies.
    void records_added();
    // The number of records or of displayed records changed (the status bar).
    void counts_changed();
    // The selection changed (once per operation, not per record).
    void selection_changed();
    // Tags of records may have changed (the tag counters of the filter page).
    void tags_changed();
    // filter_coverage changed (the status bar's note).
    void filter_coverage_changed();
    // A filter rebuilt the displayed list from scratch: the view goes back to the top and forgets
    // the row it remembers under the mouse.
    void list_rebuilt();
    // The installed fonts are listed by name, or no longer.
    void installed_fonts_shown(bool shown);
    // Loading progress: shown at 0 of `maximum`, moved, hidden.
    void progress_started(int maximum);
    void progress_moved(int position);
    void progress_ended();
    // A long load runs (busy cursor).
    void busy(bool busy);
    // A list file that cannot take appended records.
    void incompatible_append(const QString& list_file);
    // A list file that was not read at all (it holds more fonts than any collection); the
    // message says which and why. The catalogue stays as it was.
    void list_refused(const QString& message);
    // Every 50th record of a list-file read, with the number read before it: the window draws
    // the first rows while the rest is read.
    void list_read_progress(int records_read);

private:
    // One guarded change of the arrays: stops the workers (only the full-list worker for
    // growing the lists) and opens the arrays for change while it lasts. Edits nest.
    class Edit {
    public:
        enum Kind { Grow, Rewrite };
        Edit(Catalogue& c, Kind kind);
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

    private:
        Catalogue& c_;
    };

    // Tag files are read once per load, however many fonts of a folder it adds; nested loads
    // (a list of paths holding folders and list files) share the outermost load's cache.
    class LoadScope {
    public:
        explicit LoadScope(Catalogue& c);
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;

    private:
        Catalogue& c_;
    };
    TagFileCache& load_tags();
    // The start every loader shares: empty the catalogue when asked, show the empty list at
    // once, stop the workers and any list-file read still running.
    void begin_load(bool DoClear);
    void add_to_path_history(const QString& dir, bool SubDirs);
    void finish_filtering();
    // show_records without forgetting the filter showing.
    void display(std::vector<PFontRec> shown);
    // run_filter; `keep_star_filter` leaves unstarred records off the display under the star
    // filter (a run made again by itself).
    FilterRun filter_run(const std::function<bool(const TFontRec&)>& passes, FilterMode mode, FilterNeeds needs,
        bool keep_star_filter);
    // Records read or failed, of all: what a filter needing properties can judge.
    FilterCoverage read_coverage() const;
    void set_coverage(FilterCoverage c);
    // Whether a record belongs in the display of the filter showing (and the star filter).
    bool shown_by_filters(const TFontRec& fr) const;
    // After records were taken off or the display rewritten: everything that shows them
    // follows, and the full-list worker starts again.
    void announce_rewrite();
    void stop_workers();
    void process_messages();
    void selection_touched();
    void end_selection_change();

    int32_t F_Sel_Cnt_ = 0;
    SourceList F_Multiple_Loaded_Folders_;
    SourceList F_Multiple_Loaded_LNL_;
    SourceList F_Multiple_Loaded_LGSET_;
    bool F_is_System_Fonts_List_Loaded_ = false;
    bool F_Loading_List_ = false;
    bool Do_Break_LNL_Load_ = false;
    bool Do_Break_Folder_Walk_ = false;
    bool F_Program_is_Closing_ = false;
    // List-file reads running, nested through messages they let through.
    int Fill_List_From_LNL_Count = 0;
    bool star_filter_ = false;
    // The filter whose result is displayed; none (no `passes`) shows the whole catalogue.
    struct ShownFilter {
        std::function<bool(const TFontRec&)> passes;
        FilterMode mode = FilterMode::Show;
        FilterNeeds needs = FilterNeeds::Nothing;
    };
    ShownFilter shown_filter_;
    FilterCoverage coverage_;
    // The filters' break flag: a filter run looks at it before each record and clears it when
    // it starts.
    bool F_DoBreak_Filter_ = false;
    bool F_Use_LN_Cache_ = false;
    // Type 1 fonts come as a ".pfm" with its ".pfb" on Windows; here they come as an outline
    // file alone (".pfb", ".pfa", or ".t1" as Debian ships them) with an ".afm" beside it.
    QString F_FontExtensions_ = QStringLiteral("*.ttf;*otf;*.pfm;*.pfb;*.pfa;*.t1");
    FolderHistory PathHistory_;
    bool process_messages_while_loading_ = false;
    std::chrono::milliseconds walk_messages_every_ = kWalkMessagesEvery;
    // Counts the times the catalogue was emptied: a load that let messages through sees that
    // another load (or a clear) took the catalogue over meanwhile and gives way to it.
    uint64_t clears_ = 0;
    int selection_changes_ = 0;
    bool selection_touched_ = false;

    int open_edits_ = 0;
    // Counts the edits opened: a long run that lets messages through sees that the arrays may
    // have changed under it.
    uint64_t edits_opened_ = 0;
    bool edit_stopped_all_ = false;
    CatalogueWorkers* workers_ = nullptr;
    int load_depth_ = 0;
    std::unique_ptr<TagFileCache> load_tags_;
    // Every list-file read takes a new number; an older read still running beneath a newer one
    // (started from a message it let through) sees the change and stops.
    int lnl_read_generation_ = 0;
};
