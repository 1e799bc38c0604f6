#include "fontfile/read_file_record.h"

#include "fontfile/font_props.h"
#include "fontfile/logfont_cache.h"
#include "fontfile/resource_name.h"
#include "platform/font_registry.h"

#include <QDir>

void init_file_record(TFontRec& fr, const QString& path)
{
    // Plain string work: loaders make thousands of records and need no file system query here.
    const QString full = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    const qsizetype slash = full.lastIndexOf(u'/');
    fr.Dir = slash > 0 ? full.left(slash) : QStringLiteral("/");
    fr.FName = full.mid(slash + 1);
    fr.FFName_Corrected = Get_Font_Resource_Name(full);
}

QString record_file_path(const TFontRec& fr)
{
    return fr.Dir + u'/' + fr.FName;
}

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
    RemoveFontResourceExW(fr.FFName_Corrected);
    return result;
}
