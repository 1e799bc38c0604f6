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

#include <gtest/gtest.h>

namespace {

struct CliRun {
    int exit_code = -1;
    QList<QJsonObject> lines;
    QByteArray out;    // as written: a JSON object keeps only one of two equal keys
    QByteArray errors; // what went to stderr
};

CliRun run_cli(const QStringList& args, const QStringList& env = {})
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString& kv : env)
        e.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(LN_CLI), args);
    p.waitForFinished(60000);
    CliRun r;
    r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.errors = p.readAllStandardError();
    r.out = p.readAllStandardOutput();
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
    ASSERT_EQ(r.lines.size(), args.size() - 1);
    for (qsizetype i = 0; i < r.lines.size(); ++i) {
        const Case& c = cases[i % std::size(cases)];
        const QJsonObject& o = r.lines[i];
        EXPECT_EQ(o.value(u"path").toString(), QFileInfo(c.path).absoluteFilePath()) << i;
        EXPECT_EQ(o.value(u"Load_Error").toBool(), c.error) << i;
        EXPECT_EQ(o.value(u"FontName").toString(), QString::fromUtf8(c.font_name)) << i;
    }
    const QJsonObject styles = r.lines[0];
    EXPECT_EQ(styles.value(u"Styles").toInt(), 0x31);
    EXPECT_EQ(styles.value(u"Embeddable").toInt(), 2);
    EXPECT_EQ(styles.value(u"LFontW").toObject().value(u"lfWeight").toInt(), 700);
    EXPECT_EQ(styles.value(u"LFontW").toObject().keys().size(), 14);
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
    const CliRun r = run_cli({ QStringLiteral("names"), fixture("names_en_de.ttf") }, { QStringLiteral("LC_ALL=de_DE.UTF-8") });
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.lines.size(), 1);
    const QJsonArray texts = r.lines[0].value(u"Text").toArray();
    const QJsonArray langs = r.lines[0].value(u"LangID").toArray();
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
        EXPECT_EQ(broken.lines[0].value(u"Text").toArray(), QJsonArray::fromStringList(QStringList(21, QString())));
    }
}

TEST(Cli, UnusableArgumentsFail)
{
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
        tags.write("[styles.ttf]\r\nstar=1,5\r\n");
    }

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

    const CliRun deep = run_cli({ QStringLiteral("scan"), QStringLiteral("-r"), QStringLiteral("--no-read"), dir.path() });
    ASSERT_EQ(deep.lines.size(), 4);
    EXPECT_EQ(deep.lines[3].value(u"FName").toString(), u"cff.otf");
    EXPECT_FALSE(deep.lines[0].contains(u"FamilyName"));

    const CliRun starred = run_cli({ QStringLiteral("scan"), QStringLiteral("--star-filter"), QStringLiteral("--no-read"), dir.path() });
    ASSERT_EQ(starred.lines.size(), 1);
    EXPECT_EQ(starred.lines[0].value(u"idx_MatrixOrig").toInt(), 2);
    EXPECT_EQ(starred.lines[0].value(u"idx_Showing").toInt(), 0);
}

