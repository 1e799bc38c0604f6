/*
 * Checks the tag file reader and writer against tables of file contents. Each read case goes
 * through Load_TagsSwithes_of_File and through a TagFileCache, with and without a trailing slash
 * on the folder. Each write case compares the file's exact bytes afterwards. A save that must fail
 * has to leave the old file, folder, FIFO or socket as it was. Every case gets a fresh folder from
 * the TagFolders fixture, tag sets are compared as comma-separated number strings, and one test
 * puts a time limit on reading a large file.
 */
#include "persist/tag_file.h"
#include "non_regular_files.h"
#include "tag_folders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <unistd.h>

namespace {

// Tags as "2,4", so a table can say what it expects and a failure shows what came out.
std::string numbers(const TTagsSwithes& tags)
{
    std::string s;
    // Walks every index from First to Last inclusive, so the string is always in ascending order
    // whatever order the tags were set in: tags 17, 1 and 4 give "1,4,17", and an empty set gives
    // "".
    for (int t = TTagsSwithes::First; t <= TTagsSwithes::Last; ++t) {
        if (!tags[t])
            continue;
        // Appended piece by piece: a literal put before std::to_string(t) makes GCC 12 warn
        // (-Wrestrict) inside std::string at -O3.
        if (!s.empty())
            s += ',';
        s += std::to_string(t);
    }
    return s;
}

// The inverse of numbers for the tables' lists. Empty parts are skipped, so "" gives a set with no
// tags.
TTagsSwithes tags_of(const char* list)
{
    TTagsSwithes tags;
    for (const QString& n : QString::fromLatin1(list).split(u',', Qt::SkipEmptyParts))
        tags[n.toInt()] = true;
    return tags;
}

using TagFileTest = TagFolders;

// `count` sections of the same font with tags 1, 2, 3, ... and others in between.
QByteArray many_sections(const char* font, int count)
{
    // Section i gets star=i % 30 + 1, which keeps every value within 1..30. With 60 sections, the
    // first "dup.ttf" section has 1 and the next ones have 2, 3 and so on, so a reader that took
    // any header but the first would show a different number until i = 30. Differently named
    // sections sit between them.
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "[" + QByteArray(font) + "]\r\nstar=" + QByteArray::number(i % 30 + 1) + "\r\n[other" + QByteArray::number(i)
            + ".ttf]\r\nstar=1\r\n";
    return text;
}

struct ReadCase {
    const char* what;
    // Because empty content means no file is written, these cases cannot cover an existing but
    // empty tag file.
    QByteArray content; // empty: no tag file
    const char* font;
    const char* expected;
};

// The filler cases fix the cut-off, counted from just after "star=". The 777th character is read
// and the 778th is not, so "12" starting at character 777 is read as 1. In the case with 770
// two-byte characters, the 9 is character 772 even though it lies well past byte 777, so it is
// still read.
const ReadCase kReadCases[] = {
    { "header matched without regard to case", "[sample-regular.TTF]\r\nstar=3\r\n", "Sample-Regular.ttf", "3" },
    { "STAR= is not a star line", "[a.ttf]\r\nSTAR=1\r\n", "a.ttf", "" },
    { "a star line after STAR=", "[a.ttf]\r\nSTAR=1\r\nstar=5\r\n", "a.ttf", "5" },
    { "items outside 1..30 ignored", "[a.ttf]\r\nstar=2,x,31,0,4\r\n", "a.ttf", "2,4" },
    { "only digits make a number", "[a.ttf]\r\nstar=07,+8,-9,1e1,3.0,30\r\n", "a.ttf", "7,30" },
    { "quoted items and spaces", "[a.ttf]\r\nstar=\"3\" 5,,\"x\",6  \"7,8\" 9\r\n", "a.ttf", "3,5,6,9" },
    { "an unclosed quote runs to the end", "[a.ttf]\r\nstar=1 \"12\r\n", "a.ttf", "1,12" },
    { "777th character read", "[a.ttf]\r\nstar=" + QByteArray(776, ',') + "9\r\n", "a.ttf", "9" },
    { "778th character not read", "[a.ttf]\r\nstar=1" + QByteArray(776, ' ') + "9\r\n", "a.ttf", "1" },
    { "a number cut at the 777th character", "[a.ttf]\r\nstar=" + QByteArray(776, ' ') + "12\r\n", "a.ttf", "1" },
    { "characters, not bytes, are counted", "[a.ttf]\r\nstar=" + QByteArray(770, ' ').replace(" ", "\xC3\xA9") + ",9\r\n", "a.ttf", "9" },
    { "only the first star line", "[a.ttf]\r\nnote=1\r\nstar=1\r\nstar=2\r\n", "a.ttf", "1" },
    { "first header wins, even without a star line", "[a.ttf]\r\nnote=1\r\n[A.TTF]\r\nstar=2\r\n", "a.ttf", "" },
    { "first header wins", "[b.ttf]\r\nstar=1\r\n[B.ttf]\r\nstar=2\r\n", "b.ttf", "1" },
    { "any line starting with [ ends the body", "[a.ttf]\r\n[comment\r\nstar=2\r\n", "a.ttf", "" },
    { "the whole line is the header", "[a.ttf] \r\nstar=2\r\n [a.ttf]\r\nstar=3\r\n[a.ttf\r\nstar=4\r\n", "a.ttf", "" },
    { "another font's section", "[a.ttf]\r\nstar=2\r\n", "b.ttf", "" },
    { "no tag file", "", "a.ttf", "" },
    { "BOM, CR and LF line ends", "\xEF\xBB\xBF[a.ttf]\rnote=1\nstar=2\r\n", "a.ttf", "2" },
    { "no line break at the end", "[a.ttf]\r\nstar=8", "a.ttf", "8" },
    { "BOM only skipped at the start", "\xEF\xBB\xBF\xEF\xBB\xBF[a.ttf]\r\nstar=2\r\n", "a.ttf", "" },
    { "a name that is not UTF-8", "[\xE9t\xE9.ttf]\r\nstar=7\r\n", "\xE9T\xE9.TTF", "7" },
    { "bad UTF-8 elsewhere", "[\xFF.ttf]\r\nstar=1\r\n[a.ttf]\r\nstar=6,\xFF\r\n", "a.ttf", "6" },
    { "non-ASCII case", "[\xC3\x84RGER.ttf]\r\nstar=4\r\n", "\xC3\xA4rger.TTF", "4" },
    { "case pairs beyond the BMP", "[\xF0\x90\x90\x80.ttf]\r\nstar=5\r\n", "\xF0\x90\x90\xA8.ttf", "5" },
    { "no folding of one letter into two", "[strasse.ttf]\r\nstar=5\r\n", "STRA\xC3\x9F" "E.ttf", "" },
    { "folding, not lower case", "[\xCF\x82\xC5\xBF.ttf]\r\nstar=5\r\n", "\xCE\xA3S.ttf", "5" },
    { "first of many equal headers wins", many_sections("dup.ttf", 60), "DUP.ttf", "1" },
};

} // namespace

