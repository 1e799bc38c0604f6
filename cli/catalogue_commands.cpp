// `scan`, `list save` and `tag`: the catalogue built from paths exactly as a drop of those
// paths builds it, then read by the loading workers' routine, sorted, filtered, or tagged.

#include "catalogue/catalogue.h"
#include "catalogue/record_reading.h"
#include "catalogue/system_folders.h"
#include "cli/commands.h"
#include "cli/ordered_parallel.h"
#include "cli/record_json.h"
#include "platform/atomic_save.h"
#include "platform/file_names.h"
#include "catalogue/sorting.h"
#include "listview/list_geometry.h"
#include "glyphs/text_measure.h"
#include "listview/text_settings.h"
#include "tags/list_filter.h"
#include "tags/tags_state.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace {

struct CatalogueOptions {
    bool recursive = false;
    bool star_filter = false;
    bool read = true;
    // scan only: the list filter's criteria, applied when any is given, and the sort key.
    bool filtered = false;
    ListFilterCriteria filter;
    int sort_by = 0;
    QStringList paths;
};

// A tag number 1..30, or 0.
int parse_tag(const QString& s)
{
    bool ok = false;
    const int k = s.toInt(&ok);
    return ok && k >= TTagsSwithes::First && k <= TTagsSwithes::Last ? k : 0;
}

// "2,3": numbers separated by commas, each lo..hi; sets their switches in `into`.
template <size_t N>
bool parse_number_list(const QString& s, int lo, int hi, std::array<bool, N>& into)
{
    for (const QString& item : s.split(u',')) {
        bool ok = false;
        const int k = item.trimmed().toInt(&ok);
        if (!ok || k < lo || k > hi || size_t(k) >= N)
            return false;
        into[size_t(k)] = true;
    }
    return true;
}

// "name,file,path": where the search text is looked for.
bool parse_places(const QString& s, std::array<bool, 3>& places)
{
    places = {};
    for (const QString& item : s.split(u',')) {
        const QString p = item.trimmed();
        if (p == u"name")
            places[PlaceFontName] = true;
        else if (p == u"file")
            places[PlaceFileName] = true;
        else if (p == u"path")
            places[PlaceFolder] = true;
        else
            return false;
    }
    return true;
}

// The sort menu's items in their order, as the command line names them.
const char* const sort_names[] = { "file", "directory", "extension", "name", "glyphseek", "cyrillic", "width", "date" };

int parse_sort(const QString& s)
{
    for (int i = 0; i < 8; ++i)
        if (s == QLatin1String(sort_names[i]))
            return i + 1;
    return 0;
}

enum class ScanOptions { Refused, Allowed };

