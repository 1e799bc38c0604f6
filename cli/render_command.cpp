// `render`: the catalogue of some paths, every record read, drawn as the list draws it into a
// PNG, so a specimen sheet of a folder is one command.

#include "catalogue/catalogue.h"
#include "catalogue/record_reading.h"
#include "catalogue/system_folders.h"
#include "cli/commands.h"
#include "cli/input_paths.h"
#include "cli/messages.h"
#include "cli/ordered_parallel.h"
#include "cli/usage.h"
#include "glyphs/text_measure.h"
#include "listview/list_painter.h"
#include "listview/style_preset.h"
#include "persist/lang_pack.h"
#include "platform/atomic_save.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <optional>

namespace {

// The parsed render command line; the defaults here are what a render without the matching option
// uses: a 1200 by 900 picture with rows 100 high, shown from the top.
struct RenderOptions {
    bool help = false; // --help: nothing else is done
    bool recursive = false;
    int width = 1200;
    int height = 900;
    int row_height = 100;
    std::optional<QString> text;
    int scroll = 0;
    std::vector<int> select; // 1-based displayed numbers
    QString style;
    QStringList paths;
    QString out;
};

// The number if the text is an integer within lo..hi inclusive, otherwise nothing; to_int("0", 1,
// 16384) gives nothing.
std::optional<int> to_int(const QString& s, int lo, int hi)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok && v >= lo && v <= hi ? std::optional<int>(v) : std::nullopt;
}

// Walks args from left to right, and an option that takes a value consumes the next argument
// through the value lambda, which advances i. Returns nothing with `error` set at the first bad
// argument, and returns at once on a help flag, so later bad arguments are not reported.
std::optional<RenderOptions> parse_render_options(const QStringList& args, QString& error)
{
    RenderOptions o;
    SingleValueOptions single;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (is_help_flag(a)) {
            o.help = true;
            return o;
        }
        // --select adds numbers each time; every option with a value of its own is given once.
        if (a != u"--select" && a != u"-r" && a.startsWith(u'-') && a.size() > 1 && !single.take(a, error))
            return std::nullopt;
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) {
                error = a + QStringLiteral(" needs a value");
                return std::nullopt;
            }
            return args[++i];
        };
        // The range message is set only when value left no error, so a missing value still reads
        // "needs a value"; the target keeps its default whenever parsing fails.
        auto number = [&](int& target, int lo, int hi) {
            const auto v = value();
            const auto n = v ? to_int(*v, lo, hi) : std::nullopt;
            if (!n && error.isEmpty())
                error = a + QStringLiteral(" takes a number from %1 to %2").arg(lo).arg(hi);
            if (n)
                target = *n;
            return n.has_value();
        };
        bool ok = true;
        if (a == u"-r") {
            o.recursive = true;
        } else if (a == u"--width") {
            ok = number(o.width, 1, 16384);
        } else if (a == u"--height") {
            ok = number(o.height, 1, 16384);
        } else if (a == u"--row-height") {
            ok = number(o.row_height, ListGeometry::kMinRecH, ListGeometry::kMaxRecH);
        } else if (a == u"--scroll") {
            ok = number(o.scroll, 0, INT32_MAX);
        } else if (a == u"--text") {
            o.text = value();
            ok = o.text.has_value();
        } else if (a == u"--style") {
            const auto v = value();
            ok = v.has_value();
            o.style = v.value_or(QString());
        } else if (a == u"--select") {
            const auto v = value();
            ok = v.has_value();
            // Repeated --select options add to the same list; "2,,5" gives 2 and 5 because empty
            // parts are skipped, while "0" or "x" ends parsing with an error.
            for (const QString& part : v.value_or(QString()).split(u',', Qt::SkipEmptyParts)) {
                const auto n = to_int(part.trimmed(), 1, INT32_MAX);
                if (!n) {
                    error = QStringLiteral("--select takes numbers from 1 on, separated by commas");
                    return std::nullopt;
                }
                o.select.push_back(*n);
            }
        } else if (a == u"-o") {
            const auto v = value();
            ok = v.has_value();
            o.out = v.value_or(QString());
        } else if (a.startsWith(u'-') && a.size() > 1) {
            error = QStringLiteral("unknown option ") + a;
            return std::nullopt;
        } else {
            // An empty argument names no file; it is not the current folder.
            o.paths.append(a.isEmpty() ? a : QFileInfo(a).absoluteFilePath());
        }
        if (!ok)
            return std::nullopt;
    }
    // Checked after the loop, so paths and -o may appear in any order.
    if (o.paths.isEmpty() || o.out.isEmpty()) {
        error = QStringLiteral("paths and -o OUT.png are required");
        return std::nullopt;
    }
    return o;
}

} // namespace

