/*
 * Prints one JSON line per file argument. info_line builds each record on a worker thread, reading
 * it the way the catalogue does, and run_in_order passes each finished line to the writer
 * callback. A help flag anywhere among the arguments shows the help instead, and once lines are
 * written the exit status is 0, whatever each file turned out to hold.
 */
#include "cli/commands.h"
#include "cli/ordered_parallel.h"
#include "cli/record_json.h"
#include "cli/usage.h"
#include "catalogue/record_reading.h"
#include "fontfile/read_file_record.h"

#include <algorithm>

QByteArray info_line(const QString& path)
{
    TFontRec fr;
    init_file_record(fr, path);
    read_catalogue_record(fr, false);
    JsonLine line(1024);
    // The path is taken from the record, not from the argument as typed.
    line.field("path", record_file_path(fr)).field("FFName_Corrected", fr.FFName_Corrected);
    append_read_fields(line, fr);
    return line.text() + '\n';
}

int info_command(const QStringList& files, FILE* out)
{
    if (files.isEmpty())
        return usage_error("info", QStringLiteral("no FILE given"));
    // Every argument is a file; a file named like the flag is given as ./-h.
    if (std::any_of(files.begin(), files.end(), [](const QString& a) { return is_help_flag(a); }))
        return show_help("info");
    run_in_order<QByteArray>(
        size_t(files.size()), reading_threads(),
        [&](size_t i) { return info_line(files[qsizetype(i)]); },
        [&](size_t, QByteArray& text) { std::fwrite(text.constData(), 1, size_t(text.size()), out); });
    std::fflush(out);
    return 0;
}
