#include "cli/commands.h"
#include "cli/ordered_parallel.h"
#include "cli/record_json.h"
#include "fontfile/read_file_record.h"
#include "fontfile/resource_name.h"

#include <QFileInfo>

#include <memory>

namespace {

// A file record as the folder loaders make it, read by the loading workers' routine.
std::unique_ptr<TFontRec> read_path(const QString& path)
{
    auto fr = std::make_unique<TFontRec>();
    const QFileInfo fi(path);
    fr->Dir = fi.absolutePath();
    fr->FName = fi.fileName();
    fr->FFName_Corrected = Get_Font_Resource_Name(fi.absoluteFilePath());
    const RecordRead result = read_file_record(*fr, false);
    fr->Load_Error = result != RecordRead::Loaded;
    fr->FontLoaded = result == RecordRead::Loaded;
    return fr;
}

} // namespace

int info_command(const QStringList& files, FILE* out)
{
    if (files.isEmpty()) {
        std::fputs("usage: letternest-cli info FILE...\n", stderr);
        return 2;
    }
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    run_in_order<std::unique_ptr<TFontRec>>(
        size_t(files.size()), threads,
        [&](size_t i) { return read_path(files[qsizetype(i)]); },
        [&](size_t, std::unique_ptr<TFontRec>& fr) {
            JsonLine line;
            line.field("path", record_file_path(*fr));
            append_read_fields(line, *fr);
            const QByteArray text = line.text() + '\n';
            std::fwrite(text.constData(), 1, size_t(text.size()), out);
        });
    std::fflush(out);
    return 0;
}
