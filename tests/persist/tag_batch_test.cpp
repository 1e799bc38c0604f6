/*
 * Tests how a TagBatchUpdate made for one tag number sets or clears that tag for fonts in the tag
 * files of folders, and how it reports what it could not store. The batch holds one folder's file
 * at a time and writes it only when a different folder is applied or finish is called. The tests
 * therefore look at the bytes on disk between calls. Section headers match font names regardless
 * of case, while only the lower-case "star=" key is taken as the tag line. After each change,
 * Load_TagsSwithes_of_File is used to confirm the switch reads back as it was set.
 */
#include "persist/tag_batch.h"
#include "persist/tag_file.h"
#include "tag_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using TagBatchTest = TagFolders;

// "0,0,...,0": a star value of a megabyte whose items all sort before any tag number.
const QByteArray kZeros = [] {
    // 1 << 19 repetitions of "0," with the last comma chopped leave 524288 zeros, 1048575 bytes in
    // all.
    QByteArray zeros = QByteArray("0,").repeated(1 << 19);
    zeros.chop(1);
    return zeros;
}();

// A nullopt in after means the tag file must not exist once the batch finishes. This is the case
// when clearing leaves it empty. When set is false, the tag is cleared.
struct BatchCase {
    const char* what;
    std::optional<QByteArray> before; // nullopt: no tag file
    const char* font;
    int tag;
    bool set;
    std::optional<QByteArray> after;
};

// Items are split on commas or spaces and written back comma-separated in text order. In "sorted
// as text", 10 lands between 1 and 2. "07" counts as 7, so it is not added twice. A quoted item is
// kept quoted only when it holds a space, and "a b" sorts among the others by its text inside the
// quotes.
const BatchCase kCases[] = {
    { "sorted as text", "[a.ttf]\r\nstar=1,2\r\n", "A.TTF", 10, true, "[a.ttf]\r\nstar=1,10,2\r\n" },
    { "new file", std::nullopt, "a.ttf", 4, true, "[a.ttf]\r\nstar=4\r\n" },
    { "new section at the end", "[b.ttf]\r\nstar=1\r\n", "a.ttf", 4, true, "[b.ttf]\r\nstar=1\r\n[a.ttf]\r\nstar=4\r\n" },
    { "a star line after the header", "[a.ttf]\r\nSTAR=1\r\nnote=x\r\n", "a.ttf", 4, true,
        "[a.ttf]\r\nstar=4\r\nSTAR=1\r\nnote=x\r\n" },
    { "only the first star line grows", "[a.ttf]\r\nnote=x\r\nstar=3\r\nstar=5\r\n", "a.ttf", 4, true,
        "[a.ttf]\r\nnote=x\r\nstar=3,4\r\nstar=5\r\n" },
    { "first header wins", "[a.ttf]\r\nnote=x\r\n[A.ttf]\r\nstar=3\r\n", "a.ttf", 4, true,
        "[a.ttf]\r\nstar=4\r\nnote=x\r\n[A.ttf]\r\nstar=3\r\n" },
    { "present already: only sorted", "[a.ttf]\r\nstar=3 10\r\n", "a.ttf", 3, true, "[a.ttf]\r\nstar=10,3\r\n" },
    { "present as another spelling of the number", "[a.ttf]\r\nstar=\"07\" 2\r\n", "a.ttf", 7, true, "[a.ttf]\r\nstar=07,2\r\n" },
    { "other items kept and sorted with the rest", "[a.ttf]\r\nstar=x,31,\"a b\",3\r\n", "a.ttf", 5, true,
        "[a.ttf]\r\nstar=3,31,5,\"a b\",x\r\n" },
    { "the whole value kept, beyond what is read", "[a.ttf]\r\nstar=" + QByteArray(800, 'z') + "\r\n",
        "a.ttf", 5, true, "[a.ttf]\r\nstar=5," + QByteArray(800, 'z') + "\r\n" },
    // A damaged line of a megabyte: sorted as text, the tag would land past what a reader looks
    // at (its first 777 characters), so it goes first.
    { "a tag that would sort past what is read goes first", "[a.ttf]\r\nstar=" + kZeros + "\r\n", "a.ttf", 5, true,
        "[a.ttf]\r\nstar=5," + kZeros + "\r\n" },
    { "present only past what is read: moved first", "[a.ttf]\r\nstar=" + kZeros + ",5\r\n", "a.ttf", 5, true,
        "[a.ttf]\r\nstar=5," + kZeros + "\r\n" },
    { "cleared past what is read", "[a.ttf]\r\nstar=" + kZeros + ",5\r\n", "a.ttf", 5, false,
        "[a.ttf]\r\nstar=" + kZeros + "\r\n" },

    { "cleared in every star line", "[a.ttf]\r\nstar=10,1\r\nnote=x\r\nstar=2 10\r\nstar=10\r\n[b.ttf]\r\nstar=10\r\n", "a.ttf", 10, false,
        "[a.ttf]\r\nstar=1\r\nnote=x\r\nstar=2\r\n[b.ttf]\r\nstar=10\r\n" },
    { "every spelling cleared", "[a.ttf]\r\nstar=\"10\",010,2,10\r\n", "a.ttf", 10, false, "[a.ttf]\r\nstar=2\r\n" },
    { "a star line without the tag untouched", "[a.ttf]\r\nstar= 3 ,x\r\n", "a.ttf", 10, false, "[a.ttf]\r\nstar= 3 ,x\r\n" },
    { "cleared: other lines of the section stay", "[a.ttf]\r\nnote=x\r\nstar=10\r\n", "a.ttf", 10, false, "[a.ttf]\r\nnote=x\r\n" },
    { "cleared: STAR= is another line", "[a.ttf]\r\nSTAR=10\r\nstar=10\r\n", "a.ttf", 10, false, "[a.ttf]\r\nSTAR=10\r\n" },
    { "cleared: an empty section goes", "[a.ttf]\r\nstar=10\r\n[b.ttf]\r\nstar=1\r\n", "a.ttf", 10, false, "[b.ttf]\r\nstar=1\r\n" },
    { "cleared: an empty file goes", "[a.ttf]\r\nstar=10\r\n", "a.ttf", 10, false, std::nullopt },
    { "cleared without a section", "[b.ttf]\r\nstar=10\r\n", "a.ttf", 10, false, "[b.ttf]\r\nstar=10\r\n" },
};

} // namespace

