// letternest-cli as scripts use it: one JSON line per argument, in order, and exit codes.

#include "byte_named_files.h"
#include "non_regular_files.h"
#include "test_paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One run of the tool as the tests see it. exit_code stays -1 after a crash, a kill or a timeout,
// and lines stays empty in text mode.
struct CliRun {
    int exit_code = -1;
    QList<QJsonObject> lines;
    QByteArray out;    // as written: a JSON object keeps only one of two equal keys
    QByteArray errors; // what went to stderr
};

// What standard output holds: JSON lines, each checked and parsed, or text such as the usage.
enum class Output { Json, Text };

// The finished run of `p`; one that does not end in time (a FIFO opened for reading waits for a
// writer forever) is killed and fails the test instead of hanging it.
CliRun finish(QProcess& p, Output output = Output::Json)
{
    CliRun r;
    // A run gets one minute. After kill, the second wait reaps the process, and the returned run
    // keeps exit code -1 and empty output, so the caller's expectations fail as well.
    if (!p.waitForFinished(60000)) {
        ADD_FAILURE() << "letternest-cli did not end: " << p.arguments().join(u' ').toStdString();
        p.kill();
        p.waitForFinished();
        return r;
    }
    // A run ended by a signal reports -1, so it never matches an expected exit code of 0, 1 or 2.
    r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.errors = p.readAllStandardError();
    r.out = p.readAllStandardOutput();
    if (output == Output::Text)
        return r;
    // Empty pieces are skipped, which drops the one after the final newline. A line that does not
    // parse records a failure but still appends the empty object of a null document, so line
    // counts stay comparable with the arguments.
    for (const QByteArray& line : r.out.split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &err);
        EXPECT_EQ(err.error, QJsonParseError::NoError) << line.toStdString();
        r.lines.append(doc.object());
    }
    return r;
}

CliRun run_cli(const QStringList& args, const QStringList& env = {}, Output output = Output::Json)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Each entry is "NAME=value" and is split at its first '=', so a value may itself contain '='.
    // Entries override or add to the inherited environment.
    for (const QString& kv : env)
        e.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(LN_CLI), args);
    return finish(p, output);
}

// letternest-cli started by the shell after `setup` (a limit, a trap), with `args`.
CliRun run_cli_after(const QString& setup, const QStringList& args)
{
    QProcess p;
    // The word after the script becomes $0, the tool's path, and args become $@. exec then
    // replaces the shell with the tool, which keeps the limits and signal dispositions that setup
    // set, and the arguments pass through without being quoted again.
    p.start(QStringLiteral("/bin/sh"), QStringList { QStringLiteral("-c"), setup + QStringLiteral("; exec \"$0\" \"$@\""), QStringLiteral(LN_CLI) } + args);
    return finish(p);
}

} // namespace

TEST(CliInfo, OneRecordPerArgumentInOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("x.ttf")));
    struct Case {
        QString path;
        bool error;
        const char* font_name;
    };
    // The cases are a readable TrueType font, a missing file, a Type 1 font given by its .pfm, a
    // file that does not load, a folder named like a font, and a CFF font. The failing ones must
    // report Load_Error with an empty FontName.
    const Case cases[] = {
        { fixture("styles.ttf"), false, "LN Styles" },
        { fixture("missing.ttf"), true, "" },
        { fixture("type1.pfm"), false, "LN Type One" },
        { fixture("random.ttf"), true, "" },
        { dir.path() + QStringLiteral("/x.ttf"), true, "" },
        { fixture("cff.otf"), false, "LN CFF" },
    };
    QStringList args { QStringLiteral("info") };
    // Enough files that both worker threads and several hand-over chunks take part.
    for (int round = 0; round < 10; ++round)
        for (const Case& c : cases)
            args << c.path;
    const CliRun r = run_cli(args);
    EXPECT_EQ(r.exit_code, 0);
    // Output has one line per path, 60 in all (10 rounds of 6 cases); the command word is not
    // counted.
    ASSERT_EQ(r.lines.size(), args.size() - 1);
    for (qsizetype i = 0; i < r.lines.size(); ++i) {
        // i % 6 maps each output line back to its case, which works only if lines come out in
        // argument order even though reading is spread over workers.
        const Case& c = cases[i % std::size(cases)];
        const QJsonObject& o = r.lines[i];
        // The reported path is the absolute one, as QFileInfo resolves it.
        EXPECT_EQ(o.value(u"path").toString(), QFileInfo(c.path).absoluteFilePath()) << i;
        EXPECT_EQ(o.value(u"Load_Error").toBool(), c.error) << i;
        EXPECT_EQ(o.value(u"FontName").toString(), QString::fromUtf8(c.font_name)) << i;
    }
    const QJsonObject styles = r.lines[0];
    EXPECT_EQ(styles.value(u"Styles").toInt(), 0x31);
    EXPECT_EQ(styles.value(u"Embeddable").toInt(), 2);
    EXPECT_EQ(styles.value(u"LFontW").toObject().value(u"lfWeight").toInt(), 700);
    EXPECT_EQ(styles.value(u"LFontW").toObject().keys().size(), 14);
    // For the Type 1 font, the corrected name joins the .pfm path and the .pfb path found beside
    // it with "|".
    EXPECT_EQ(r.lines[2].value(u"FFName_Corrected").toString(), fixture("type1.pfm") + u'|' + fixture("type1.pfb"));
}

// A "|" in a path is part of the name; only a Type 1 pair is loaded from two files.
TEST(CliInfo, PathsWithABarRead)
{
    QTemporaryDir dir;
    struct Copy {
        const char* from;
        const char* to;
    };
    for (const Copy& c : { Copy { "plain.ttf", "pipe|bar.ttf" }, Copy { "type1.pfm", "one|two.pfm" }, Copy { "type1.pfb", "one|two.pfb" } })
        ASSERT_TRUE(QFile::copy(fixture(c.from), dir.filePath(QString::fromLatin1(c.to))));
    // The "|" in pipe|bar.ttf must not split it into two paths, and one|two.pfm must still load as
    // a Type 1 font with its .pfb of the same base name.
    const CliRun r = run_cli({ QStringLiteral("info"), dir.filePath(QStringLiteral("pipe|bar.ttf")), dir.filePath(QStringLiteral("one|two.pfm")) });
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.lines.size(), 2);
    EXPECT_FALSE(r.lines[0].value(u"Load_Error").toBool());
    EXPECT_EQ(r.lines[0].value(u"FontName").toString(), u"LN Plain");
    EXPECT_FALSE(r.lines[1].value(u"Load_Error").toBool());
    EXPECT_EQ(r.lines[1].value(u"FontName").toString(), u"LN Type One");
}

