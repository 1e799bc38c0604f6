// Loaders that fill the catalogue from font-list files and from the set files of the
// temporary-install program.

#include "catalogue/list_file_loading.h"

#include "catalogue/catalogue.h"
#include "catalogue/system_folders.h"
#include "fontfile/font_props.h"
#include "fontfile/logfont_cache.h"
#include "persist/lgset_file.h"
#include "persist/lnl_file.h"
#include "persist/stored_path.h"
#include "platform/font_registry.h"
#include "records/name_list.h"

#include <stdexcept>

namespace {

constexpr int kRecordsPerDraw = 50;

void complete_from_font(LnlRecord& r, bool Use_LN_Cache)
{
    TFontRec& fr = *r.fr;
    if (r.description_from_font) {
        fr.LFontW = Get_Font_LogFont(fr.FFName_Corrected, r.path, Use_LN_Cache);
        if (r.file_exists)
            fr.FontName = logfont_face_name(fr.LFontW);
    }
    if (!r.file_exists)
        return;
    if (r.cyrillic_from_font || r.glyphs_from_font) {
        const ScopedFontResource load(fr.FFName_Corrected);
        if (r.cyrillic_from_font)
            fr.Font_Props.Is_Cyrillic = Get_Check_Font_Cyrillic(&fr);
        if (r.glyphs_from_font) {
            // The count is taken at screen size; the record keeps the description it was given.
            const LOGFONTW kept = fr.LFontW;
            fr.GlyphsCount = Get_Glyphs_Count(&fr);
            fr.LFontW = kept;
        }
        try {
            fr.GlyphsCountReal = uint32_t(Get_Glyphs_Count_Real(&fr));
        } catch (const std::exception&) {
            fr.GlyphsCountReal = 0; // fonts without a 'maxp' table have no such count
        }
    }
    fr.F_is_Installed_Font = is_installed_font(fr);
    fr.F_is_System_Font = System_Font_Files().contains(record_file_path(fr));
}

// A set entry whose file part is empty ("/", "C:\Fonts\", "fonts/..") names a folder, and
// there is no font to read there, ever. It stays in the list as a failed record under that
// folder, so the user sees what the set holds instead of a row that never ends loading.
void init_set_record(TFontRec& fr, const QString& path)
{
    StoredPathParts parts = split_stored_path(path);
    if (parts.name.isEmpty()) {
        fr.Dir = std::move(parts.dir);
        fr.Load_Error = true;
        return;
    }
    init_file_record(fr, std::move(parts.dir), std::move(parts.name), path);
}

} // namespace

std::unique_ptr<TFontRec> read_list_record(LnlReader& reader, bool Use_LN_Cache, TagFileCache& tags,
    const std::function<bool()>& keep_going)
{
    LnlRecord r = reader.next(tags, keep_going);
    if (!r.fr)
        return nullptr;
    try {
        complete_from_font(r, Use_LN_Cache);
    } catch (const std::exception&) {
        r.fr->Load_Error = true;
    }
    return std::move(r.fr);
}

void Catalogue::Fill_List_From_LNL(const QString& FName, bool DoClear, bool is_Multi_Adding)
{
    // The list is looked at before anything changes: a refused one leaves the catalogue, any
    // read running beneath this one and the other sources as they were, and is no source itself.
    LnlReader reader(FName);
    if (reader.too_many_records()) {
        F_Multiple_Loaded_LNL_.remove(FName);
        emit list_refused(too_many_records_message(FName));
        return;
    }
    LoadScope scope(*this);
    // A read started while another is still running beneath it (from a message that read let
    // through) takes over: the older one sees the new number and stops, so the break flag can
    // be cleared for this one either way.
    const int generation = ++lnl_read_generation_;
    Do_Break_LNL_Load_ = false;
    process_messages();
    if (!is_Multi_Adding)
        F_Loading_List_ = true;
    emit busy(true);
    if (DoClear) {
        Clear_List(true);
        Do_Break_LNL_Load_ = false; // clearing breaks older reads, not this one
    }
    if (Matrix.empty())
        emit list_changed();
    stop_workers();
    ++Fill_List_From_LNL_Count;

    emit progress_started(int(std::max<qsizetype>(0, reader.line_count() - 1)));
    process_messages();
    const auto go_on = [&] {
        return !F_Program_is_Closing_ && !Do_Break_LNL_Load_ && generation == lnl_read_generation_;
    };
    // Asked while the reader passes over lines that name no font, so a list of nothing but
    // those still shows progress and can be broken off.
    const auto keep_going = [&] {
        emit progress_moved(int(reader.position()));
        process_messages();
        return go_on();
    };
    int read = 0;
    while (reader.valid() && reader.has_next() && go_on()) {
        auto fr = read_list_record(reader, F_Use_LN_Cache_, load_tags(), keep_going);
        if (!fr)
            break;
        append_record(std::move(fr), Tags::Given);
        emit progress_moved(int(reader.position()));
        // the window draws the first rows while the rest is read
        if (read % kRecordsPerDraw == 0)
            emit list_read_progress(read);
        ++read;
        process_messages();
    }

    Fill_List_From_LNL_Count = std::max(0, Fill_List_From_LNL_Count - 1);
    emit progress_ended();
    emit busy(false);
    if (!is_Multi_Adding) {
        F_Multiple_Loaded_LNL_.assign_single(FName);
        F_Loading_List_ = false;
        emit list_changed();
        emit counts_changed();
        Do_After_Adding_Files();
    }
}

void Catalogue::Fill_List_From_LGSet(const QString& FName, bool DoClear, bool is_Multi_Adding)
{
    if (!is_Multi_Adding)
        F_Loading_List_ = true;
    begin_load(DoClear);

    if (const auto paths = read_lgset_paths(FName)) {
        for (const QString& path : *paths) {
            if (F_Program_is_Closing_)
                break;
            auto fr = std::make_unique<TFontRec>();
            init_set_record(*fr, path);
            append_record(std::move(fr), Tags::Given, false);
        }
    }

    if (!is_Multi_Adding) {
        F_Multiple_Loaded_LGSET_.assign_single(FName);
        F_Loading_List_ = false;
        Do_After_Adding_Files();
    }
}