TEST_F(TagFileTest, ReadingAndTheCacheAgreeOnEveryCase)
{
    // One cache is shared across all cases, but each case uses its own fresh folder, so the cache
    // never answers from an earlier case's file.
    TagFileCache cache;
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.what);
        const QString dir = folder();
        // An empty content field means no tag file at all.
        if (!c.content.isEmpty())
            put_tag_file(dir, c.content);
        // Font names are given as bytes, some of them not UTF-8, so they are turned into a QString
        // the same way file names are.
        const QString font = from_name_bytes(c.font);
        EXPECT_EQ(numbers(Load_TagsSwithes_of_File(dir, font)), c.expected);
        // The folder with a trailing slash must give the same tags as the folder without one, both
        // when read directly and through the cache.
        EXPECT_EQ(numbers(Load_TagsSwithes_of_File(dir + u'/', font)), c.expected);
        EXPECT_EQ(numbers(cache.tags_of(dir + u'/', font)), c.expected);
        EXPECT_EQ(numbers(cache.tags_of(dir, font)), c.expected);
    }
}

TEST_F(TagFileTest, CacheReadsEachFolderOnce)
{
    const QString a = folder(), b = folder();
    put_tag_file(a, "[x.ttf]\r\nstar=1\r\n");
    put_tag_file(b, "[x.ttf]\r\nstar=2\r\n");
    TagFileCache cache;
    EXPECT_EQ(numbers(cache.tags_of(a, QStringLiteral("x.ttf"))), "1");
    // This rewrites a's file after the cache has already read it.
    put_tag_file(a, "[x.ttf]\r\nstar=3\r\n[y.ttf]\r\nstar=4\r\n");
    // The cache keeps what it read first: x stays 1, and y, which is in the new file only, stays
    // empty.
    EXPECT_EQ(numbers(cache.tags_of(a, QStringLiteral("x.ttf"))), "1");
    EXPECT_EQ(numbers(cache.tags_of(a, QStringLiteral("y.ttf"))), "");
    // Folder b has not been read yet, so its own file is read now.
    EXPECT_EQ(numbers(cache.tags_of(b, QStringLiteral("x.ttf"))), "2");
    // A new cache reads the rewritten file and sees y's tag.
    EXPECT_EQ(numbers(TagFileCache().tags_of(a, QStringLiteral("y.ttf"))), "4");
}