TEST(CliNames, TwentyOneStringsInTheSystemLanguage)
{
    // With LC_ALL set to a German locale, name entry 1 is expected in that language together with
    // its language ID, while entry 5 is the version string.
    const CliRun r = run_cli({ QStringLiteral("names"), fixture("names_en_de.ttf") }, { QStringLiteral("LC_ALL=de_DE.UTF-8") });
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.lines.size(), 1);
    const QJsonArray texts = r.lines[0].value(u"Text").toArray();
    const QJsonArray langs = r.lines[0].value(u"LangID").toArray();
    // The array always has 21 entries, even for broken input, as the second half of the test
    // checks.
    ASSERT_EQ(texts.size(), 21);
    ASSERT_EQ(langs.size(), 21);
    EXPECT_EQ(texts[1].toString(), u"LN Namen DE");
    EXPECT_EQ(langs[1].toInt(), 0x0407);
    EXPECT_EQ(texts[5].toString(), u"Version 1.000");

    // A broken file and a FIFO named like a font (which must not block the open) give empty names.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.ttf"));
    ASSERT_TRUE(make_non_regular(NonRegular::Fifo, fifo));
    for (const QString& path : { fixture("random.ttf"), fifo }) {
        const CliRun broken = run_cli({ QStringLiteral("names"), path });
        EXPECT_EQ(broken.exit_code, 0) << path.toStdString();
        ASSERT_EQ(broken.lines.size(), 1) << path.toStdString();
        // QStringList(21, QString()) builds 21 empty strings. A broken file and a FIFO must each
        // still give the full array of empties, with exit code 0.
        EXPECT_EQ(broken.lines[0].value(u"Text").toArray(), QJsonArray::fromStringList(QStringList(21, QString())));
    }
}

TEST(Cli, UnusableArgumentsFail)
{
    // The cases are no command, info and names without a file, names with two files (its usage
    // takes one FILE), and an unknown command.
    const QStringList cases[] = {
        {}, { QStringLiteral("info") }, { QStringLiteral("names") },
        { QStringLiteral("names"), fixture("plain.ttf"), fixture("dsig.ttf") }, { QStringLiteral("frobnicate") },
    };
    for (const QStringList& args : cases) {
        const CliRun r = run_cli(args);
        EXPECT_EQ(r.exit_code, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.lines.isEmpty());
    }
}

TEST(CliScan, FolderRecordsWithTagsAndReadFields)
{
    QTemporaryDir dir;
    for (const char* name : { "styles.ttf", "plain.ttf", "random.ttf" })
        ASSERT_TRUE(QFile::copy(fixture(name), dir.filePath(QString::fromLatin1(name))));
    QDir().mkpath(dir.filePath(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::copy(fixture("cff.otf"), dir.filePath(QStringLiteral("sub/cff.otf"))));
    {
        QFile tags(dir.filePath(QStringLiteral("LetternestInfo.ini")));
        ASSERT_TRUE(tags.open(QIODevice::WriteOnly));
        // The tag file has a [styles.ttf] section with star=1,5 and CRLF line ends, which scan
        // must report as the tags array [1, 5].
        tags.write("[styles.ttf]\r\nstar=1,5\r\n");
    }

    // Without -r, sub/cff.otf is not listed. The three files come out in name order, and the
    // unloadable one still gets its line, with Load_Error set and its position in the display.
    const CliRun flat = run_cli({ QStringLiteral("scan"), dir.path() });
    EXPECT_EQ(flat.exit_code, 0);
    ASSERT_EQ(flat.lines.size(), 3);
    QStringList names;
    for (const QJsonObject& o : flat.lines)
        names << o.value(u"FName").toString();
    EXPECT_EQ(names, (QStringList { "plain.ttf", "random.ttf", "styles.ttf" }));
    EXPECT_EQ(flat.lines[2].value(u"tags").toArray(), (QJsonArray { 1, 5 }));
    EXPECT_EQ(flat.lines[2].value(u"FamilyName").toString(), u"LN Styles");
    EXPECT_TRUE(flat.lines[1].value(u"Load_Error").toBool());
    EXPECT_EQ(flat.lines[1].value(u"idx_Showing").toInt(), 1);

    // -r adds sub/cff.otf as the fourth record, after the folder's own files. --no-read leaves
    // read fields such as FamilyName out of the lines.
    const CliRun deep = run_cli({ QStringLiteral("scan"), QStringLiteral("-r"), QStringLiteral("--no-read"), dir.path() });
    ASSERT_EQ(deep.lines.size(), 4);
    EXPECT_EQ(deep.lines[3].value(u"FName").toString(), u"cff.otf");
    EXPECT_FALSE(deep.lines[0].contains(u"FamilyName"));

    // Only styles.ttf carries tag 1, so the star filter keeps just it. Its load index stays 2
    // while its display index becomes 0.
    const CliRun starred = run_cli({ QStringLiteral("scan"), QStringLiteral("--star-filter"), QStringLiteral("--no-read"), dir.path() });
    ASSERT_EQ(starred.lines.size(), 1);
    EXPECT_EQ(starred.lines[0].value(u"idx_MatrixOrig").toInt(), 2);
    EXPECT_EQ(starred.lines[0].value(u"idx_Showing").toInt(), 0);
}

// A Type 1 pair made on Windows is one font; an outline file with its .afm and no .pfm, as
// Linux ships them, is a font of its own.
TEST(CliScan, Type1FontsAsEitherSystemShipsThem)
{
    QTemporaryDir dir;
    struct Copy {
        const char* from;
        const char* to;
    };
    // The .t1 is a copy of the .pfb outline, with only an .afm of its base name beside it and no
    // .pfm.
    for (const Copy& c : { Copy { "type1.pfm", "pair.pfm" }, Copy { "type1.pfb", "pair.pfb" }, Copy { "type1.pfb", "LNTypeOne-Regular.t1" },
             Copy { "type1.afm", "LNTypeOne-Regular.afm" } })
        ASSERT_TRUE(QFile::copy(fixture(c.from), dir.filePath(QString::fromLatin1(c.to))));

    const CliRun scan = run_cli({ QStringLiteral("scan"), dir.path() });
    EXPECT_EQ(scan.exit_code, 0);
    ASSERT_EQ(scan.lines.size(), 2);
    // The pair's corrected name joins its two paths with "|", while the .t1 stands alone under its
    // own path; both report the same family.
    EXPECT_EQ(scan.lines[0].value(u"FFName_Corrected").toString(), dir.filePath(QStringLiteral("pair.pfm")) + u'|' + dir.filePath(QStringLiteral("pair.pfb")));
    EXPECT_EQ(scan.lines[1].value(u"FFName_Corrected").toString(), dir.filePath(QStringLiteral("LNTypeOne-Regular.t1")));
    for (const QJsonObject& o : scan.lines) {
        EXPECT_FALSE(o.value(u"Load_Error").toBool()) << o.value(u"FName").toString().toStdString();
        EXPECT_EQ(o.value(u"FamilyName").toString(), u"LN Type One");
    }

    const CliRun info = run_cli({ QStringLiteral("info"), dir.filePath(QStringLiteral("LNTypeOne-Regular.t1")) });
    EXPECT_EQ(info.exit_code, 0);
    ASSERT_EQ(info.lines.size(), 1);
    EXPECT_EQ(info.lines[0].value(u"FontName").toString(), u"LN Type One");
}

TEST(CliList, SavedListReadsBackTheSameRecords)
{
    QTemporaryDir dir;
    for (const char* name : { "styles.ttf", "cyr_a_only.ttf" })
        ASSERT_TRUE(QFile::copy(fixture(name), dir.filePath(QString::fromLatin1(name))));
    const QString list = dir.filePath(QStringLiteral("all.lnl"));
    // list save records the folder into all.lnl. Scanning that list with --no-read must give, line
    // for line, the same identifying fields and load indices as scanning the folder.
    EXPECT_EQ(run_cli({ QStringLiteral("list"), QStringLiteral("save"), list, dir.path() }).exit_code, 0);
    const CliRun direct = run_cli({ QStringLiteral("scan"), dir.path() });
    const CliRun from_list = run_cli({ QStringLiteral("scan"), QStringLiteral("--no-read"), list });
    ASSERT_EQ(direct.lines.size(), 2);
    ASSERT_EQ(from_list.lines.size(), 2);
    for (int i = 0; i < 2; ++i)
        for (const char* key : { "Dir", "FName", "FFName_Corrected", "idx_MatrixOrig" })
            EXPECT_EQ(from_list.lines[i].value(QLatin1String(key)), direct.lines[i].value(QLatin1String(key))) << key;
    // The raw bytes are counted: two matches over two lines means no line writes the key twice.
    EXPECT_EQ(direct.out.count("\"FFName_Corrected\""), 2) << "once per line";
    // list save with no target and no paths is a usage error.
    EXPECT_EQ(run_cli({ QStringLiteral("list"), QStringLiteral("save") }).exit_code, 2);
}

// A list with more fonts than any collection (5,000,000) is refused with one line saying so,
// before a record is made or printed.
TEST(CliList, ListWithTooManyFontsIsRefused)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("huge.lnl"));
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 5,000,001 one-character lines put the count one past the cap. The lines need not name real
    // files, because the refusal comes before any record is made.
    ASSERT_TRUE(f.write("LetternestList5\n#step:1\n" + QByteArray("a\n").repeated(5'000'001)) > 0);
    f.close();
    const QString out = dir.filePath(QStringLiteral("out.lnl"));
    // Both scan and list save must refuse with exit 1, print nothing on stdout, and leave out.lnl
    // unwritten.
    for (const QStringList& args : { QStringList { QStringLiteral("scan"), QStringLiteral("--no-read"), huge },
                                     QStringList { QStringLiteral("list"), QStringLiteral("save"), out, huge } }) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliRun r = run_cli(args);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_TRUE(r.out.isEmpty());
        // Only the start and the end of the message are matched, so the number between them is not
        // pinned by the test.
        EXPECT_TRUE(r.errors.startsWith("letternest-cli: The list " + huge.toUtf8() + " was not opened: it holds more than "))
            << r.errors.toStdString();
        EXPECT_TRUE(r.errors.endsWith(" fonts, more than any real collection.\n")) << r.errors.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
}

