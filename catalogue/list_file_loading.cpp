// Loaders that fill the catalogue from font-list files and from the set files of the
// temporary-install program.

#include "catalogue/catalogue.h"
#include "catalogue/hook_call.h"
#include "fontfile/read_file_record.h"
#include "persist/lgset_file.h"
#include "persist/lnl_file.h"

namespace {

constexpr int kRecordsPerDraw = 50;

} // namespace

void Catalogue::Fill_List_From_LNL(const QString& FName, bool DoClear, bool is_Multi_Adding)
{
    LoadScope scope(*this);
    // A read started while another is still running beneath it (from a message that read let
    // through) takes over: the older one sees the new number and stops, so the break flag can
    // be cleared for this one either way.
    const int generation = ++lnl_read_generation_;
    Do_Break_LNL_Load = false;
    call(hooks.process_messages);
    if (!is_Multi_Adding)
        F_Loading_List = true;
    call(hooks.busy_cursor, true);
    if (DoClear) {
        Clear_List(true);
        Do_Break_LNL_Load = false; // clearing breaks older reads, not this one
    }
    if (Matrix.empty())
        call(hooks.redraw_list);
    stop_workers();
    ++Fill_List_From_LNL_Count;

    LnlReader reader(FName);
    call(hooks.show_progress, int(std::max<qsizetype>(0, reader.line_count() - 1)));
    call(hooks.process_messages);
    int read = 0;
    while (reader.valid() && reader.has_next() && !F_Program_is_Closing && !Do_Break_LNL_Load
        && generation == lnl_read_generation_) {
        append_record(reader.next(F_Use_LN_Cache, load_tags()), Tags::Given);
        call(hooks.progress_position, int(reader.position()));
        // the window draws the first rows while the rest is read
        if (read % kRecordsPerDraw == 0)
            call(hooks.list_read_progress, read);
        ++read;
        call(hooks.process_messages);
    }

    Fill_List_From_LNL_Count = std::max(0, Fill_List_From_LNL_Count - 1);
    call(hooks.hide_progress);
    call(hooks.busy_cursor, false);
    if (!is_Multi_Adding) {
        F_Multiple_Loaded_LNL.assign_single(FName);
        F_Loading_List = false;
        call(hooks.redraw_list);
        call(hooks.update_status_bar);
        Do_After_Adding_Files();
    }
}

void Catalogue::Fill_List_From_LGSet(const QString& FName, bool DoClear, bool is_Multi_Adding)
{
    if (!is_Multi_Adding)
        F_Loading_List = true;
    begin_load(DoClear);

    if (const auto paths = read_lgset_paths(FName)) {
        for (const QString& path : *paths) {
            if (F_Program_is_Closing)
                break;
            auto fr = std::make_unique<TFontRec>();
            init_file_record(*fr, path);
            append_record(std::move(fr), Tags::Given, false);
        }
    }

    if (!is_Multi_Adding) {
        F_Multiple_Loaded_LGSET.assign_single(FName);
        F_Loading_List = false;
        Do_After_Adding_Files();
    }
}
