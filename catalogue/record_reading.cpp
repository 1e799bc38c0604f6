/*
 * Reads one record on a loading worker. A name-only record is described from its installed face; a
 * file record goes through read_file_record, whose result leaves it loaded, failed or untouched.
 * reading_threads sizes the pool.
 */
#include "catalogue/record_reading.h"

#include "catalogue/system_folders.h"
#include "fontfile/font_props.h"
#include "fontfile/read_file_record.h"
#include "records/name_list.h"

#include <algorithm>
#include <thread>

void read_catalogue_record(TFontRec& fr, bool Use_LN_Cache, const std::function<bool()>& stop,
    const std::function<int32_t(TFontRec&)>& measure_width)
{
    if (fr.is_name_only()) {
        fr.LFontW = LOGFONTW {};
        set_logfont_face_name(fr.LFontW, fr.FontName);
        fr.LFontW.lfCharSet = DEFAULT_CHARSET;
        Read_Font_Props(&fr);
        fr.F_is_Installed_Font = is_installed_font(fr);
        // Loaded before no longer queued: a row drawn in between must not queue it again.
        fr.FontLoaded = true;
        fr.FontLoadQuery = false;
        return;
    }
    if (!fr.is_file_record())
        return;
    // With measure_width unset, Font_Width_Curr keeps whatever value it had.
    const auto measure = [&](TFontRec& r) {
        if (measure_width)
            r.Font_Width_Curr = measure_width(r);
    };
    switch (read_file_record(fr, Use_LN_Cache, stop, measure)) {
    case RecordRead::Loaded:
        fr.F_is_Installed_Font = is_installed_font(fr);
        fr.F_is_System_Font = System_Font_Files().contains(record_file_path(fr));
        fr.Load_Error = false;
        fr.FontLoaded = true;
        fr.FontLoadQuery = false;
        break;
    case RecordRead::Failed:
        fr.Load_Error = true;
        break;
    // No flag changes here, so FontLoadQuery stays set; the worker's finish and stop handling
    // decide whether the record is queued again.
    case RecordRead::Interrupted:
        break;
    }
}

int reading_threads()
{
    // hardware_concurrency returns 0 when the core count is unknown; the max keeps at least one
    // thread.
    return int(std::max(1u, std::thread::hardware_concurrency()));
}