// Each case gets a fresh folder from folder(), so no tag file is carried over from the case
// before.
TEST_F(TagBatchTest, OneFontAtATime)
{
    for (const BatchCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const QString dir = folder();
        if (c.before)
            put_tag_file(dir, *c.before);
        TagBatchUpdate batch(c.tag);
        batch.apply(dir, QString::fromUtf8(c.font), c.set);
        EXPECT_TRUE(batch.finish());
        EXPECT_EQ(tag_file(dir), c.after);
        EXPECT_EQ(Load_TagsSwithes_of_File(dir, QString::fromUtf8(c.font))[c.tag], c.set);
    }
}

// The batch inserts 10 by text order, giving "1,10,2". Save_TagsSwithes_of_File writes b in number
// order, giving "1,2,10". The last check shows both spellings read back as the same switches.
TEST_F(TagBatchTest, SortsAsTextWhereTheWholeSetWriterSortsByNumber)
{
    const QString dir = folder();
    put_tag_file(dir, "[a.ttf]\r\nstar=1,2\r\n[b.ttf]\r\nstar=1,2\r\n");
    TagBatchUpdate batch(10);
    batch.apply(dir, QStringLiteral("a.ttf"), true);
    ASSERT_TRUE(batch.finish());
    TTagsSwithes b = Load_TagsSwithes_of_File(dir, QStringLiteral("b.ttf"));
    b[10] = true;
    ASSERT_TRUE(Save_TagsSwithes_of_File(dir, QStringLiteral("b.ttf"), b));
    EXPECT_EQ(tag_file(dir), QByteArray("[a.ttf]\r\nstar=1,10,2\r\n[b.ttf]\r\nstar=1,2,10\r\n"));
    EXPECT_EQ(Load_TagsSwithes_of_File(dir, QStringLiteral("a.ttf")), b);
}