// An output that cannot be written fails the command with a message, and a FIFO or a folder
// where the output should go is left as it is.
TEST(CliOutput, UnwritableTargetsFailWithAMessage)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.out"));
    ASSERT_TRUE(make_non_regular(NonRegular::Fifo, fifo));
    const QString folder = dir.filePath(QStringLiteral("folder.out"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/x.out"));
    const QString font = fixture("plain.ttf");
    // Each writing command is tried against a FIFO, a folder and a path whose parent folders do
    // not exist.
    const QStringList cases[] = {
        { QStringLiteral("list"), QStringLiteral("save"), fifo, QStringLiteral("--no-read"), font },
        { QStringLiteral("list"), QStringLiteral("save"), folder, QStringLiteral("--no-read"), font },
        { QStringLiteral("list"), QStringLiteral("save"), missing, QStringLiteral("--no-read"), font },
        { QStringLiteral("render"), font, QStringLiteral("-o"), fifo },
        { QStringLiteral("render"), font, QStringLiteral("-o"), folder },
        { QStringLiteral("render"), font, QStringLiteral("-o"), missing },
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliRun r = run_cli(args);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_TRUE(r.errors.contains("cannot write")) << r.errors.toStdString();
    }
    EXPECT_TRUE(is_non_regular(NonRegular::Fifo, fifo));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(missing));
    // Exactly two entries, fifo.out and folder.out, show that no temporary or partial file was
    // left beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 2);

    // Standard output open only for reading: every write to it fails, as on a full disk.
    const QString read_only = dir.filePath(QStringLiteral("read_only.out"));
    {
        QFile f(read_only);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList printing[] = {
        { QStringLiteral("info"), font },
        { QStringLiteral("names"), font },
        { QStringLiteral("scan"), font },
        { QStringLiteral("lang"), QStringLiteral("list") },
    };
    for (const QStringList& args : printing) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        QProcess p;
        // The script takes read_only as $1, shifts it away, and execs the tool with file
        // descriptor 1 opened for reading from that file, so every write to standard output fails.
        p.start(QStringLiteral("/bin/sh"),
            QStringList { QStringLiteral("-c"), QStringLiteral("out=$1; shift; exec \"$@\" 1<\"$out\""), QStringLiteral("sh"), read_only,
                          QStringLiteral(LN_CLI) }
                << args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        // Exit 1 and a message show that the tool checks its writes to standard output rather than
        // ending with success.
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(p.readAllStandardError().contains("cannot write the output"));
    }
}

// A specimen sheet: every record read and drawn as the list draws it, the asked rows selected.
TEST(CliRender, DrawsTheFolderIntoAPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : { "plain.ttf", "shapes.ttf", "random.ttf" })
        ASSERT_TRUE(QFile::copy(fixture(name), dir.filePath(QLatin1String(name))));
    const QString out = dir.filePath(QStringLiteral("sheet.png"));
    // --select counts rows from 1 (the render error cases refuse 0), so 3 picks the third
    // displayed row.
    const CliRun r = run_cli({ QStringLiteral("render"), QStringLiteral("--width"), QStringLiteral("500"), QStringLiteral("--height"),
        QStringLiteral("350"), QStringLiteral("--select"), QStringLiteral("3"), QStringLiteral("--style"), QStringLiteral("invert"),
        dir.path(), QStringLiteral("-o"), out });
    ASSERT_EQ(r.exit_code, 0);
    QImage sheet(out);
    ASSERT_EQ(sheet.size(), QSize(500, 350));
    // Rows in display order: plain, random (a broken file: its row is red), shapes (selected).
    // "Invert" draws on #010000: an unselected background is that colour, a selected one is
    // tinted towards light blue.
    const QColor plain_bg = sheet.pixelColor(490, 60);
    // x = 490 lies near the right edge of the 500-pixel sheet. The probes at y = 60 and y = 260
    // are read as the backgrounds of the first and third rows.
    EXPECT_EQ(plain_bg, QColor(1, 0, 0));
    const QColor selected_bg = sheet.pixelColor(490, 260);
    EXPECT_GT(selected_bg.blue(), 60);
    bool red = false;
    // The whole width of rows 100–199 is searched for any strongly red pixel: red above 200 and
    // green below 60.
    for (int x = 0; x < 500 && !red; ++x)
        for (int y = 100; y < 200 && !red; ++y)
            red = sheet.pixelColor(x, y).red() > 200 && sheet.pixelColor(x, y).green() < 60;
    EXPECT_TRUE(red) << "the broken font's row shows its error in red";
}

