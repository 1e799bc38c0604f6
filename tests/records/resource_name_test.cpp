/*
 * Checks Get_Font_Resource_Name and font_resource_files as a pair. A path ending in ".pfm", in any
 * case, becomes "metrics|outlines", where the outlines path keeps the stem and ends in lowercase
 * ".pfb". Every other path passes through unchanged. Splitting gives back the two files only for a
 * name it could have built itself.
 */
#include "records/resource_name.h"

#include "platform/type1_pair.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ResourceName, Type1MetricsFilesPairWithTheirOutlines)
{
    struct Case {
        const char* path;
        const char* resource;
    };
    // Only the final extension counts, so "a.pfm.ttf", a file inside a ".pfm" folder and ".pfmx"
    // stay single paths.
    const Case cases[] = {
        { "/f/a.ttf", "/f/a.ttf" },
        { "/f/a.otf", "/f/a.otf" },
        { "/f/a.pfm", "/f/a.pfm|/f/a.pfb" },
        { "/F/SAMPLE-REGULAR.PFM", "/F/SAMPLE-REGULAR.PFM|/F/SAMPLE-REGULAR.pfb" },
        { "/f/a.Pfm", "/f/a.Pfm|/f/a.pfb" },
        { "/f/a.pfm.ttf", "/f/a.pfm.ttf" },
        { "/f/x.pfm/a.otf", "/f/x.pfm/a.otf" },
        { "/f/notes.pfmx", "/f/notes.pfmx" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get_Font_Resource_Name(QString::fromLatin1(c.path)), QString::fromLatin1(c.resource)) << c.path;
}

// The files are found again from the name, whatever "|" the paths hold themselves.
TEST(ResourceName, SplitsOnlyThePairsItBuilds)
{
    struct Case {
        const char* path;
        const char* outlines;
        const char* metrics;
    };
    // When the name is no built pair, outlines gets the whole name and metrics stays empty: "|"
    // alone, the empty string, and two paths whose stems differ.
    const Case cases[] = {
        { "/f/a.ttf", "/f/a.ttf", "" },
        { "/f/a.pfm", "/f/a.pfb", "/f/a.pfm" },
        { "/F/A.PFM", "/F/A.pfb", "/F/A.PFM" },
        { "/f/pipe|bar.ttf", "/f/pipe|bar.ttf", "" },
        { "/f/a|b.pfm", "/f/a|b.pfb", "/f/a|b.pfm" },
        { "/f/x|y/a.pfm", "/f/x|y/a.pfb", "/f/x|y/a.pfm" },
        { "/f/a.pfm|/f/a.pfb.ttf", "/f/a.pfm|/f/a.pfb.ttf", "" },
        { "/f/a.pfm|/f/b.pfb", "/f/a.pfm|/f/b.pfb", "" }, // the stems differ: not one we built
        { "|", "|", "" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        const FontResourceFiles files = font_resource_files(Get_Font_Resource_Name(QString::fromLatin1(c.path)));
        EXPECT_EQ(files.outlines, QString::fromLatin1(c.outlines)) << c.path;
        EXPECT_EQ(files.metrics, QString::fromLatin1(c.metrics)) << c.path;
    }

    // A file whose own name reads like a pair is that file.
    QTemporaryDir dir;
    const QString odd = dir.filePath(QStringLiteral("a.pfm|")) + dir.filePath(QStringLiteral("a.pfb"));
    // QFileInfo(odd).path() is the temporary folder plus "a.pfm|" plus the folder again, a
    // directory that must exist before the file can be created in it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(odd).path()));
    QFile f(odd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The stems match here, so this name is split like a built pair unless the file on disk is
    // taken as it stands.
    EXPECT_EQ(font_resource_files(odd).outlines, odd);
    EXPECT_TRUE(font_resource_files(odd).metrics.isEmpty());
}
