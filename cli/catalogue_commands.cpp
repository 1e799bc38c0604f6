// `scan`, `list save` and `tag`: the catalogue built from paths exactly as a drop of those
// paths builds it, then read by the loading workers' routine, filtered by tags, or tagged.

#include "catalogue/catalogue.h"
#include "catalogue/record_reading.h"
#include "catalogue/system_folders.h"
#include "cli/commands.h"
#include "cli/ordered_parallel.h"
#include "cli/record_json.h"
#include "platform/atomic_save.h"
#include "platform/file_names.h"
#include "tags/tags_state.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

struct CatalogueOptions {
    bool recursive = false;
    bool star_filter = false;
    bool read = true;
    std::optional<TTagsSwithes> quick_tags; // --tags: the quick tag filter's chosen tags
    QStringList paths;
};

// A tag number 1..30, or 0.
int parse_tag(const QString& s)
{
    bool ok = false;
    const int k = s.toInt(&ok);
    return ok && k >= TTagsSwithes::First && k <= TTagsSwithes::Last ? k : 0;
}

// "2,3": tags separated by commas, each 1..30.
std::optional<TTagsSwithes> parse_tag_list(const QString& s)
{
    TTagsSwithes tags;
    for (const QString& item : s.split(u',')) {
        const int k = parse_tag(item.trimmed());
        if (k == 0)
            return std::nullopt;
        tags[k] = true;
    }
    return tags;
}

enum class TagsOption { Refused, Allowed };

std::optional<CatalogueOptions> parse_options(const QStringList& args, TagsOption tags_option = TagsOption::Refused)
{
    CatalogueOptions o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"-r") {
            o.recursive = true;
        } else if (a == u"--star-filter") {
            o.star_filter = true;
        } else if (a == u"--no-read") {
            o.read = false;
        } else if (a == u"--tags" && tags_option == TagsOption::Allowed) {
            if (++i == args.size() || !(o.quick_tags = parse_tag_list(args[i])))
                return std::nullopt;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return std::nullopt;
        } else {
            o.paths.append(QFileInfo(a).absoluteFilePath());
        }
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
    const auto o = parse_options(args, TagsOption::Allowed);
    if (!o) {
        std::fputs("usage: letternest-cli scan [-r] [--star-filter] [--tags N,...] [--no-read] PATH...\n", stderr);
        return 2;
    }
    Catalogue cat;
    load(cat, *o);
    if (o->quick_tags) {
        // As on the filter page: the fonts of the whole catalogue carrying every chosen tag, in
        // load order; the star filter goes off.
        TagsState tags(cat);
        tags.set_quick_tags(*o->quick_tags);
    }
    print_records(cat, o->read, out);
    return 0;
}

int tag_command(const QStringList& args, FILE* out)
{
    const int val = args.isEmpty() ? 2
        : args[0] == u"set"        ? 1
        : args[0] == u"clear"      ? 0
        : args[0] == u"toggle"     ? -1
                                   : 2;
    const int tag = args.size() >= 2 ? parse_tag(args[1]) : 0;
    auto o = val != 2 && tag != 0 ? parse_options(args.mid(2)) : std::nullopt;
    if (!o) {
        std::fputs("usage: letternest-cli tag set|clear|toggle N [-r] [--star-filter] PATH...\n"
                   "  N is a tag from 1 (the star) to 30; every tag counts as in use here.\n", stderr);
        return 2;
    }
    o->read = false; // tags need no font read
    Catalogue cat;
    load(cat, *o);
    for (PFontRec fr : cat.Matrix)
        cat.set_Sel(fr, true);
    TagsState tags(cat);
    tags.show_every_tag();
    const TagChangeResult r = tags.Stars_SetUnset(tag, val);
    print_records(cat, false, out);
    if (r.status != TagChangeResult::Done) {
        std::fputs("letternest-cli: the tag cannot be changed here\n", stderr);
        return 1;
    }
    if (!r.stored_all()) {
        for (const QString& folder : r.unwritten_folders)
            std::fprintf(stderr, "letternest-cli: cannot write the tag file of %s\n", to_name_bytes(folder).constData());
        for (const QString& file : r.unstored_files)
            std::fprintf(stderr, "letternest-cli: tag %d not stored for %s\n", tag, to_name_bytes(file).constData());
        return 1;
    }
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