// While a stays held, its file is unchanged on disk. Moving to b writes a, which drops y.ttf's
// only tag and so its section. Returning to a writes b and reads a's written file back before
// adding new.ttf.
TEST_F(TagBatchTest, HoldsOneFolderAtATime)
{
    const QString a = folder(), b = folder();
    put_tag_file(a, "[x.ttf]\r\nstar=1,2\r\n[y.ttf]\r\nstar=10\r\n");
    TagBatchUpdate batch(10);
    batch.apply(a, QStringLiteral("x.ttf"), true);
    batch.apply(a, QStringLiteral("y.ttf"), false);
    EXPECT_EQ(tag_file(a), QByteArray("[x.ttf]\r\nstar=1,2\r\n[y.ttf]\r\nstar=10\r\n")); // still held
    batch.apply(b, QStringLiteral("z.ttf"), true);
    EXPECT_EQ(tag_file(a), QByteArray("[x.ttf]\r\nstar=1,10,2\r\n")); // written on leaving A
    EXPECT_EQ(tag_file(b), std::nullopt);
    batch.apply(a, QStringLiteral("new.ttf"), true); // A again: read back, B written
    EXPECT_EQ(tag_file(b), QByteArray("[z.ttf]\r\nstar=10\r\n"));
    ASSERT_TRUE(batch.finish());
    EXPECT_EQ(tag_file(a), QByteArray("[x.ttf]\r\nstar=1,10,2\r\n[new.ttf]\r\nstar=10\r\n"));
    EXPECT_EQ(tag_file(b), QByteArray("[z.ttf]\r\nstar=10\r\n"));
}

// The batch reports unstored fonts by the order they were applied. Fonts 0 and 1 fail because
// unkept's file is reported Unreadable and is left byte for byte. Font 2 fails because the missing
// folder is not created. Font 4 fails because a name holding a newline is not stored. Font 3
// reaches good's file, while other folders fail.
TEST_F(TagBatchTest, FailuresAreReportedAndOtherFoldersStillWritten)
{
    const QString unkept = folder(), good = folder();
    const QString missing = tmp.filePath(QStringLiteral("missing"));
    const QByteArray two_marks = "\xEF\xBB\xBF\xEF\xBB\xBF[a.ttf]\r\nstar=1\r\n"; // cannot be written back as it is
    put_tag_file(unkept, two_marks);

    TagBatchUpdate batch(3);
    batch.apply(unkept, QStringLiteral("a.ttf"), true);
    batch.apply(unkept, QStringLiteral("b.ttf"), true);
    batch.apply(missing, QStringLiteral("a.ttf"), true);
    batch.apply(good, QStringLiteral("a.ttf"), true);
    batch.apply(good, QStringLiteral("bad\nname.ttf"), true);
    EXPECT_FALSE(batch.finish());
    // Which fonts did not reach a file, by the order they were applied, and where.
    EXPECT_EQ(batch.unstored(), (std::vector<qsizetype> { 0, 1, 2, 4 }));
    ASSERT_EQ(batch.unwritten_folders().size(), 2);
    EXPECT_EQ(batch.unwritten_folders()[0].folder, unkept);
    EXPECT_EQ(batch.unwritten_folders()[0].outcome.result, TagFileWrite::Unreadable);
    EXPECT_EQ(batch.unwritten_folders()[1].folder, missing);
    EXPECT_EQ(batch.unwritten_folders()[1].outcome.message(QStringLiteral("M")),
        QStringLiteral("cannot write the tag file of M: No such file or directory"));
    EXPECT_EQ(tag_file(unkept), two_marks);
    EXPECT_EQ(tag_file(good), QByteArray("[a.ttf]\r\nstar=3\r\n"));
    EXPECT_FALSE(QFileInfo::exists(missing));

    // Tags 0 and 31 are refused outright: finish fails, the font is unstored and no file is made.
    for (const int tag : { 0, 31 }) {
        const QString dir = folder();
        TagBatchUpdate out_of_range(tag);
        out_of_range.apply(dir, QStringLiteral("a.ttf"), true);
        EXPECT_FALSE(out_of_range.finish()) << tag;
        EXPECT_EQ(out_of_range.unstored(), std::vector<qsizetype> { 0 }) << tag;
        EXPECT_EQ(tag_file(dir), std::nullopt) << tag;
    }
}
