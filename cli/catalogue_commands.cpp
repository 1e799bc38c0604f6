// `scan`, `list save` and `tag`: the catalogue built from paths exactly as a drop of those
// paths builds it, then read by the loading workers' routine, sorted, filtered, or tagged.

#include "catalogue/catalogue.h"
#include "catalogue/record_reading.h"
#include "catalogue/system_folders.h"
#include "cli/commands.h"
#include "cli/input_paths.h"
#include "cli/messages.h"
#include "cli/ordered_parallel.h"
#include "cli/record_json.h"
#include "cli/usage.h"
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
    bool help = false; // --help: nothing else is done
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

// The options and paths of scan, list save and tag; nullopt, with `error` saying why, for
// arguments that cannot be used.
std::optional<CatalogueOptions> parse_options(const QStringList& args, QString& error, ScanOptions scan = ScanOptions::Refused)
{
    const auto fail = [&error](const QString& why) {
        error = why;
        return std::optional<CatalogueOptions>();
    };
    CatalogueOptions o;
    // As the filter window starts: the text is looked for in the font name.
    o.filter.F_Lister_Filter_Text_Places[PlaceFontName] = true;
    SingleValueOptions single;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (is_help_flag(a)) {
            o.help = true;
            return o;
        }
        if (a == u"-r") {
            o.recursive = true;
        } else if (a == u"--star-filter") {
            o.star_filter = true;
        } else if (a == u"--no-read") {
            o.read = false;
        } else if (scan == ScanOptions::Allowed
                   && (a == u"--filter" || a == u"--in" || a == u"--style" || a == u"--tags" || a == u"--sort")) {
            if (i + 1 >= args.size())
                return fail(a + QStringLiteral(" needs a value"));
            const QString& v = args[++i];
            if (a == u"--filter") {
                if (v.isEmpty())
                    return fail(QStringLiteral("--filter needs a text: an empty one matches nothing"));
                o.filter.F_Lister_Filter_Text.append(v);
                o.filtered = true;
            } else if (a == u"--in") {
                if (!single.take(a, error))
                    return std::nullopt;
                if (!parse_places(v, o.filter.F_Lister_Filter_Text_Places))
                    return fail(QStringLiteral("--in takes name, file and path, separated by commas"));
            } else if (a == u"--style") {
                if (!parse_number_list(v, 0, 6, o.filter.F_Lister_Filter_Font_Styles))
                    return fail(QStringLiteral("--style takes numbers from 0 to 6, separated by commas"));
                o.filtered = true;
            } else if (a == u"--tags") {
                auto& tags = o.filter.F_Lister_Filter_Tags;
                // 0 stands for the fonts without any tag and goes with no other number.
                if (!parse_number_list(v, 0, TTagsSwithes::Last, tags)
                    || (tags[0] && std::count(tags.begin(), tags.end(), true) > 1))
                    return fail(QStringLiteral("--tags takes tags from 1 to 30 separated by commas, or 0 alone"));
                o.filtered = true;
            } else {
                if (!single.take(a, error))
                    return std::nullopt;
                if (!(o.sort_by = parse_sort(v)))
                    return fail(QStringLiteral("--sort takes a KEY"));
            }
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return fail(QStringLiteral("unknown option ") + a);
        } else {
            // An empty argument names no file; it is not the current folder.
            o.paths.append(a.isEmpty() ? a : QFileInfo(a).absoluteFilePath());
        }
    }
    if (o.paths.isEmpty())
        return fail(QStringLiteral("no PATH given"));
    return o;
}

// Fills the catalogue from the paths that can be used; the others are named on stderr.
InputPaths load(Catalogue& cat, const CatalogueOptions& o)
{
    InputPaths inputs = check_input_paths(o.paths);
    // The installed and system font lists mark records read by the workers or from a list
    // file; a plain walk of folders needs neither, and building them asks fontconfig.
    const bool lists = std::any_of(inputs.usable.begin(), inputs.usable.end(), [](const QString& p) {
        return p.endsWith(QLatin1String(".lnl"), Qt::CaseInsensitive);
    });
    if (o.read || lists)
        Get_System_Folders();
    cat.set_star_filter(o.star_filter);
    fill_from_inputs(cat, inputs, o.recursive);
    return inputs;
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
    QString error;
    const auto o = parse_options(args, error, ScanOptions::Allowed);
    if (!o)
        return usage_error("scan", error);
    if (o->help)
        return show_help("scan");
    Catalogue cat;
    const InputPaths inputs = load(cat, *o);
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
    return inputs.all_usable ? 0 : 1;
}

int tag_command(const QStringList& args, FILE* out)
{
    const int val = args.isEmpty() ? 2
        : args[0] == u"set"        ? 1
        : args[0] == u"clear"      ? 0
        : args[0] == u"toggle"     ? -1
                                   : 2;
    const int tag = args.size() >= 2 ? parse_tag(args[1]) : 0;
    if (args.size() >= 2 && is_help_flag(args[1]))
        return show_help("tag");
    QString error;
    std::optional<CatalogueOptions> o;
    if (val == 2)
        error = QStringLiteral("set, clear or toggle comes first");
    else if (tag == 0)
        error = QStringLiteral("N is a tag from 1 to 30");
    else
        o = parse_options(args.mid(2), error);
    if (!o)
        return usage_error("tag", error);
    if (o->help)
        return show_help("tag");
    o->read = false; // tags need no font read
    Catalogue cat;
    const InputPaths inputs = load(cat, *o);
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
        for (const TagFolderProblem& problem : r.unwritten_folders)
            std::fprintf(stderr, "letternest-cli: %s\n", one_line(problem.outcome.message(problem.folder)).constData());
        for (const QString& file : r.unstored_files)
            std::fprintf(stderr, "letternest-cli: tag %d not stored for %s\n", tag, one_line(file).constData());
        return 1;
    }
    return inputs.all_usable ? 0 : 1;
}

int list_command(const QStringList& args, FILE*)
{
    if (args.size() >= 2 && is_help_flag(args[1]))
        return show_help("list");
    QString error;
    std::optional<CatalogueOptions> o;
    if (args.isEmpty() || args[0] != u"save")
        error = QStringLiteral("save comes first");
    else if (args.size() < 2)
        error = QStringLiteral("OUT.lnl is missing");
    else
        o = parse_options(args.mid(2), error);
    if (!o)
        return usage_error("list", error);
    if (o->help)
        return show_help("list");
    Catalogue cat;
    const InputPaths inputs = load(cat, *o);
    if (inputs.none_usable())
        return 1;
    if (o->read)
        read_all(cat);
    const LnlSaveResult saved = cat.Save_LNL(QFileInfo(args[1]).absoluteFilePath(), false, false);
    if (!saved) {
        std::fprintf(stderr, "letternest-cli: cannot write %s: %s\n", one_line(args[1]).constData(), one_line(saved.error).constData());
        return 1;
    }
    if (saved.left_out > 0) {
        std::fprintf(stderr, "letternest-cli: %s\n", one_line(left_out_message(saved.left_out)).constData());
        return 1;
    }
    return inputs.all_usable ? 0 : 1;
}