TEST(CliRender, UnusableArgumentsFail)
{
    // Every case must be refused before anything is written, so out never appears in the temporary
    // folder.
    const QString out = QDir::temp().filePath(QStringLiteral("letternest-render-test.png"));
    const QStringList cases[] = {
        { QStringLiteral("render"), fixture("plain.ttf") },
        { QStringLiteral("render"), QStringLiteral("-o"), out },
        { QStringLiteral("render"), QStringLiteral("--row-height"), QStringLiteral("20"), fixture("plain.ttf"), QStringLiteral("-o"), out },
        { QStringLiteral("render"), QStringLiteral("--select"), QStringLiteral("0"), fixture("plain.ttf"), QStringLiteral("-o"), out },
        { QStringLiteral("render"), QStringLiteral("--style"), QStringLiteral("No such style"), fixture("plain.ttf"), QStringLiteral("-o"), out },
        { QStringLiteral("render"), QStringLiteral("--width"), fixture("plain.ttf"), QStringLiteral("-o"), out },
    };
    for (const QStringList& args : cases) {
        EXPECT_EQ(run_cli(args).exit_code, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

// Each format's document from the same writers as the list: the file opens as its kind, the
// default text is the list's sample text, and an empty outline still gives a document.
TEST(CliExport, WritesEachFormat)
{
    const QString font = system_font("dejavu/DejaVuSans.ttf");
    SKIP_UNLESS_EXISTS(font);
    QTemporaryDir dir;
    // Exports run in text mode because they print no JSON. The lambda returns the written file's
    // bytes, or an empty array when it cannot be opened, so a failed export also fails the content
    // checks.
    const auto exported = [&](const QStringList& args, const char* name) {
        const QString out = dir.filePath(QLatin1String(name));
        const CliRun r = run_cli(QStringList { QStringLiteral("export") } + args + QStringList { font, QStringLiteral("-o"), out },
            {}, Output::Text);
        EXPECT_EQ(r.exit_code, 0) << name << r.errors.toStdString();
        QFile f(out);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The .ai output is checked as PostScript with CRLF line ends, by its first and last lines.
    const QByteArray ai = exported({ "--format", "ai", "--char", "U+0041" }, "a.ai");
    EXPECT_TRUE(ai.startsWith("%!PS-Adobe-3.0\r\n"));
    EXPECT_TRUE(ai.endsWith("%%EOF\r\n"));

    // "u+41", in lower case and without leading zeros, names the same code point as "U+0041". One
    // character gives exactly one path element.
    const QByteArray svg = exported({ "--format", "svg", "--char", "u+41" }, "a.svg");
    EXPECT_TRUE(svg.startsWith("<!-- Generator: Letternest "));
    EXPECT_EQ(svg.count("<path "), 1);
    // With neither --text nor --char, the output must be byte-identical to the one for an explicit
    // "Sample Text".
    EXPECT_EQ(exported({ "--format", "svg" }, "sample.svg"), exported({ "--format", "svg", "--text", "Sample Text" }, "typed.svg"));
    // Text made only of spaces has no outline, yet a file is still written, with no path element
    // in it.
    EXPECT_EQ(exported({ "--format", "svg", "--text", "   " }, "spaces.svg").count("<path "), 0);

    const QByteArray emf = exported({ "--format", "emf", "--text", "Ab" }, "ab.emf");
    ASSERT_GT(emf.size(), 108);
    // These are EMF header fields, stored little-endian: the record type at offset 0, the
    // signature at offset 40, and the file size the header records at offset 48.
    EXPECT_EQ(qFromLittleEndian<uint32_t>(emf.constData()), 1u); // the header record
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(emf.constData() + 48), uint32_t(emf.size()));
}

TEST(CliExport, UnusableArgumentsAndFontsFail)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.svg"));
    const QString font = fixture("plain.ttf");
    // Each case gives its arguments, the expected exit code (2 for usage, 1 for a font or output
    // that fails) and a piece of stderr. out must never appear, so no failure leaves a partial
    // file.
    const struct {
        QStringList args;
        int exit_code;
        const char* says;
    } cases[] = {
        { { "--text", "a", font, "-o", out }, 2, "--format, a font and -o OUT are required" },
        { { "--format", "pdf", font, "-o", out }, 2, "--format takes ai, svg or emf" },
        { { "--format", "svg", font }, 2, "-o OUT are required" },
        { { "--format", "svg", font, font, "-o", out }, 2, "one font at a time" },
        { { "--format", "svg", "--text", "a", "--char", "U+0041", font, "-o", out }, 2, "cannot be given together" },
        { { "--format", "svg", "--char", "41", font, "-o", out }, 2, "--char takes one code point as U+XXXX" },
        { { "--format", "svg", "--char", "U+110000", font, "-o", out }, 2, "--char takes one code point" },
        { { "--format", "svg", "--char", "U+1F600", font, "-o", out }, 2, "U+1F600 lies outside the Basic Multilingual Plane" },
        { { "--format", "svg", "--char", "U+D800", font, "-o", out }, 2, "U+D800 is a surrogate" },
        { { "--format", "svg", "--text", "", font, "-o", out }, 2, "--text needs a value" },
        { { "--format", "emf", fixture("truncated.ttf"), "-o", out }, 1, "truncated.ttf: not a font that can be read" },
        { { "--format", "ai", fixture("random.ttf"), "-o", out }, 1, "random.ttf: not a font that can be read" },
        { { "--format", "svg", fixture("no_such.ttf"), "-o", out }, 1, "no_such.ttf" },
        { { "--format", "svg", font, "-o", dir.filePath(QStringLiteral("no/such/folder.svg")) }, 1, "cannot write" },
    };
    for (const auto& tc : cases) {
        const CliRun r = run_cli(QStringList { QStringLiteral("export") } + tc.args, {}, Output::Text);
        EXPECT_EQ(r.exit_code, tc.exit_code) << tc.says;
        EXPECT_TRUE(r.errors.contains(tc.says)) << r.errors.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << tc.says;
    }
}

// A folder and a font named with Latin-1 bytes are listed, read, saved in a list and found again
// from it, and a script gets the exact bytes back: they are escaped as \udcXX in the JSON.
TEST(CliScan, NamesThatAreNotUtf8AreReadAndKept)
{
    QTemporaryDir dir;
    const RemoveTreeOnExit cleanup { dir.path() };
    // The names end in bytes a QString cannot hold as they are, so the folder and file names are
    // built as QByteArray from the encoded temporary path.
    const QByteArray folder = QFile::encodeName(dir.path()) + "/d\xE9j\xE0";
    ASSERT_TRUE(make_named_folder(folder));
    QFile source(fixture("plain.ttf"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    ASSERT_TRUE(write_named_file(folder + "/caf\xE9.ttf", source.readAll()));
    const QString list = dir.filePath(QStringLiteral("odd.lnl"));
    const QString expected_path = QJsonDocument::fromJson("[\"" + QFile::encodeName(dir.path()) + "/d\\udce9j\\udce0/caf\\udce9.ttf\"]").array()[0].toString();

    const CliRun scan = run_cli({ QStringLiteral("scan"), QStringLiteral("-r"), dir.path() });
    EXPECT_EQ(run_cli({ QStringLiteral("list"), QStringLiteral("save"), list, QStringLiteral("-r"), dir.path() }).exit_code, 0);
    const CliRun from_list = run_cli({ QStringLiteral("scan"), list });
    // The file given by its bytes on the command line, as a shell passes it.
    QProcess shell;
    // The shell builds the byte name with printf escapes and passes it as one argument, so the
    // tool receives the exact bytes without a conversion in the test.
    shell.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), QStringLiteral("exec \"$0\" info \"$1/d$(printf '\\351')j$(printf '\\340')/caf$(printf '\\351').ttf\""),
                                              QStringLiteral(LN_CLI), dir.path() });
    ASSERT_TRUE(shell.waitForFinished(60000));
    const QByteArray info = shell.readAllStandardOutput();
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();

    for (const CliRun* r : { &scan, &from_list }) {
        EXPECT_EQ(r->exit_code, 0);
        ASSERT_EQ(r->lines.size(), 1) << r->out.toStdString();
        EXPECT_FALSE(r->lines[0].value(u"Load_Error").toBool());
        EXPECT_EQ(r->lines[0].value(u"FontName").toString(), u"LN Plain");
        EXPECT_EQ(r->lines[0].value(u"FFName_Corrected").toString(), expected_path);
        // The output must stay valid UTF-8 even though the names are not: the stray bytes appear
        // only as escapes.
        EXPECT_TRUE(QByteArrayView(r->out).isValidUtf8());
    }
    // info's raw output is searched for the escape text itself, since its lines are not parsed
    // here.
    EXPECT_TRUE(info.contains("/d\\udce9j\\udce0/caf\\udce9.ttf")) << info.toStdString();
    EXPECT_TRUE(info.contains("\"FontName\":\"LN Plain\"")) << info.toStdString();
}

namespace {

// A file that cannot be opened reads as empty bytes, so a missing tag file compares equal to empty
// content.
QByteArray read_all(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One tags array per JSON line, in output order. A line without "tags" gives an empty array, since
// toArray returns one for a missing value.
QList<QJsonArray> tags_of_lines(const CliRun& r)
{
    QList<QJsonArray> out;
    for (const QJsonObject& o : r.lines)
        out << o.value(u"tags").toArray();
    return out;
}

} // namespace

// `tag` works on every font of its paths as the star command works on a selection, and
// `scan --tags` shows what the quick tag filter shows.
TEST(CliTag, SetClearToggleAndTheQuickFilter)
{
    QTemporaryDir dir;
    for (const char* name : { "a.ttf", "b.ttf", "c.ttf" }) {
        // The fonts are empty files: tagging works on their names and needs no readable font.
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString tag_file = dir.filePath(QStringLiteral("LetternestInfo.ini"));
    {
        QFile f(tag_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only b.ttf starts with tags, 1 and 3.
        f.write("[b.ttf]\r\nstar=1,3\r\n");
    }
    auto tag = [&](const char* how, const char* n) {
        return run_cli({ QStringLiteral("tag"), QLatin1String(how), QLatin1String(n), dir.path() });
    };

    CliRun r = tag("toggle", "1"); // mixed: all get the star
    EXPECT_EQ(r.exit_code, 0) << r.errors.toStdString();
    // Lines come in a, b, c order. The toggle gave a and c tag 1, and b kept its tag 3.
    EXPECT_EQ(tags_of_lines(r), (QList<QJsonArray> { { 1 }, { 1, 3 }, { 1 } }));
    r = tag("toggle", "1"); // all starred: all lose it
    EXPECT_EQ(tags_of_lines(r), (QList<QJsonArray> { {}, { 3 }, {} }));
    // 30 is accepted and 31 is refused below, so 30 is the highest tag the command takes.
    EXPECT_EQ(tag("set", "30").exit_code, 0) << "every tag is in use on the command line";
    r = tag("clear", "30");
    EXPECT_EQ(r.exit_code, 0);
    // a and c now carry no tags, so their sections are absent from the file, and only b's star=3
    // remains.
    EXPECT_EQ(read_all(tag_file), QByteArray("[b.ttf]\r\nstar=3\r\n"));

    // The result of this set is not checked here. Its effect shows in the --tags scan and in the
    // final file contents.
    tag("set", "2");
    // --tags 2,3 keeps fonts that carry both tags. Only b does, and it keeps load index 1 while
    // shown at 0.
    const CliRun both = run_cli({ QStringLiteral("scan"), QStringLiteral("--no-read"), QStringLiteral("--tags"), QStringLiteral("2,3"), dir.path() });
    EXPECT_EQ(both.exit_code, 0);
    ASSERT_EQ(both.lines.size(), 1);
    EXPECT_EQ(both.lines[0].value(u"FName").toString(), u"b.ttf");
    EXPECT_EQ(both.lines[0].value(u"idx_Showing").toInt(), 0);
    EXPECT_EQ(both.lines[0].value(u"idx_MatrixOrig").toInt(), 1);

    // Usage errors: no action, no path, an unknown action, tag 31, a non-number, 0 combined with
    // another tag, --tags with no value at the end, and --tags on list save.
    const QStringList bad[] = {
        { QStringLiteral("tag") },
        { QStringLiteral("tag"), QStringLiteral("set"), QStringLiteral("1") },
        { QStringLiteral("tag"), QStringLiteral("flip"), QStringLiteral("1"), dir.path() },
        { QStringLiteral("tag"), QStringLiteral("set"), QStringLiteral("31"), dir.path() },
        { QStringLiteral("tag"), QStringLiteral("set"), QStringLiteral("x"), dir.path() },
        { QStringLiteral("scan"), QStringLiteral("--tags"), QStringLiteral("2,0"), dir.path() },
        { QStringLiteral("scan"), dir.path(), QStringLiteral("--tags") },
        { QStringLiteral("list"), QStringLiteral("save"), dir.filePath(QStringLiteral("x.lnl")), QStringLiteral("--tags"), QStringLiteral("2"), dir.path() },
    };
    for (const QStringList& args : bad) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliRun u = run_cli(args);
        EXPECT_EQ(u.exit_code, 2);
        EXPECT_TRUE(u.lines.isEmpty());
    }
    // None of the refused commands touched the file. b keeps 2 and 3, and a and c follow it with
    // 2, in the order their sections were added.
    EXPECT_EQ(read_all(tag_file), QByteArray("[b.ttf]\r\nstar=2,3\r\n[a.ttf]\r\nstar=2\r\n[c.ttf]\r\nstar=2\r\n"));
}

TEST(CliTag, WhatCouldNotBeStoredIsNamedAndKept)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good")), locked = dir.filePath(QStringLiteral("locked"));
    for (const QString& folder : { good, locked }) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile f(folder + QStringLiteral("/a.ttf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder where the tag file should be: no one can write it, root neither.
    ASSERT_TRUE(QDir(locked).mkdir(QStringLiteral("LetternestInfo.ini")));
    // One folder failing makes the command exit 1. Only the font in the locked folder is named,
    // and the good folder is still written.
    const CliRun r = run_cli({ QStringLiteral("tag"), QStringLiteral("set"), QStringLiteral("1"), good, locked });
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(r.errors.contains(QFile::encodeName(locked + QStringLiteral("/a.ttf")))) << r.errors.toStdString();
    EXPECT_FALSE(r.errors.contains(QFile::encodeName(good))) << r.errors.toStdString();
    EXPECT_EQ(tags_of_lines(r), (QList<QJsonArray> { { 1 }, {} })) << "the records say what the files say";
    EXPECT_EQ(read_all(good + QStringLiteral("/LetternestInfo.ini")), QByteArray("[a.ttf]\r\nstar=1\r\n"));
}

// scan with the list filter and a sort, as the filter window and the sort menu do them: lines
// of text either of which may match, places that must all hold a line, style bits and tags
// that must all be there; the sort rewrites the load order, so the filter keeps it.
TEST(CliScan, FilterAndSort)
{
    QTemporaryDir dir;
    const char* fonts[] = { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf", "DejaVuSans-Oblique.ttf" };
    for (const char* name : fonts) {
        const QString from = system_font((std::string("dejavu/") + name).c_str());
        SKIP_UNLESS_EXISTS(from);
        ASSERT_TRUE(QFile::copy(from, dir.filePath(QLatin1String(name))));
    }
    // Newest first by date: Serif, then Mono; the others keep the copy's time.
    const auto touch = [&](const char* name, int days_ago) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The file is opened read-write so that setFileTime can change its modification time.
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-days_ago), QFileDevice::FileModificationTime));
    };
    for (const char* name : { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf" })
        touch(name, 30);
    touch("DejaVuSerif.ttf", 1);
    touch("DejaVuSansMono.ttf", 2);
    // Tag 2 goes on Sans and Serif for the --tags cases below.
    ASSERT_EQ(run_cli({ QStringLiteral("tag"), QStringLiteral("set"), QStringLiteral("2"), dir.filePath(QStringLiteral("DejaVuSans.ttf")),
                  dir.filePath(QStringLiteral("DejaVuSerif.ttf")) }).exit_code, 0);

    // The FName values are joined with spaces in output order, so each case's expectation is a
    // single string.
    const auto files = [&](QStringList args) {
        args.prepend(QStringLiteral("scan"));
        args.append(dir.path());
        const CliRun r = run_cli(args);
        EXPECT_EQ(r.exit_code, 0) << r.errors.toStdString();
        QStringList names;
        for (const QJsonObject& line : r.lines)
            names << line.value(u"FName").toString();
        return names.join(u' ');
    };
    struct Case {
        QStringList args;
        const char* want;
    };
    // Two filters match either one, in any case ("SERIF" finds Serif). With --in, filtering is
    // limited to the places listed. "-" in file names finds the hyphenated ones. "--tags 0" keeps
    // untagged fonts. The last case finds nothing because the path does not hold "Oblique".
    const Case cases[] = {
        { { "--filter", "SERIF", "--filter", "mono" }, "DejaVuSansMono.ttf DejaVuSerif.ttf" },
        { { "--filter", "sans", "--filter", "bold", "--in", "name,file" }, "DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf DejaVuSans.ttf DejaVuSansMono.ttf" },
        { { "--filter", "-", "--in", "file" }, "DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf" },
        { { "--style", "1" }, "DejaVuSans-Bold.ttf" },
        { { "--style", "0,2" }, "" },
        { { "--style", "2" }, "DejaVuSans-Oblique.ttf" },
        { { "--tags", "2" }, "DejaVuSans.ttf DejaVuSerif.ttf" },
        { { "--tags", "0", "--no-read" }, "DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf DejaVuSansMono.ttf" },
        { { "--sort", "date", "--no-read" }, "DejaVuSerif.ttf DejaVuSansMono.ttf" },
        { { "--sort", "name", "--filter", "sans", "--in", "file" }, "DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf DejaVuSans.ttf DejaVuSansMono.ttf" },
        { { "--sort", "extension", "--filter", "Oblique", "--in", "path,file" }, "" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args.join(u' ').toStdString());
        const QString got = files(k.args);
        // For the date sort only the start is compared: the test sets the two recent times, and
        // the three fonts touched 30 days ago get times only a moment apart.
        if (k.args.contains(QStringLiteral("date")))
            EXPECT_TRUE(got.startsWith(QLatin1String(k.want))) << got.toStdString();
        else
            EXPECT_EQ(got.toStdString(), k.want);
    }

    // By width: narrowest first, each measured.
    const CliRun wide = run_cli({ QStringLiteral("scan"), QStringLiteral("--sort"), QStringLiteral("width"), dir.path() });
    ASSERT_EQ(wide.lines.size(), 5);
    // Every font must be measured (width above 0), and widths must never decrease along the
    // output.
    for (qsizetype i = 0; i < wide.lines.size(); ++i) {
        EXPECT_GT(wide.lines[i].value(u"Font_Width_Curr").toInt(), 0);
        if (i > 0) {
            EXPECT_LE(wide.lines[i - 1].value(u"Font_Width_Curr").toInt(), wide.lines[i].value(u"Font_Width_Curr").toInt());
        }
    }
    EXPECT_EQ(wide.lines.back().value(u"FName").toString().toStdString(), "DejaVuSans-Bold.ttf"); // the widest of them

    // The bad values are an unknown sort key, a style number that is not accepted, an unknown
    // place, tag 0 combined with another, and --filter with no value. The folder is appended only
    // after an option with a value, so "--filter" stays last.
    for (const char* bad : { "--sort size", "--style 7", "--in font", "--tags 0,2", "--filter" }) {
        SCOPED_TRACE(bad);
        QStringList args = QString::fromLatin1(bad).split(u' ');
        args.prepend(QStringLiteral("scan"));
        if (args.size() > 2)
            args.append(dir.path());
        EXPECT_EQ(run_cli(args).exit_code, 2);
    }
}

// With its data folder elsewhere (as an installed program keeps it), the tool still offers the
// packs shipped beside it.
TEST(CliLang, ListOffersShippedPacksWhateverTheDataFolder)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // The environment variable points the data folder at an empty temporary folder. The list must
    // still hold the built-in default and the pack shipped beside the tool.
    const CliRun r = run_cli({ QStringLiteral("lang"), QStringLiteral("list") }, { QStringLiteral("LETTERNEST_DATA_DIR=") + data.path() });
    ASSERT_EQ(r.exit_code, 0) << r.errors.toStdString();
    QStringList files;
    for (const QJsonObject& line : r.lines)
        files << line.value(u"file").toString() + u'=' + line.value(u"lang").toString();
    EXPECT_EQ(files, (QStringList { "<LANG_DEF>=English", "ru.lang=Русский" }));
}

// A path that names nothing or cannot be read (a FIFO named like a list must not block the
// command) is named with its reason; the others are still worked on, and the command fails.
TEST(CliInput, PathsThatCannotBeUsedAreNamedAndTheOthersUsed)
{
    QTemporaryDir dir;
    const QString font = dir.filePath(QStringLiteral("plain.ttf"));
    ASSERT_TRUE(QFile::copy(fixture("plain.ttf"), font));
    const QString fifo = dir.filePath(QStringLiteral("fifo.lnl"));
    ASSERT_TRUE(make_non_regular(NonRegular::Fifo, fifo));
    const QString socket = dir.filePath(QStringLiteral("socket.lnl"));
    ASSERT_TRUE(make_non_regular(NonRegular::Socket, socket));
    struct Unusable {
        QString path;
        const char* reason;
    };
    // Each path comes with the reason expected after it. The empty path must be reported as
    // missing, not taken as the current folder.
    const Unusable unusable[] = {
        { dir.filePath(QStringLiteral("missing.ttf")), "No such file or directory" },
        { font + QStringLiteral("/under_a_file.lnl"), "Not a directory" },
        { fifo, "not a regular file" },
        { socket, "not a regular file" },
        { QString(), "No such file or directory" }, // not the current folder
    };
    const QString list = dir.filePath(QStringLiteral("out.lnl"));
    const QString sheet = dir.filePath(QStringLiteral("out.png"));
    struct Command {
        QStringList args;
        qsizetype records; // JSON lines printed: the good font's
        QString written;
    };
    // list save and render print no JSON lines, so they expect 0 records, but their output files
    // must still be written from the one good font.
    const Command commands[] = {
        { { QStringLiteral("scan") }, 1, {} },
        { { QStringLiteral("scan"), QStringLiteral("--no-read") }, 1, {} },
        { { QStringLiteral("tag"), QStringLiteral("set"), QStringLiteral("2") }, 1, {} },
        { { QStringLiteral("list"), QStringLiteral("save"), list, QStringLiteral("--no-read") }, 0, list },
        { { QStringLiteral("render"), QStringLiteral("-o"), sheet }, 0, sheet },
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QStringList args = c.args;
        for (const Unusable& u : unusable)
            args << u.path;
        args << font;
        const CliRun r = run_cli(args);
        EXPECT_EQ(r.exit_code, 1);
        for (const Unusable& u : unusable) {
            // Every message has the form "tool: path: reason" and ends in a newline.
            const QByteArray message = "letternest-cli: " + QFile::encodeName(u.path) + ": " + u.reason + '\n';
            EXPECT_TRUE(r.errors.contains(message)) << message.toStdString() << r.errors.toStdString();
        }
        ASSERT_EQ(r.lines.size(), c.records);
        if (c.records > 0) {
            EXPECT_EQ(r.lines[0].value(u"FName").toString(), u"plain.ttf");
        }
        if (!c.written.isEmpty()) {
            EXPECT_GT(QFileInfo(c.written).size(), 0) << c.written.toStdString();
        }
    }
    // Only the tag command writes the folder's tag file, giving the good font tag 2.
    EXPECT_EQ(read_all(dir.filePath(QStringLiteral("LetternestInfo.ini"))), QByteArray("[plain.ttf]\r\nstar=2\r\n"));
    EXPECT_TRUE(is_non_regular(NonRegular::Fifo, fifo));

    // Nothing usable at all: the list already there is not replaced by an empty one.
    const QByteArray saved = read_all(list);
    // With only a missing path the command exits 1, and the existing list's bytes stay as they
    // were.
    const CliRun none = run_cli({ QStringLiteral("list"), QStringLiteral("save"), list, unusable[0].path });
    EXPECT_EQ(none.exit_code, 1);
    EXPECT_EQ(read_all(list), saved);
}

// An option that takes one value is given once, and a filter text that matches nothing is no
// filter: either would leave the user with a result other than the one asked for.
TEST(Cli, OptionsGivenTwiceAndAnEmptyFilterAreUsageErrors)
{
    QTemporaryDir dir;
    const QString font = fixture("plain.ttf");
    const QString out = dir.filePath(QStringLiteral("out.png"));
    struct Case {
        const char* command;
        QStringList args;
    };
    // The cases are an empty filter text, and --in, --sort, --width, --text or -o given twice.
    const Case cases[] = {
        { "scan", { "--filter", "", font } },
        { "scan", { "--in", "name", "--in", "file", font } },
        { "scan", { "--sort", "name", "--sort", "date", font } },
        { "render", { "--width", "300", "--width", "400", font, "-o", out } },
        { "render", { "--text", "a", font, "--text", "b", "-o", out } },
        { "render", { font, "-o", out, "-o", dir.filePath(QStringLiteral("other.png")) } },
    };
    for (const Case& c : cases) {
        const QStringList args = QStringList { QLatin1String(c.command) } + c.args;
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliRun r = run_cli(args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_TRUE(r.out.isEmpty());
        // A usage error starts with the tool and command names, and the usage follows on a later
        // line.
        EXPECT_TRUE(r.errors.startsWith("letternest-cli " + QByteArray(c.command) + ": ")) << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains("\nusage: letternest-cli " + QByteArray(c.command) + ' ')) << r.errors.toStdString();
    }
    // No case wrote out.png or other.png, so the folder stays empty.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// --help (or -h) alone or where a command's option may stand: the usage on stdout, and success.
TEST(Cli, HelpIsPrintedOnStandardOutput)
{
    const QString font = fixture("plain.ttf");
    struct Case {
        QStringList args;
        const char* starts; // how the usage begins: the one command's, or the first of all
    };
    const Case cases[] = {
        { { "--help" }, "usage: letternest-cli info FILE...\n       letternest-cli names" },
        { { "-h" }, "usage: letternest-cli info FILE...\n       letternest-cli names" },
        { { "info", font, "--help" }, "usage: letternest-cli info FILE...\n" },
        { { "names", "-h" }, "usage: letternest-cli names FILE\n" },
        { { "scan", "--help" }, "usage: letternest-cli scan [-r]" },
        { { "scan", "-r", font, "-h" }, "usage: letternest-cli scan [-r]" },
        { { "list", "save", "--help" }, "usage: letternest-cli list save" },
        { { "tag", "set", "1", "--help" }, "usage: letternest-cli tag set|clear|toggle" },
        { { "lang", "show", "-h" }, "usage: letternest-cli lang list\n       letternest-cli lang show" },
        { { "render", "--width", "10", "--help" }, "usage: letternest-cli render [-r]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliRun r = run_cli(c.args, {}, Output::Text);
        EXPECT_EQ(r.exit_code, 0);
        // Plain --help prints the whole usage, beginning with info. A command's -h prints that
        // command's usage, and for lang, both of its lines. Help exits 0 with nothing on stderr.
        EXPECT_TRUE(r.out.startsWith(c.starts)) << r.out.toStdString();
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.toStdString();
    }
}

// Every message is one line whatever the file name holds, and a write that fails says why, in
// the system's words. The causes are ones that stop root too.
TEST(CliMessages, OneLineEachWithTheSystemsReason)
{
    QTemporaryDir dir;
    const QString font = dir.filePath(QStringLiteral("plain.ttf"));
    ASSERT_TRUE(QFile::copy(fixture("plain.ttf"), font));
    // ":" is the shell's no-op, used for the cases that need no limit.
    const QString no_limit = QStringLiteral(":");
    // Every file written past the limit fails with "File too large"; ignoring the signal lets
    // the write return its error instead of ending the process.
    const QString no_room = QStringLiteral("ulimit -f 0; trap '' XFSZ");
    struct Case {
        QString setup;
        QStringList args;
        QByteArray message;
    };
    const QByteArray under = QFile::encodeName(font);
    const Case cases[] = {
        { no_limit, { "scan", dir.filePath(QStringLiteral("tab\there\nand\rthere\x01.ttf")) },
          "letternest-cli: " + QFile::encodeName(dir.path()) + "/tab\\there\\nand\\rthere\\x01.ttf: No such file or directory\n" },
        { no_limit, { "scan", dir.filePath(QStringLiteral("back\\slash\u2028.ttf")) },
          "letternest-cli: " + QFile::encodeName(dir.path()) + "/back\\\\slash\\u2028.ttf: No such file or directory\n" },
        { no_limit, { "list", "save", font + QStringLiteral("/new\nlist.lnl"), "--no-read", font },
          "letternest-cli: cannot write " + under + "/new\\nlist.lnl: Not a directory\n" },
        { no_limit, { "render", font, "-o", font + QStringLiteral("/new\nsheet.png") },
          "letternest-cli render: cannot write " + under + "/new\\nsheet.png: Not a directory\n" },
        { no_room, { "list", "save", dir.filePath(QStringLiteral("full.lnl")), "--no-read", font },
          "letternest-cli: cannot write " + QFile::encodeName(dir.filePath(QStringLiteral("full.lnl"))) + ": File too large\n" },
        { no_room, { "render", font, "-o", dir.filePath(QStringLiteral("full.png")) },
          "letternest-cli render: cannot write " + QFile::encodeName(dir.filePath(QStringLiteral("full.png"))) + ": File too large\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliRun r = run_cli_after(c.setup, c.args);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_TRUE(r.errors.contains(c.message)) << r.errors.toStdString();
    }
    // The files that hit the size limit must not be left behind, not even empty.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("full.lnl"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("full.png"))));

    // A byte that is not UTF-8 is shown by its value, so the message stays valid UTF-8.
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), QStringLiteral("exec \"$0\" scan \"$1/caf$(printf '\\351').ttf\""),
                                              QStringLiteral(LN_CLI), dir.path() });
    const CliRun odd = finish(shell);
    EXPECT_EQ(odd.exit_code, 1);
    EXPECT_EQ(odd.errors, "letternest-cli: " + QFile::encodeName(dir.path()) + "/caf\\xE9.ttf: No such file or directory\n");

    // The tag command's messages name their files the same way.
    const QString folder = dir.filePath(QStringLiteral("locked\nfolder"));
    // mkpath makes the tag file a folder, inside a folder whose name holds a newline. The tag
    // write fails there, and its message must show the newline escaped.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/LetternestInfo.ini")));
    {
        QFile f(folder + QStringLiteral("/a.ttf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const CliRun tag = run_cli({ QStringLiteral("tag"), QStringLiteral("set"), QStringLiteral("1"), folder });
    EXPECT_EQ(tag.exit_code, 1);
    EXPECT_TRUE(tag.errors.contains("/locked\\nfolder/a.ttf\n")) << tag.errors.toStdString();
    // Every non-empty line of stderr starts with the tool's prefix, so no raw newline split a
    // message.
    for (const QByteArray& line : tag.errors.split('\n'))
        EXPECT_TRUE(line.isEmpty() || line.startsWith("letternest-cli: ")) << tag.errors.toStdString();
}

// A tag file that cannot be changed is named with what went wrong: read or write, and why.
TEST(CliMessages, TagFileProblemsSayWhetherReadingOrWritingFailedAndWhy)
{
    QTemporaryDir dir;
    const QString no_limit = QStringLiteral(":");
    const QString no_room = QStringLiteral("ulimit -f 0; trap '' XFSZ");
    struct Case {
        const char* folder;
        std::function<bool(const QString& tag_file)> make;
        QString setup;
        const char* message;
    };
    // The tag file is a folder or a FIFO (reading fails), a symbolic link to notes.txt, which is
    // never created (writing is refused), or plain but under a zero size limit (writing fails).
    const Case cases[] = {
        { "folder", [](const QString& t) { return QDir().mkpath(t); }, no_limit, "cannot read the tag file of %1: Is a directory" },
        { "fifo", [](const QString& t) { return make_non_regular(NonRegular::Fifo, t); }, no_limit,
            "cannot read the tag file of %1: not a regular file" },
        { "link", [&](const QString& t) { return QFile::link(dir.filePath(QStringLiteral("notes.txt")), t); }, no_limit,
            "cannot write the tag file of %1: a symbolic link, which is not written through" },
        { "full", [](const QString&) { return true; }, no_room, "cannot write the tag file of %1: File too large" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = dir.filePath(QLatin1String(c.folder));
        ASSERT_TRUE(QDir().mkpath(folder));
        {
            QFile f(folder + QStringLiteral("/a.ttf"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(c.make(folder + QStringLiteral("/LetternestInfo.ini")));
        const CliRun r = run_cli_after(c.setup, { QStringLiteral("tag"), QStringLiteral("set"), QStringLiteral("1"), folder });
        EXPECT_EQ(r.exit_code, 1);
        // %1 is replaced with the folder path through arg(), and the expected line ends with a
        // newline.
        const QByteArray expected = "letternest-cli: " + QString::fromLatin1(c.message).arg(folder).toUtf8() + '\n';
        EXPECT_TRUE(r.errors.contains(expected)) << r.errors.toStdString();
    }
}