TEST_F(TagFileTest, WholeSetWriterChangesOnlyStarLines)
{
    struct Case {
        const char* what;
        const char* before; // nullptr: no tag file
        const char* font;
        const char* tags;
        const char* after; // nullptr: no tag file
        const char* folder = ""; // the start of the folder's name, as bytes
    };
    // The cases show that a save keeps every other line and updates only the first star line of
    // the first matching header. It sorts the tags, writes CR LF line ends without a BOM, adds a
    // missing section at the end, and drops a section or a file that clearing leaves empty.
    const Case cases[] = {
        { "new file", nullptr, "a.ttf", "17,1,4", "[a.ttf]\r\nstar=1,4,17\r\n" },
        { "STAR= stays, a star line goes after the header", "[a.ttf]\r\nSTAR=1\r\n", "A.TTF", "1,2,10",
            "[a.ttf]\r\nstar=1,2,10\r\nSTAR=1\r\n" },
        { "first star line replaced", "[a.ttf]\r\nx=1\r\nstar=3,junk\r\nstar=4\r\n[b.ttf]\r\nstar=9\r\n", "a.ttf", "5",
            "[a.ttf]\r\nx=1\r\nstar=5\r\nstar=4\r\n[b.ttf]\r\nstar=9\r\n" },
        { "new section at the end; CR LF and no BOM", "\xEF\xBB\xBF; note\n[b.ttf]\rstar=9", "a.ttf", "30",
            "; note\r\n[b.ttf]\r\nstar=9\r\n[a.ttf]\r\nstar=30\r\n" },
        { "first header wins", "[a.ttf]\r\nnote\r\n[A.TTF]\r\nstar=2\r\n", "a.ttf", "3",
            "[a.ttf]\r\nstar=3\r\nnote\r\n[A.TTF]\r\nstar=2\r\n" },
        { "cleared: other lines of the section stay", "[a.ttf]\r\nstar=3\r\nnote=keep\r\nstar=4\r\n[b.ttf]\r\nstar=1\r\n", "a.ttf", "",
            "[a.ttf]\r\nnote=keep\r\n[b.ttf]\r\nstar=1\r\n" },
        { "cleared: an empty section goes", "[b.ttf]\r\nstar=1\r\n[a.ttf]\r\nstar=3\r\n[c.ttf]\r\n", "a.ttf", "",
            "[b.ttf]\r\nstar=1\r\n[c.ttf]\r\n" },
        { "cleared: an empty file goes", "[a.ttf]\r\nstar=3\r\n", "a.ttf", "", nullptr },
        { "cleared without a section", "[b.ttf]\r\nstar=1\r\n", "a.ttf", "", "[b.ttf]\r\nstar=1\r\n" },
        { "cleared without a file", nullptr, "a.ttf", "", nullptr },
        { "lines that are not UTF-8 keep their bytes", "[\xE9t\xE9.ttf]\r\nstar=1\r\n", "a.ttf", "2",
            "[\xE9t\xE9.ttf]\r\nstar=1\r\n[a.ttf]\r\nstar=2\r\n" },
        { "a name that is not UTF-8", "[\xE9t\xE9.ttf]\r\nstar=1\r\n", "\xE9T\xE9.TTF", "2", "[\xE9t\xE9.ttf]\r\nstar=2\r\n" },
        { "in a folder whose name is not UTF-8", nullptr, "\xE9t\xE9.ttf", "3", "[\xE9t\xE9.ttf]\r\nstar=3\r\n", "d\xE9j\xE0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty prefix gives an ordinary numbered folder. The last case's prefix is bytes that
        // are not UTF-8.
        const QString dir = folder(c.folder);
        if (c.before)
            put_tag_file(dir, c.before);
        const QString font = from_name_bytes(c.font);
        EXPECT_TRUE(Save_TagsSwithes_of_File(dir, font, tags_of(c.tags)));
        // When after is nullptr, the tag file must not exist after the save.
        EXPECT_EQ(tag_file(dir), c.after ? std::optional<QByteArray>(c.after) : std::nullopt);
        // Reading the file back must give exactly the set that was saved, including the empty set.
        EXPECT_EQ(numbers(Load_TagsSwithes_of_File(dir, font)), numbers(tags_of(c.tags)));
    }
}

TEST_F(TagFileTest, WholeSetWriterLeavesFilesItCannotKeepIntact)
{
    struct Case {
        const char* what;
        QByteArray before;
        const char* font;
    };
    // In each of these cases, writing the section would change how the file reads, so the save
    // reports false and the bytes stay as they were.
    const Case cases[] = {
        { "a name with a line break would make two lines", "[a.ttf]\r\nstar=1\r\n", "x.ttf]\r\nstar=5\r\n[y" },
        { "an empty name", "[a.ttf]\r\nstar=1\r\n", "" },
        { "a second BOM would become the first", "\xEF\xBB\xBF\xEF\xBB\xBF[a.ttf]\r\nstar=1\r\n", "a.ttf" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = folder();
        put_tag_file(dir, c.before);
        EXPECT_FALSE(Save_TagsSwithes_of_File(dir, QString::fromUtf8(c.font), tags_of("2")));
        EXPECT_EQ(tag_file(dir), c.before);
    }

    const QString dir = folder();
    QDir(dir).mkdir(kTagFileName); // a folder where the file should be
    EXPECT_FALSE(Save_TagsSwithes_of_File(dir, QStringLiteral("a.ttf"), tags_of("2")));
    // The folder is still there, not replaced by a file.
    EXPECT_TRUE(QFileInfo(dir + u'/' + kTagFileName).isDir());

    // A FIFO or a socket of that name stays what it is: the save fails instead of replacing it.
    for (NonRegular kind : { NonRegular::Fifo, NonRegular::Socket }) {
        const QString taken = folder();
        ASSERT_TRUE(make_non_regular(kind, taken + u'/' + kTagFileName)) << non_regular_name(kind);
        EXPECT_FALSE(Save_TagsSwithes_of_File(taken, QStringLiteral("a.ttf"), tags_of("2"))) << non_regular_name(kind);
        const QStringList lines { QStringLiteral("[a.ttf]"), QStringLiteral("star=2") };
        // Save_LNInfo refuses the same FIFO or socket that the whole-set writer refused.
        EXPECT_FALSE(Save_LNInfo(&lines, taken)) << non_regular_name(kind);
        EXPECT_TRUE(is_non_regular(kind, taken + u'/' + kTagFileName)) << non_regular_name(kind);
    }
}

TEST_F(TagFileTest, FailedWriteIsReportedAndKeepsTheOldFile)
{
    // The folder named here is never created, so there is nowhere to write.
    EXPECT_FALSE(Save_TagsSwithes_of_File(tmp.filePath(QStringLiteral("missing")), QStringLiteral("a.ttf"), tags_of("1")));

    // Permission bits do not stop root, so the read-only folder below would not make the saves
    // fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    const QString dir = folder();
    put_tag_file(dir, "[a.ttf]\r\nstar=1\r\n");
    // Without write permission on the folder, neither a changed file nor a new one can be put in
    // place. That makes both the save that changes an existing section and the one that adds a new
    // section fail.
    ASSERT_TRUE(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_FALSE(Save_TagsSwithes_of_File(dir, QStringLiteral("a.ttf"), tags_of("2")));
    EXPECT_FALSE(Save_TagsSwithes_of_File(dir, QStringLiteral("b.ttf"), tags_of("2")));
    // Write permission is given back before the checks, so the temporary folder can also be
    // removed afterwards.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(tag_file(dir), QByteArray("[a.ttf]\r\nstar=1\r\n"));
    // Only the tag file is in the folder, so the failed saves left no other file there.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList { kTagFileName });
}

TEST_F(TagFileTest, SaveLNInfoWritesOrDeletes)
{
    const QString dir = folder();
    put_tag_file(dir, "[a.ttf]\r\nstar=1\r\n");
    // A null list writes nothing, leaves the file as it is, and still reports success.
    EXPECT_TRUE(Save_LNInfo(nullptr, dir));
    EXPECT_EQ(tag_file(dir), QByteArray("[a.ttf]\r\nstar=1\r\n"));

    const QStringList lines { QStringLiteral("[\u00e9.ttf]"), QStringLiteral("star=2") };
    // The lines are written as UTF-8 with CR LF line ends, and a folder given with a trailing
    // slash is accepted.
    EXPECT_TRUE(Save_LNInfo(&lines, dir + u'/'));
    EXPECT_EQ(tag_file(dir), QByteArray("[\xC3\xA9.ttf]\r\nstar=2\r\n"));

    const QStringList none;
    // An empty list deletes the tag file.
    EXPECT_TRUE(Save_LNInfo(&none, dir));
    EXPECT_EQ(tag_file(dir), std::nullopt);
    EXPECT_TRUE(Save_LNInfo(&none, dir)); // already gone

    // A tag file that cannot be deleted (here a non-empty folder of that name) keeps the
    // cleared tags on disk: that is reported, not passed over.
    const QString blocked = folder();
    ASSERT_TRUE(QDir(blocked).mkpath(kTagFileName + QStringLiteral("/inside")));
    EXPECT_FALSE(Save_LNInfo(&none, blocked));
}

TEST_F(TagFileTest, LargeFileReadsInOnePass)
{
    // 10,000 sections with long names and 1,000-character lines: anything quadratic in the
    // number of sections or lines takes minutes here.
    const QByteArray filler(1000, 'n');
    const QByteArray long_name(900, 'x');
    QByteArray big;
    for (int i = 0; i < 10000; ++i)
        big += "[f" + QByteArray::number(i) + long_name + ".ttf]\r\nnote=" + filler + "\r\nstar="
            + QByteArray::number(i % 30 + 1) + "\r\n";
    const QString dir = folder();
    put_tag_file(dir, big);
    // The last section's name in different case: 9999 % 30 + 1 = 10, so the read has to fold case
    // and go through all 10,000 sections to find it.
    const QString last = QStringLiteral("F9999") + QString(900, u'X') + QStringLiteral(".TTF");

    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(numbers(Load_TagsSwithes_of_File(dir, last)), "10");
    TagFileCache cache;
    EXPECT_EQ(numbers(cache.tags_of(dir, last)), "10");
    // The first section gives 0 % 30 + 1 = 1.
    EXPECT_EQ(numbers(cache.tags_of(dir, QStringLiteral("f0") + QString(900, u'x') + QStringLiteral(".ttf"))), "1");
    // Three seconds covers both the direct read and the cache's reading of the whole file.
    EXPECT_LT(timer.elapsed(), 3000);
}