TEST(CliList, SavedListReadsBackTheSameRecords)
{
    QTemporaryDir dir;
    for (const char* name : { "styles.ttf", "cyr_a_only.ttf" })
        ASSERT_TRUE(QFile::copy(fixture(name), dir.filePath(QString::fromLatin1(name))));
    const QString list = dir.filePath(QStringLiteral("all.lnl"));
    EXPECT_EQ(run_cli({ QStringLiteral("list"), QStringLiteral("save"), list, dir.path() }).exit_code, 0);
    const CliRun direct = run_cli({ QStringLiteral("scan"), dir.path() });
    const CliRun from_list = run_cli({ QStringLiteral("scan"), QStringLiteral("--no-read"), list });
    ASSERT_EQ(direct.lines.size(), 2);
    ASSERT_EQ(from_list.lines.size(), 2);
    for (int i = 0; i < 2; ++i)
        for (const char* key : { "Dir", "FName", "FFName_Corrected", "idx_MatrixOrig" })
            EXPECT_EQ(from_list.lines[i].value(QLatin1String(key)), direct.lines[i].value(QLatin1String(key))) << key;
    EXPECT_EQ(direct.out.count("\"FFName_Corrected\""), 2) << "once per line";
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
    ASSERT_TRUE(f.write("LetternestList5\n#step:1\n" + QByteArray("a\n").repeated(5'000'001)) > 0);
    f.close();
    const QString out = dir.filePath(QStringLiteral("out.lnl"));
    for (const QStringList& args : { QStringList { QStringLiteral("scan"), QStringLiteral("--no-read"), huge },
                                     QStringList { QStringLiteral("list"), QStringLiteral("save"), out, huge } }) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliRun r = run_cli(args);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_TRUE(r.out.isEmpty());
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
        p.start(QStringLiteral("/bin/sh"),
            QStringList { QStringLiteral("-c"), QStringLiteral("out=$1; shift; exec \"$@\" 1<\"$out\""), QStringLiteral("sh"), read_only,
                          QStringLiteral(LN_CLI) }
                << args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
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
    EXPECT_EQ(plain_bg, QColor(1, 0, 0));
    const QColor selected_bg = sheet.pixelColor(490, 260);
    EXPECT_GT(selected_bg.blue(), 60);
    bool red = false;
    for (int x = 0; x < 500 && !red; ++x)
        for (int y = 100; y < 200 && !red; ++y)
            red = sheet.pixelColor(x, y).red() > 200 && sheet.pixelColor(x, y).green() < 60;
    EXPECT_TRUE(red) << "the broken font's row shows its error in red";
}

TEST(CliRender, UnusableArgumentsFail)
{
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

// A folder and a font named with Latin-1 bytes are listed, read, saved in a list and found again
// from it, and a script gets the exact bytes back: they are escaped as \udcXX in the JSON.
TEST(CliScan, NamesThatAreNotUtf8AreReadAndKept)
{
    QTemporaryDir dir;
    const RemoveTreeOnExit cleanup { dir.path() };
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
        EXPECT_TRUE(QByteArrayView(r->out).isValidUtf8());
    }
    EXPECT_TRUE(info.contains("/d\\udce9j\\udce0/caf\\udce9.ttf")) << info.toStdString();
    EXPECT_TRUE(info.contains("\"FontName\":\"LN Plain\"")) << info.toStdString();
}

namespace {

QByteArray read_all(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString tag_file = dir.filePath(QStringLiteral("LetternestInfo.ini"));
    {
        QFile f(tag_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[b.ttf]\r\nstar=1,3\r\n");
    }
    auto tag = [&](const char* how, const char* n) {
        return run_cli({ QStringLiteral("tag"), QLatin1String(how), QLatin1String(n), dir.path() });
    };

    CliRun r = tag("toggle", "1"); // mixed: all get the star
    EXPECT_EQ(r.exit_code, 0) << r.errors.toStdString();
    EXPECT_EQ(tags_of_lines(r), (QList<QJsonArray> { { 1 }, { 1, 3 }, { 1 } }));
    r = tag("toggle", "1"); // all starred: all lose it
    EXPECT_EQ(tags_of_lines(r), (QList<QJsonArray> { {}, { 3 }, {} }));
    EXPECT_EQ(tag("set", "30").exit_code, 0) << "every tag is in use on the command line";
    r = tag("clear", "30");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(read_all(tag_file), QByteArray("[b.ttf]\r\nstar=3\r\n"));

    tag("set", "2");
    const CliRun both = run_cli({ QStringLiteral("scan"), QStringLiteral("--no-read"), QStringLiteral("--tags"), QStringLiteral("2,3"), dir.path() });
    EXPECT_EQ(both.exit_code, 0);
    ASSERT_EQ(both.lines.size(), 1);
    EXPECT_EQ(both.lines[0].value(u"FName").toString(), u"b.ttf");
    EXPECT_EQ(both.lines[0].value(u"idx_Showing").toInt(), 0);
    EXPECT_EQ(both.lines[0].value(u"idx_MatrixOrig").toInt(), 1);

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
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-days_ago), QFileDevice::FileModificationTime));
    };
    for (const char* name : { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf" })
        touch(name, 30);
    touch("DejaVuSerif.ttf", 1);
    touch("DejaVuSansMono.ttf", 2);
    ASSERT_EQ(run_cli({ QStringLiteral("tag"), QStringLiteral("set"), QStringLiteral("2"), dir.filePath(QStringLiteral("DejaVuSans.ttf")),
                  dir.filePath(QStringLiteral("DejaVuSerif.ttf")) }).exit_code, 0);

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
        if (k.args.contains(QStringLiteral("date")))
            EXPECT_TRUE(got.startsWith(QLatin1String(k.want))) << got.toStdString();
        else
            EXPECT_EQ(got.toStdString(), k.want);
    }

    // By width: narrowest first, each measured.
    const CliRun wide = run_cli({ QStringLiteral("scan"), QStringLiteral("--sort"), QStringLiteral("width"), dir.path() });
    ASSERT_EQ(wide.lines.size(), 5);
    for (qsizetype i = 0; i < wide.lines.size(); ++i) {
        EXPECT_GT(wide.lines[i].value(u"Font_Width_Curr").toInt(), 0);
        if (i > 0) {
            EXPECT_LE(wide.lines[i - 1].value(u"Font_Width_Curr").toInt(), wide.lines[i].value(u"Font_Width_Curr").toInt());
        }
    }
    EXPECT_EQ(wide.lines.back().value(u"FName").toString().toStdString(), "DejaVuSans-Bold.ttf"); // the widest of them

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
    const CliRun r = run_cli({ QStringLiteral("lang"), QStringLiteral("list") }, { QStringLiteral("LETTERNEST_DATA_DIR=") + data.path() });
    ASSERT_EQ(r.exit_code, 0) << r.errors.toStdString();
    QStringList files;
    for (const QJsonObject& line : r.lines)
        files << line.value(u"file").toString() + u'=' + line.value(u"lang").toString();
    EXPECT_EQ(files, (QStringList { "<LANG_DEF>=English", "ru.lang=Русский" }));
}