std::optional<CatalogueOptions> parse_options(const QStringList& args, ScanOptions scan = ScanOptions::Refused)
{
    CatalogueOptions o;
    // As the filter window starts: the text is looked for in the font name.
    o.filter.F_Lister_Filter_Text_Places[PlaceFontName] = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool has_value = i + 1 < args.size();
        const bool scan_option = scan == ScanOptions::Allowed && has_value;
        if (a == u"-r") {
            o.recursive = true;
        } else if (a == u"--star-filter") {
            o.star_filter = true;
        } else if (a == u"--no-read") {
            o.read = false;
        } else if (a == u"--filter" && scan_option) {
            o.filter.F_Lister_Filter_Text.append(args[++i]);
            o.filtered = true;
        } else if (a == u"--in" && scan_option) {
            if (!parse_places(args[++i], o.filter.F_Lister_Filter_Text_Places))
                return std::nullopt;
        } else if (a == u"--style" && scan_option) {
            if (!parse_number_list(args[++i], 0, 6, o.filter.F_Lister_Filter_Font_Styles))
                return std::nullopt;
            o.filtered = true;
        } else if (a == u"--tags" && scan_option) {
            auto& tags = o.filter.F_Lister_Filter_Tags;
            // 0 stands for the fonts without any tag and goes with no other number.
            if (!parse_number_list(args[++i], 0, TTagsSwithes::Last, tags)
                || (tags[0] && std::count(tags.begin(), tags.end(), true) > 1))
                return std::nullopt;
            o.filtered = true;
        } else if (a == u"--sort" && scan_option) {
            if (!(o.sort_by = parse_sort(args[++i])))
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
    cat.set_star_filter(o.star_filter);
    QObject::connect(&cat, &Catalogue::list_refused, [](const QString& why) { std::fprintf(stderr, "letternest-cli: %s\n", to_name_bytes(why).constData()); std::exit(1); });
    cat.Fill_List_From_FileList(o.paths, true, o.recursive, false);
}

// The displayed records as JSON lines in display order; each is read by a worker first when
// `read` is Now, and printed with its read fields unless `read` is No.
enum class Read { No, Now, Done };

void print_records(const Catalogue& cat, Read read, FILE* out)
{
    run_in_order<QByteArray>(
        cat.Matrix.size(), reading_threads(),
        [&](size_t i) {
            TFontRec& fr = *cat.Matrix[i];
            if (read == Read::Now)
                read_catalogue_record(fr, cat.F_Use_LN_Cache());
            JsonLine line(read != Read::No ? 1024 : 256);
            append_catalogue_fields(line, fr);
            if (read != Read::No)
                append_read_fields(line, fr);
            return line.text() + '\n';
        },
        [&](size_t, QByteArray& text) { std::fwrite(text.constData(), 1, size_t(text.size()), out); });
    std::fflush(out);
}

void read_all(const Catalogue& cat, const std::function<int32_t(TFontRec&)>& measure_width = {})
{
    run_in_order<int>(
        cat.Matrix_Orig.size(), reading_threads(),
        [&](size_t i) {
            read_catalogue_record(*cat.Matrix_Orig[i], cat.F_Use_LN_Cache(), {}, measure_width);
            return 0;
        },
        [](size_t, int&) {});
}

} // namespace

int scan_command(const QStringList& args, FILE* out)
{
    const auto o = parse_options(args, ScanOptions::Allowed);
    if (!o) {
        std::fputs("usage: letternest-cli scan [-r] [--star-filter] [--no-read] [--filter TEXT]... [--in name,file,path]\n"
                   "           [--style N,...] [--tags N,...] [--sort KEY] PATH...\n"
                   "  --filter: a search text, to be found in every place --in names (default: name); given\n"
                   "            again, either text may match\n"
                   "  --style: 0 regular, 1 bold, 2 italic, 3 strikeout, 4 underscore, 5 negative, 6 outline\n"
                   "  --tags: fonts carrying every tag given (1..30), or 0 alone: fonts without any tag\n"
                   "  KEY: file, directory, extension, name, glyphseek, cyrillic, width, date\n",
            stderr);
        return 2;
    }
    Catalogue cat;
    load(cat, *o);
    // Names, styles, widths and the other read properties must be there before they decide:
    // every key from "Font name" on holds the font name.
    const auto key = sort_key_of(o->sort_by);
    const bool sort_reads = key && *key >= SortKey::FontName;
    const ListFilterCriteria& f = o->filter;
    const bool filter_reads = (!f.F_Lister_Filter_Text.isEmpty() && f.F_Lister_Filter_Text_Places[PlaceFontName])
        || std::find(f.F_Lister_Filter_Font_Styles.begin(), f.F_Lister_Filter_Font_Styles.end(), true) != f.F_Lister_Filter_Font_Styles.end();
    Read read = o->read ? Read::Now : Read::No;
    if (filter_reads || sort_reads) {
        std::function<int32_t(TFontRec&)> measure;
        const RowTextChoice measured_text = TextSettings().row_text_choice();
        const int sample_height = ListGeometry().sample_font_height();
        if (key == SortKey::Width)
            measure = [&](TFontRec& fr) { return get_Curr_String_Width(&fr, false, measured_text, sample_height); };
        read_all(cat, measure);
        read = o->read ? Read::Done : Read::No;
    }
    // The sort rewrites the load order itself, so a filter after it keeps the order.
    if (key)
        cat.Sort_List(o->sort_by);
    if (o->filtered) {
        TagsState tags(cat);
        ListFilter filter(cat, tags);
        filter.criteria = o->filter;
        filter.Filter_Lister(true);
    }
    print_records(cat, read, out);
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
    print_records(cat, Read::No, out);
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
