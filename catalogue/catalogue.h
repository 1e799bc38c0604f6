#pragma once
// The catalogue: every font record in load order (Matrix_Orig, which owns them) and the
// displayed ones in display order (Matrix), with the loaders that fill them. Lives on the
// user-interface thread; what its operations do to windows and to the loading workers goes
// through hooks the main window sets (unset hooks do nothing).

#include "catalogue/font_rec.h"
#include "catalogue/source_list.h"
#include "persist/tag_file.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct CatalogueHooks {
    // Stops and waits for the full-list worker, then the per-font workers.
    std::function<void()> stop_workers;
    std::function<void()> start_full_list_worker;
    // The catalogue was emptied: the workers' counters start again from 0.
    std::function<void()> workers_cleared;
    // Redraws the list, the scroll thumb, the scroll bar, the slider and the tab-stop markers.
    std::function<void()> redraw_list;
    // Scroll position, remembered mouse positions and hit, scroll thumb, animations, sample editor.
    std::function<void()> reset_view;
    // Brings the view range back inside the list after records went away.
    std::function<void()> correct_view_range;
    // A record is about to be freed: windows showing it close or clear.
    std::function<void(PFontRec)> releasing_record;
    // The whole catalogue is about to be emptied: the comparison table clears, the font
    // information window closes.
    std::function<void()> clearing;
    // Loading progress: shown at 0 of `maximum`; hidden.
    std::function<void(int maximum)> show_progress;
    std::function<void(int position)> progress_position;
    std::function<void()> hide_progress;
    std::function<void(bool busy)> busy_cursor;
    // Lets pending window messages run, so the window stays usable during a long load.
    std::function<void()> process_messages;
    std::function<void()> update_status_bar;
    // Tag counters of the filter page (after loads and tag changes).
    std::function<void()> tags_changed;
    std::function<void()> reset_quick_tag_filter;
    // The selection asked for on the command line.
    std::function<void()> apply_startup_selection;
    // The notice shown while the installed fonts are listed by name.
    std::function<void(bool shown)> installed_fonts_notice;
    // A list file that cannot take appended records.
    std::function<void(const QString& list_file)> incompatible_append;
    // Every 50th record of a list-file read, with the number read before it: the window draws
    // the first rows while the rest is read.
    std::function<void(int records_read)> list_read_progress;
};

class Catalogue {
public:
    Catalogue() = default;
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    // --- state
    std::vector<std::unique_ptr<TFontRec>> Matrix_Orig;
    std::vector<PFontRec> Matrix;
    int32_t F_Sel_Cnt = 0;
    SourceList F_Multiple_Loaded_Folders;
    SourceList F_Multiple_Loaded_LNL;
    SourceList F_Multiple_Loaded_LGSET;
    bool F_is_System_Fonts_List_Loaded = false;
    bool F_Loading_List = false;
    bool Do_Break_LNL_Load = false;
    bool F_Program_is_Closing = false;
    int Fill_List_From_LNL_Count = 0;
    bool star_filter = false; // the checked state of "Filter by Stars"
    bool F_Use_LN_Cache = false;
    QString F_FontExtensions = QStringLiteral("*.ttf;*otf;*.pfm");
    SourceList PathHistory; // most recent first, at most 10, each with a trailing delimiter
    CatalogueHooks hooks;

    // --- list operations
    // The appending rule every loader follows: tags from the folder's tag file, hidden by
    // the star filter unless starred. A record whose tags its loader set already (list files)
    // or that has none (set files, installed fonts) skips the reading; set files and installed
    // fonts are not filtered either.
    enum class Tags { Read, Given };
    PFontRec append_record(std::unique_ptr<TFontRec> fr, Tags tags = Tags::Read, bool star_filtered = true);
    void Clear_List(bool Also_Clear_MultLists);
    void Delete_Mem_FontRec(PFontRec fr);
    void Del_Selected_Recs(bool DoRedraw);
    void Optimize_List(bool DoRedraw);
    void Do_After_Adding_Files();
    // Selects or deselects a displayed record, keeping F_Sel_Cnt right.
    void set_Sel(PFontRec fr, bool selected);

    // --- loaders
    void Fill_List_From_Folder(QString Dir, bool DoClear, bool SubDirs, bool is_Multi_Adding);
    void Fill_List_From_FileList(const QStringList& sss, bool DoClear, bool SubDirs, bool is_Multi_Adding);
    void Fill_List_From_SysFonts();
    // Opens what is selected in the folder tree: folders, list files and set files.
    void open_selected_paths(const QStringList& selected, bool SubDirs);
    void Fill_List_From_LNL(const QString& FName, bool DoClear, bool is_Multi_Adding);
    void Fill_List_From_LGSet(const QString& FName, bool DoClear, bool is_Multi_Adding);
    bool Save_LNL(const QString& FName, bool Sel_Only, bool Append_to_List);

private:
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
    void add_to_path_history(const QString& dir);
    void stop_workers();

    int load_depth_ = 0;
    std::optional<TagFileCache> load_tags_;
    // Every list-file read takes a new number; an older read still running beneath a newer one
    // (started from a message it let through) sees the change and stops.
    int lnl_read_generation_ = 0;
};
