/*
 * Tests read_lgset_paths, which reads the font paths listed in the [Fonts] section of a font-set
 * file. The fixture writes raw bytes to one file in a temporary folder and reads it back.
 * resolved() turns the expected paths into the form the reader returns, so each case can state
 * them as written in the file. The cases cover how f and m lines pair, how the count is parsed,
 * how paths are cleaned, which text encoding the format version selects, and what an unreadable
 * file gives.
 */
#include "persist/lgset_file.h"

#include "platform/system_language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LgsetFile : public ::testing::Test {
protected:
    // Every case writes into this folder, so the test stops at once if it could not be made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Each call overwrites the same set.lgset, so reads must happen one at a time.
    std::optional<QStringList> read(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("set.lgset"));
        QFile f(path);
        // ASSERT_* cannot be used in a function that returns a value, so a failed write is only
        // recorded and the read still runs.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();
        return read_lgset_paths(path);
    }

    // Paths as the reader gives them: relative ones taken from the set's folder.
    QStringList resolved(const QStringList& paths) const
    {
        QStringList out;
        // Only a leading slash or "C:/" counts as absolute, which covers every case here. For
        // example "../up/b.ttf" becomes the folder above dir followed by up/b.ttf, cleaned by
        // QDir::cleanPath.
        for (const QString& p : paths)
            out << (p.startsWith(u'/') || p.startsWith(QLatin1String("C:/")) ? p : QDir::cleanPath(dir.filePath(p)));
        return out;
    }

    // QTemporaryDir deletes the folder and its contents when the fixture is destroyed, so no case
    // sees another test's files.
    QTemporaryDir dir;
};

// Builds the expected paths from UTF-8 literals so that each case fits in the table.
QStringList list(std::initializer_list<const char*> paths)
{
    QStringList out;
    for (const char* p : paths)
        out << QString::fromUtf8(p);
    return out;
}

} // namespace

TEST_F(LgsetFile, PairsOfFontAndMetricsLinesGiveThePaths)
{
    struct Case {
        const char* name;
        QByteArray text;
        QStringList paths;
    };
    // Every case must read successfully, even when it finds no paths. That keeps "an empty list"
    // apart from "an unreadable file". The count acts as an upper limit: count=1 with two pairs
    // gives one path, and count=10^9 gives both pairs present. A count that does not parse, is
    // negative, or is beyond 64 bits gives no paths. "C:\F\..\..\c.ttf" cannot climb above the
    // drive and ends as C:/c.ttf.
    const Case cases[] = {
        { "plain set",
          "[Set]\r\nname=Mine\r\n[Fonts]\r\ncount=2\r\nf0=C:\\Fonts\\a.ttf\r\nm0=1\r\nf1=/usr/share/b.ttf\r\nm1=0\r\n",
          list({ "C:/Fonts/a.ttf", "/usr/share/b.ttf" }) },
        { "section name in lower case", "[fonts]\ncount=1\nf0=a.ttf\nm0=\n", list({ "a.ttf" }) },
        { "first [Fonts] counts", "[FONTS]\ncount=1\nf0=one.ttf\nm0=\n[Fonts]\ncount=1\nf0=two.ttf\nm0=\n", list({ "one.ttf" }) },
        { "upper-case F is another name", "[Fonts]\ncount=2\nf0=a.ttf\nm0=\nF1=no.ttf\nm1=\n", list({ "a.ttf" }) },
        { "upper-case M is another name", "[Fonts]\ncount=2\nf0=a.ttf\nm0=\nf1=no.ttf\nM1=\n", list({ "a.ttf" }) },
        // f1 has no m1: it is passed over, and its line is compared with index 2.
        { "missing metrics line", "[Fonts]\ncount=3\nf0=a.ttf\nm0=\nf1=b.ttf\nf2=c.ttf\nm2=\n", list({ "a.ttf", "c.ttf" }) },
        { "index out of step", "[Fonts]\ncount=2\nf1=a.ttf\nm1=\n", list({}) },
        { "index with a leading zero", "[Fonts]\ncount=1\nf00=a.ttf\nm00=\n", list({}) },
        { "count shorter than the list", "[Fonts]\ncount=1\nf0=a.ttf\nm0=\nf1=b.ttf\nm1=\n", list({ "a.ttf" }) },
        { "next section ends the list", "[Fonts]\ncount=5\nf0=a.ttf\nm0=\n[Other]\nf1=b.ttf\nm1=\n", list({ "a.ttf" }) },
        { "empty path skipped", "[Fonts]\ncount=3\nf0=\nm0=\nf1=b.ttf\nm1=\n", list({ "b.ttf" }) },
        { "value holds '='", "[Fonts]\ncount=1\nf0=x=y.ttf\nm0=\n", list({ "x=y.ttf" }) },
        { "blank path skipped", "[Fonts]\ncount=2\nf0= \nm0=\nf1=b.ttf\nm1=\n", list({ "b.ttf" }) },
        { "dots worked out", "[Fonts]\ncount=3\nf0=sub/../a.ttf\nm0=\nf1=..\\up\\.\\b.ttf\nm1=\nf2=C:\\F\\..\\..\\c.ttf\nm2=\n",
          list({ "a.ttf", "../up/b.ttf", "C:/c.ttf" }) },
        { "count not a number", "[Fonts]\ncount=two\nf0=a.ttf\nm0=\n", list({}) },
        { "negative count", "[Fonts]\ncount=-1\nf0=a.ttf\nm0=\n", list({}) },
        { "count of 10^9", "[Fonts]\ncount=1000000000\nf0=a.ttf\nm0=\nf1=b.ttf\nm1=\n", list({ "a.ttf", "b.ttf" }) },
        { "count past 64 bits", "[Fonts]\ncount=99999999999999999999999\nf0=a.ttf\nm0=\n", list({}) },
        { "last font without metrics line", "[Fonts]\ncount=1\nf0=a.ttf", list({}) },
        { "no count line", "[Fonts]", list({}) },
        { "no fonts section", "[Set]\nf0=a.ttf\nm0=\n", list({}) },
        { "empty file", "", list({}) },
    };
    // The case name is streamed into each failure so the failing row can be identified.
    for (const Case& c : cases) {
        const auto got = read(c.text);
        ASSERT_TRUE(got.has_value()) << c.name;
        EXPECT_EQ(*got, resolved(c.paths)) << c.name;
    }
}

