// Our SVG and Illustrator exports opened in programs users open them with: rsvg-convert, and
// Ghostscript with our stand-in for the prolog an Illustrator document leaves to the
// application. Each picture must show the text as our own rendering shows it, and fill the page
// the document declares.

#include "ink_compare.h"
#include "reference_text.h"

#include "test_paths.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Both readers draw the em 240 pixels high.
constexpr const char* kSvgZoom = "4";  // an SVG export's em is 60 units
constexpr const char* kAiDpi = "576";  // an Illustrator export's em is 30 points
// How far the ink may stay from the page's edges: the SVG size is rounded to whole units
// (2 pixels here), and a curve may stop short of the control point that sets the box.
constexpr int kPageFitPixels = 4;

struct ProcessRun {
    int exit_code = -1;
    QByteArray errors;
};

ProcessRun run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    ProcessRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.errors = "did not end in time";
        return r;
    }
    r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.errors = p.readAllStandardError();
    return r;
}

struct Reader {
    const char* format;   // letternest-cli export --format
    const char* program;  // what must be installed
    ProcessRun (*draw)(const QString& doc, const QString& png);
};

ProcessRun svg_to_png(const QString& doc, const QString& png)
{
    return run(QStringLiteral("rsvg-convert"), { QStringLiteral("--zoom"), QLatin1String(kSvgZoom), QStringLiteral("-o"), png, doc });
}

ProcessRun ai_to_png(const QString& doc, const QString& png)
{
    return run(QStringLiteral(LN_EXPORT_READERS_DIR "/ai_to_png"), { doc, png, QLatin1String(kAiDpi) });
}

const Reader kReaders[] = {
    { "svg", "rsvg-convert", svg_to_png },
    { "ai", "gs", ai_to_png },
};

struct Sample {
    const char* name;
    QString font;
    QStringList text_option; // as given to letternest-cli export
    QString text;            // the characters it stands for
};

const Sample kSamples[] = {
    { "DejaVuSansText", system_font("dejavu/DejaVuSans.ttf"), { "--text", "Sample Text" }, QStringLiteral("Sample Text") },
    // Cyrillic Zhe: many contours meeting at sharp joins.
    { "DejaVuSansChar", system_font("dejavu/DejaVuSans.ttf"), { "--char", "U+0416" }, QString(QChar(0x0416)) },
    // Cubic outlines from a CFF font; "a", "g", "e" and "@" have counters.
    { "CffFont", QStringLiteral("/usr/share/fonts/opentype/urw-base35/C059-Roman.otf"), { "--text", "Rage @8" }, QStringLiteral("Rage @8") },
    // A symbol font maps its shapes at U+F020..: the text's letters reach them.
    { "SymbolFont", fixture("symbol.ttf"), { "--text", "ABCD" }, QStringLiteral("ABCD") },
};

// letternest-cli export of `text_option` in `font` to `out`.
ProcessRun export_to(const Reader& reader, const QString& font, const QStringList& text_option, const QString& out)
{
    return run(QStringLiteral(LN_CLI), QStringList { QStringLiteral("export"), QStringLiteral("--format"), QLatin1String(reader.format) } + text_option + QStringList { font, QStringLiteral("-o"), out });
}

bool reader_missing(const Reader& reader)
{
    return QStandardPaths::findExecutable(QLatin1String(reader.program)).isEmpty();
}

void PrintTo(const Reader& r, std::ostream* os)
{
    *os << r.format << " in " << r.program;
}

void PrintTo(const Sample& s, std::ostream* os)
{
    *os << s.name;
}

class ExportInReader : public ::testing::TestWithParam<std::tuple<Reader, Sample>> { };

TEST_P(ExportInReader, ShowsTheTextAsWeDraw)
{
    const auto& [reader, sample] = GetParam();
    if (reader_missing(reader))
        GTEST_SKIP() << reader.program << " is not installed (scripts/test installs it)";
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("export.") + QLatin1String(reader.format));
    const ProcessRun exported = export_to(reader, sample.font, sample.text_option, doc);
    ASSERT_EQ(exported.exit_code, 0) << exported.errors.toStdString();

    const QString png = dir.filePath(QStringLiteral("export.png"));
    const ProcessRun drawn = reader.draw(doc, png);
    const QImage picture(png);
    ASSERT_EQ(drawn.exit_code, 0) << reader.program << ": " << drawn.errors.toStdString();
    ASSERT_FALSE(picture.isNull()) << reader.program << " wrote no picture";

    QString error;
    const auto c = compare_with_our_rendering(picture, sample.font, sample.text, ReaderInk::Filled, error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_TRUE(c->passed) << c->summary().toStdString();

    // The document's size is the box of its outline, so the ink reaches every edge of the page.
    const QRect ink = ink_box(picture);
    EXPECT_LE(ink.left(), kPageFitPixels);
    EXPECT_LE(ink.top(), kPageFitPixels);
    EXPECT_GE(ink.right(), picture.width() - 1 - kPageFitPixels);
    EXPECT_GE(ink.bottom(), picture.height() - 1 - kPageFitPixels);
}

// A text of spaces has no outline: the reader still opens the document and draws no ink.
class EmptyExportInReader : public ::testing::TestWithParam<Reader> { };

TEST_P(EmptyExportInReader, OpensWithoutInk)
{
    const Reader& reader = GetParam();
    if (reader_missing(reader))
        GTEST_SKIP() << reader.program << " is not installed (scripts/test installs it)";
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("empty.") + QLatin1String(reader.format));
    const ProcessRun exported = export_to(reader, system_font("dejavu/DejaVuSans.ttf"), { QStringLiteral("--text"), QStringLiteral("   ") }, doc);
    ASSERT_EQ(exported.exit_code, 0) << exported.errors.toStdString();

    const QString png = dir.filePath(QStringLiteral("empty.png"));
    const ProcessRun drawn = reader.draw(doc, png);
    const QImage picture(png);
    ASSERT_EQ(drawn.exit_code, 0) << reader.program << ": " << drawn.errors.toStdString();
    ASSERT_FALSE(picture.isNull()) << reader.program << " wrote no picture";
    EXPECT_TRUE(ink_box(picture).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Readers, ExportInReader, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kSamples)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).format) + "_" + std::get<1>(info.param).name;
    });
INSTANTIATE_TEST_SUITE_P(Readers, EmptyExportInReader, ::testing::ValuesIn(kReaders),
    [](const auto& info) { return std::string(info.param.format); });

} // namespace
