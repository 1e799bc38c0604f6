// `export`: a font's text as a vector document (Illustrator 3, SVG or EMF), written by the same
// writers as the list's export commands, so a script can check or batch what a user saves.

#include "catalogue/catalogue.h"
#include "catalogue/record_reading.h"
#include "cli/commands.h"
#include "cli/input_paths.h"
#include "cli/messages.h"
#include "cli/usage.h"
#include "export/ai3_writer.h"
#include "export/svg_writer.h"
#include "export/wmf_prepare.h"
#include "listview/create_mcurves.h"
#include "outline/text_capture.h"
#include "platform/atomic_save.h"

#include <QFileInfo>

#include <optional>

namespace {

enum class Format { AI, SVG, EMF };

// Filled by parse_export_options, which returns it only with a format, a font and an output path,
// so the SVG default never survives a successful parse; with help set, the other fields may be
// empty.
struct ExportOptions {
    bool help = false;
    Format format = Format::SVG;
    QString text; // empty: the list's default text
    QString font;
    QString out;
};

// The largest code point one UTF-16 unit holds; the export draws text unit by unit.
constexpr char32_t kLastBmpCodePoint = 0xFFFF;
// Together with kMaxHexDigits, this bounds what --char accepts: at most six hex digits after U+,
// and no value above the last Unicode code point.
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr int kMaxHexDigits = 6;

// Turns "U+XXXX" into a one-unit string. The prefix is checked on the whole string, while the hex
// part starts after the first two characters, so "U" or "U+" leaves it empty and fails. A leading
// sign is refused explicitly rather than left to toUInt. For "u+41", v is 0x41 and the result is
// "A"; "U+1F600" and "U+D800" parse but are refused below.
std::optional<QString> parse_char(const QString& s, QString& error)
{
    bool ok = false;
    const QStringView hex = QStringView(s).sliced(std::min<qsizetype>(2, s.size()));
    const uint v = hex.toUInt(&ok, 16);
    if (!s.startsWith(QStringLiteral("U+"), Qt::CaseInsensitive) || hex.isEmpty() || hex.size() > kMaxHexDigits
        || hex.startsWith(u'+') || hex.startsWith(u'-') || !ok || v > kLastCodePoint) {
        error = QStringLiteral("--char takes one code point as U+XXXX, not \"%1\"").arg(s);
        return std::nullopt;
    }
    // Used only in the messages below: padded to four digits and upper-cased, so "u+d800" is
    // reported as "U+D800".
    const QString code = QStringLiteral("U+%1").arg(v, 4, 16, QLatin1Char('0')).toUpper();
    if (v > kLastBmpCodePoint) {
        error = code + QStringLiteral(" lies outside the Basic Multilingual Plane: the export draws one UTF-16 unit "
                                      "at a time, and no font draws half a character");
        return std::nullopt;
    }
    if (QChar::isSurrogate(char32_t(v))) {
        error = code + QStringLiteral(" is a surrogate, not a character");
        return std::nullopt;
    }
    return QString(QChar(char16_t(v)));
}

// Reads the options in one pass. The first problem ends it, with error set and nullopt returned,
// and a help flag returns at once with only help set, ignoring the arguments after it.
std::optional<ExportOptions> parse_export_options(const QStringList& args, QString& error)
{
    ExportOptions o;
    SingleValueOptions single;
    bool format_given = false, text_given = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (is_help_flag(a)) {
            o.help = true;
            return o;
        }
        // Every dash argument, known or not, goes to single.take first, and a refusal from it ends
        // the parse with the error it set.
        if (a.startsWith(u'-') && a.size() > 1 && !single.take(a, error))
            return std::nullopt;
        // Steps i past the value it returns, so the loop does not read that value as an argument
        // of its own.
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) {
                error = a + QStringLiteral(" needs a value");
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == u"--format") {
            const auto v = value();
            if (!v)
                return std::nullopt;
            if (*v == u"ai")
                o.format = Format::AI;
            else if (*v == u"svg")
                o.format = Format::SVG;
            else if (*v == u"emf")
                o.format = Format::EMF;
            else {
                error = QStringLiteral("--format takes ai, svg or emf");
                return std::nullopt;
            }
            format_given = true;
        } else if (a == u"--text" || a == u"--char") {
            // One flag covers both options, so a second --text or --char, or both together, is
            // refused.
            if (text_given) {
                error = QStringLiteral("--text and --char cannot be given together");
                return std::nullopt;
            }
            const auto v = value();
            if (!v)
                return std::nullopt;
            // An empty value would leave o.text empty, which stands for the list's default text.
            if (v->isEmpty()) {
                error = a + QStringLiteral(" needs a value");
                return std::nullopt;
            }
            const auto text = a == u"--char" ? parse_char(*v, error) : v;
            if (!text)
                return std::nullopt;
            o.text = *text;
            text_given = true;
        } else if (a == u"-o") {
            const auto v = value();
            if (!v)
                return std::nullopt;
            o.out = *v;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            error = QStringLiteral("unknown option ") + a;
            return std::nullopt;
        } else if (!o.font.isEmpty()) {
            error = QStringLiteral("one font at a time");
            return std::nullopt;
        } else {
            o.font = a;
        }
    }
    if (!format_given || o.font.isEmpty() || o.out.isEmpty()) {
        error = QStringLiteral("--format, a font and -o OUT are required");
        return std::nullopt;
    }
    return o;
}

// The document as the list's commands build it; nullopt when the font cannot be made available.
std::optional<QByteArray> build_document(TFontRec& fr, const ExportOptions& o)
{
    const TextSettings settings; // the list's defaults: the sample text, Unicode text mode
    const QString text = curves_text(&fr, o.text, settings);
    Catalogue catalogue;
    QByteArray doc;
    // WMF_Prepare writes EMF straight into doc. AI and SVG first capture the text as curves, and
    // the chosen writer turns those curves into doc.
    if (o.format == Format::EMF) {
        if (!WMF_Prepare(&fr, text, settings.F_DrawText_UNICODE_ANSI, catalogue, doc))
            return std::nullopt;
        return doc;
    }
    TArray_MultiCurves curves;
    if (!capture_record_curves(&fr, text, settings.F_DrawText_UNICODE_ANSI, catalogue, curves))
        return std::nullopt;
    if (o.format == Format::AI)
        AI3_Prepare(doc, curves);
    else
        SVG_Prepare(doc, curves);
    return doc;
}

} // namespace

int export_command(const QStringList& args, FILE*)
{
    QString error;
    const auto o = parse_export_options(args, error);
    if (!o)
        return usage_error("export", error);
    if (o->help)
        return show_help("export");
    const InputPaths inputs = check_input_paths({ QFileInfo(o->font).absoluteFilePath() });
    if (inputs.usable.isEmpty())
        return 1; // named on stderr with its reason

    TFontRec fr;
    init_file_record(fr, inputs.usable.front());
    read_catalogue_record(fr, false);
    // A failed load, a load error and a failed build all end in the same message.
    const auto doc = fr.FontLoaded && !fr.Load_Error ? build_document(fr, *o) : std::nullopt;
    if (!doc) {
        report_path(o->font, QStringLiteral("not a font that can be read"));
        return 1;
    }
    // The writer succeeds only when every byte of the document was written, so a short write
    // counts as a failure.
    if (!save_atomically(o->out, [&](QIODevice& f) { return f.write(*doc) == doc->size(); }, &error)) {
        std::fprintf(stderr, "letternest-cli export: cannot write %s: %s\n", one_line(o->out).constData(),
            one_line(error).constData());
        return 1;
    }
    return 0;
}
