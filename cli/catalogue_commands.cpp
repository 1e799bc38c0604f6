// `scan` and `list save`: the catalogue built from paths exactly as a drop of those paths
// builds it, then read by the loading workers' routine.

#include "catalogue/catalogue.h"
#include "catalogue/record_reading.h"
#include "catalogue/system_folders.h"
#include "cli/commands.h"
#include "cli/ordered_parallel.h"
#include "cli/record_json.h"
#include "platform/atomic_save.h"
#include "platform/file_names.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

struct CatalogueOptions {
    bool recursive = false;
    bool star_filter = false;
    bool read = true;
    QStringList paths;
};

std::optional<CatalogueOptions> parse_options(const QStringList& args)
{
    CatalogueOptions o;
    for (const QString& a : args) {
        if (a == u"-r")
            o.recursive = true;
        else if (a == u"--star-filter")
            o.star_filter = true;
        else if (a == u"--no-read")
            o.read = false;
        else if (a.startsWith(u'-') && a.size() > 1)
            return std::nullopt;
        else
            o.paths.append(QFileInfo(a).absoluteFilePath());
    }
    if (o.paths.isEmpty())
        return std::nullopt;
    return o;
}

void load(Catalogue& cat, const CatalogueOptions& o)
{
    // The installed and system font lists mark records read by the workers or from a list
    // file; a plain walk of folders needs neither, and building them asks fontconfig.
    const bool lists = std::any_of(o.paths.begin(), o.paths.end(), [](const QString& p) {
        return p.endsWith(QLatin1String(".lnl"), Qt::CaseInsensitive);
    });
    if (o.read || lists)
        Get_System_Folders();
    cat.star_filter = o.star_filter;
    cat.Fill_List_From_FileList(o.paths, true, o.recursive, false);
}

// The displayed records, each read by a worker, as JSON lines in display order.
void print_records(const Catalogue& cat, bool read, FILE* out)
{
    run_in_order<QByteArray>(
        cat.Matrix.size(), reading_threads(),
        [&](size_t i) {
            TFontRec& fr = *cat.Matrix[i];
            if (read)
                read_catalogue_record(fr, cat.F_Use_LN_Cache);
            JsonLine line(read ? 1024 : 256);
            append_catalogue_fields(line, fr);
            if (read)
                append_read_fields(line, fr);
            return line.text() + '\n';
        },
        [&](size_t, QByteArray& text) { std::fwrite(text.constData(), 1, size_t(text.size()), out); });
    std::fflush(out);
}

void read_all(const Catalogue& cat)
{
    run_in_order<int>(
        cat.Matrix_Orig.size(), reading_threads(),
        [&](size_t i) {
            read_catalogue_record(*cat.Matrix_Orig[i], cat.F_Use_LN_Cache);
            return 0;
        },
        [](size_t, int&) {});
}

} // namespace

int scan_command(const QStringList& args, FILE* out)
{
    const auto o = parse_options(args);
    if (!o) {
        std::fputs("usage: letternest-cli scan [-r] [--star-filter] [--no-read] PATH...\n", stderr);
        return 2;
    }
    Catalogue cat;
    load(cat, *o);
    print_records(cat, o->read, out);
    return 0;
}

int list_command(const QStringList& args, FILE*)
{
    const auto o = args.size() >= 2 && args[0] == u"save" ? parse_options(args.mid(2)) : std::nullopt;
    if (!o) {
        std::fputs("usage: letternest-cli list save OUT.lnl [-r] [--star-filter] [--no-read] PATH...\n", stderr);
        return 2;
    }
    Catalogue cat;
    load(cat, *o);
    if (o->read)
        read_all(cat);
    const QString list = QFileInfo(args[1]).absoluteFilePath();
    const LnlSaveResult saved = cat.Save_LNL(list, false, false);
    if (!saved) {
        const QString why = save_refusal(list);
        std::fprintf(stderr, "letternest-cli: cannot write %s%s\n", to_name_bytes(args[1]).constData(),
                     why.isEmpty() ? "" : qPrintable(QStringLiteral(": ") + why));
        return 1;
    }
    if (saved.left_out > 0) {
        std::fprintf(stderr, "letternest-cli: %s\n", qPrintable(left_out_message(saved.left_out)));
        return 1;
    }
    return 0;
}
