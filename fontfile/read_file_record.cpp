/*
 * Loads one file record's font privately and, unless told to stop, reads its logical-font
 * description, face name and properties. On success it runs the caller's hook while the font is
 * still loaded, then drops the load.
 */
#include "fontfile/read_file_record.h"

#include "fontfile/font_props.h"
#include "fontfile/logfont_cache.h"
#include "platform/font_registry.h"

RecordRead read_file_record(TFontRec& fr, bool Use_LN_Cache, const std::function<bool()>& stop,
    const std::function<void(TFontRec&)>& while_loaded)
{
    fr.Font_Width_Curr = 0;
    if (AddFontResourceExW(fr.FFName_Corrected) <= 0)
        return RecordRead::Failed;
    RecordRead result = RecordRead::Interrupted;
    if (!stop || !stop()) {
        fr.LFontW = Get_Font_LogFont(fr.FFName_Corrected, record_file_path(fr), Use_LN_Cache);
        fr.FontName = logfont_face_name(fr.LFontW);
        result = !fr.FontName.isEmpty() && Read_Font_Props(&fr) ? RecordRead::Loaded : RecordRead::Failed;
        if (result == RecordRead::Loaded && while_loaded)
            while_loaded(fr);
    }
    // Every path that got past a successful load reaches this line, including Interrupted and
    // Failed, so each load is matched by exactly one removal.
    RemoveFontResourceExW(fr.FFName_Corrected);
    return result;
}