int render_command(const QStringList& args, FILE*)
{
    QString error;
    const auto o = parse_render_options(args, error);
    if (!o)
        return usage_error("render", error);
    if (o->help)
        return show_help("render");
    InputPaths inputs = check_input_paths(o->paths);
    if (inputs.none_usable())
        return 1; // an old picture is not replaced by an empty sheet
    // Drawing needs the GUI font machinery, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication holds on to argc and argv, so both live in this scope as long as app does;
    // the argument list carries only a program name.
    int argc = 1;
    char name[] = "letternest-cli";
    char* argv[] = { name, nullptr };
    QGuiApplication app(argc, argv);
    Lang_Change(kBuiltInPack, lang_pack_folders());

    ListLook look;
    if (!o->style.isEmpty()) {
        const StyleState styles = make_style_state();
        // A negative index means no preset has that name, and the command stops before any font is
        // read.
        const int i = Get_StylePreset_Idx_by_Name(styles.StylePresets, o->style);
        if (i < 0)
            return usage_error("render", QStringLiteral("no style named \"%1\"").arg(o->style));
        look.set_style(styles.StylePresets[size_t(i)]);
    }
    ListGeometry geometry;
    geometry.set_List_Rec_H(o->row_height);
    TextSettings text;
    if (o->text)
        text.F_SampleText = *o->text;
    // Prepared only after the --text value is in place, so the substrings come from it.
    text.Prepare_F_Substrings();

    Catalogue cat;
    Get_System_Folders();
    fill_from_inputs(cat, inputs, o->recursive);
    const int sample_height = geometry.sample_font_height();
    const RowTextChoice measured_text = text.row_text_choice();
    // Every record is read on reading_threads() threads and filled in place. Each is measured with
    // the same sample text and height the painter uses, so the result is a placeholder 0 and
    // delivery does nothing.
    run_in_order<int>(
        cat.Matrix_Orig.size(), reading_threads(),
        [&](size_t i) {
            read_catalogue_record(*cat.Matrix_Orig[i], cat.F_Use_LN_Cache(), {},
                [&](TFontRec& fr) { return get_Curr_String_Width(&fr, false, measured_text, sample_height); });
            return 0;
        },
        [](size_t, int&) {});
    // Displayed number n is Matrix[n - 1]; numbers past the displayed list are ignored without an
    // error.
    for (int n : o->select)
        if (size_t(n) <= cat.Matrix.size())
            cat.set_Sel(cat.Matrix[size_t(n - 1)], true);

    ListPainter painter(geometry, text, look, cat);
    // A specimen sheet shows the fonts, not the first-run help.
    painter.hints = { false, false, false, false, false };
    painter.Set_Sizes_of_BMPs(o->width, o->height);
    // The scroll is stored negated, and then the view range is corrected against the number of
    // displayed rows.
    geometry.List_Scroll_V = -o->scroll;
    geometry.Correct_List_View_Range(cat.Matrix.size());
    painter.Draw_List(0);
    if (!save_atomically(o->out, [&](QIODevice& f) { return painter.bmpList1_Overlay.save(&f, "PNG"); }, &error)) {
        std::fprintf(stderr, "letternest-cli render: cannot write %s: %s\n", one_line(o->out).constData(), one_line(error).constData());
        return 1;
    }
    // A sheet was written, but the exit code is still 1 when some input path was unusable, so a
    // script notices.
    return inputs.all_usable ? 0 : 1;
}