TEST_F(LgsetFile, FormatTwoIsUtf8AndOlderSetsUseTheAnsiCodePage)
{
    // The system language is process-wide state, so the old id is saved here and restored after
    // the reads.
    const uint16_t language = system_language_id();
    set_system_language_id(0x0409); // code page 1252

    // "café" in UTF-8 and in code page 1252.
    const auto utf8 = read("[Set]\r\nformat_ver=2\r\n[Fonts]\r\ncount=2\r\nf0=C:\\Шрифты\\caf\xC3\xA9.ttf\r\nm0=\r\n"
                           "f1=D:\\\xE6\x97\xA5\xE6\x9C\xAC.otf\r\nm1=\r\n");
    // The bytes E9 and 80 are decoded through the code page, which gives the "é" and "€" checked
    // below.
    const auto ansi = read("[Set]\r\nname=Old\r\n[Fonts]\r\ncount=1\r\nf0=C:\\Fonts\\caf\xE9 \x80.ttf\r\nm0=\r\n");
    // Only "format_ver=2" on the second line means UTF-8.
    const auto not_second = read("[Set]\r\nname=x\r\nformat_ver=2\r\n[Fonts]\r\ncount=1\r\nf0=caf\xE9.ttf\r\nm0=\r\n");
    // Version 1 is read like a file with no version line: through the code page, not as UTF-8.
    const auto version_1 = read("[Set]\r\nformat_ver=1\r\n[Fonts]\r\ncount=1\r\nf0=caf\xE9.ttf\r\nm0=\r\n");
    // The language is restored before any ASSERT can end the test, so a failure cannot leave it
    // changed for later tests.
    set_system_language_id(language);

    ASSERT_TRUE(utf8 && ansi && not_second && version_1);
    EXPECT_EQ(*utf8, QStringList({ QStringLiteral("C:/Шрифты/café.ttf"), QStringLiteral("D:/日本.otf") }));
    EXPECT_EQ(*ansi, QStringList { QStringLiteral("C:/Fonts/café €.ttf") });
    EXPECT_EQ(*not_second, resolved({ QStringLiteral("café.ttf") }));
    EXPECT_EQ(*version_1, resolved({ QStringLiteral("café.ttf") }));
}

TEST_F(LgsetFile, UnreadableFileGivesNothing)
{
    // Both a missing file and a path that is a folder give no value, unlike an empty file, which
    // gives an empty list.
    EXPECT_FALSE(read_lgset_paths(dir.filePath(QStringLiteral("missing.lgset"))).has_value());
    EXPECT_FALSE(read_lgset_paths(dir.path()).has_value());
}
