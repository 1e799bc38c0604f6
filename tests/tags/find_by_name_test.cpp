// Finding fonts by face name and tags, without a window: which candidates are collected from
// which folders, which of them match (texts OR-ed, tags OR-ed, texts AND tags), what is loaded
// into the catalogue and what a stop request leaves there.

#include "tags/find_by_name.h"

#include "byte_named_files.h"
#include "catalogue/catalogue.h"
#include "core_app.h"
#include "non_regular_files.h"
#include "persist/tag_file.h"
#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

TTagsSwithes tag_set(std::initializer_list<int> tags)
{
    TTagsSwithes t;
    for (int k : tags)
        t[k] = true;
    return t;
}

// Stops the search the way a click on the window's button does, at a chosen point.
class StopRequest : public FindByName::Listener {
public:
    explicit StopRequest(FindByName& f) : f_(f) {}
    qsizetype after_matches = -1;   // stop once this many matched
    qsizetype after_candidate = -1; // stop after this candidate was tested
    bool while_collecting = false;
    qsizetype tested_count = 0;

    void collected(qsizetype) override
    {
        if (while_collecting)
            f_.F_DoBreak = true;
    }
    void matched(qsizetype n) override
    {
        if (n == after_matches)
            f_.F_DoBreak = true;
    }
    void tested(qsizetype i) override
    {
        ++tested_count;
        if (i == after_candidate)
            f_.F_DoBreak = true;
    }

private:
    FindByName& f_;
};

// A folder "fonts" with copies of fixture fonts (their face names are "LN Shapes", "LN Plain",
// ...), a file that is no font, a subfolder, and tags written by the tag file writer.
class FindByNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensure_app();
        ASSERT_TRUE(tmp.isValid());
        top = tmp.filePath(QStringLiteral("fonts"));
        sub = top + QStringLiteral("/sub");
        other = tmp.filePath(QStringLiteral("other"));
        ASSERT_TRUE(QDir().mkpath(sub));
        ASSERT_TRUE(QDir().mkpath(other));
        for (const char* f : { "shapes.ttf", "plain.ttf", "styles.ttf", "cff.otf", "random.ttf" })
            copy(f, top);
        copy("dsig.ttf", sub);
        copy("names_en_de.ttf", other);
        ASSERT_TRUE(QFile::copy(fixture("plain.ttf"), top + QStringLiteral("/plain.ttc"))); // not a font file pattern
        tag(top, "shapes.ttf", { 2 });
        tag(top, "plain.ttf", { 4 });
        tag(top, "styles.ttf", { 2, 3 });
        tag(top, "cff.otf", { 3 });
        tag(top, "random.ttf", { 2 }); // not a font: found only by its tag
        tag(sub, "dsig.ttf", { 3 });
    }

    static void copy(const char* font, const QString& dir)
    {
        ASSERT_TRUE(QFile::copy(fixture(font), dir + u'/' + QLatin1String(font))) << font;
    }
    static void tag(const QString& dir, const char* font, std::initializer_list<int> tags)
    {
        ASSERT_TRUE(Save_TagsSwithes_of_File(dir, QLatin1String(font), tag_set(tags)));
    }

    // The displayed fonts as paths below the temporary folder, in display order.
    QStringList shown() const
    {
        QStringList out;
        for (PFontRec fr : c.Matrix)
            out << QDir(tmp.path()).relativeFilePath(fr->Dir + u'/' + fr->FName);
        return out;
    }

    void search(FindByName& f, const QString& texts, std::initializer_list<int> tags, const QStringList& folders)
    {
        StopRequest none(f);
        f.set_texts(texts);
        f.set_chosen_tags(tag_set(tags));
        f.run(folders, none);
    }

    QTemporaryDir tmp;
    QString top, sub, other;
    Catalogue c;
};

TEST(FindByNameTexts, EveryNonEmptyLineLowerCased)
{
    EXPECT_EQ(FindByName::search_texts(QString()), QStringList());
    EXPECT_EQ(FindByName::search_texts(QStringLiteral("\n\r\n\r")), QStringList());
    EXPECT_EQ(FindByName::search_texts(QStringLiteral("Sans\r\nMONO\rÄrial\n \n\nx")),
        (QStringList { "sans", "mono", "ärial", " ", "x" }));
}

TEST_F(FindByNameTest, FaceNamesAreMatchedByTextsAndTags)
{
    struct Case {
        const char* what;
        const char* texts;
        std::initializer_list<int> tags;
        QStringList expected;
    };
    const Case cases[] = {
        { "two texts, no tag: either, any case", "SHAPES\nplain", {}, { "fonts/plain.ttf", "fonts/shapes.ttf" } },
        { "a text in two names is found once per font", "ln s\nln", {},
            { "fonts/plain.ttf", "fonts/shapes.ttf", "fonts/styles.ttf", "fonts/sub/dsig.ttf", "fonts/cff.otf" } },
        { "no text, tags 2 and 4: either tag, a broken font too", "", { 2, 4 },
            { "fonts/plain.ttf", "fonts/random.ttf", "fonts/shapes.ttf", "fonts/styles.ttf" } },
        { "a text and tag 3: both", "ln s", { 3 }, { "fonts/styles.ttf" } },
        { "the file name is not the face name", "random\nsub", {}, {} },
        { "a font with a tag but not the text", "dsig", { 2 }, {} },
        { "in a subfolder", "Dsig", {}, { "fonts/sub/dsig.ttf" } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FindByName f(c);
        search(f, QString::fromUtf8(k.texts), k.tags, { top });
        EXPECT_FALSE(f.stopped());
        EXPECT_EQ(shown(), k.expected);
    }
}

TEST_F(FindByNameTest, FoldersInTheirOrderNotExistingOnesSkippedSubfoldersOnRequest)
{
    struct Case {
        const char* what;
        QStringList folders;
        bool subfolders;
        QStringList expected;
    };
    const Case cases[] = {
        { "folders in the given order", { other, top }, true, { "other/names_en_de.ttf", "fonts/plain.ttf", "fonts/sub/dsig.ttf" } },
        { "without subfolders", { top, other }, false, { "fonts/plain.ttf", "other/names_en_de.ttf" } },
        { "a missing folder and a file are skipped",
            { tmp.filePath(QStringLiteral("gone")), top + QStringLiteral("/plain.ttf"), QString(), other }, true,
            { "other/names_en_de.ttf" } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FindByName f(c);
        f.subfolders = k.subfolders;
        search(f, QStringLiteral("plain\ndsig\nnames"), {}, k.folders);
        EXPECT_EQ(shown(), k.expected);
    }
}

// With no folder selected nothing is collected, and the empty result is loaded all the same:
// the list is emptied when "Clear list before start" is checked, kept otherwise.
TEST_F(FindByNameTest, NoFolderLoadsTheEmptyResult)
{
    for (const bool clear : { true, false }) {
        SCOPED_TRACE(clear);
        c.Fill_List_From_Folder(other, true, false, false);
        FindByName f(c);
        f.clear_list = clear;
        search(f, QStringLiteral("ln"), {}, {});
        EXPECT_EQ(f.candidate_count(), 0);
        EXPECT_EQ(shown(), clear ? QStringList() : QStringList { "other/names_en_de.ttf" });
    }
}

TEST_F(FindByNameTest, WithoutClearingTheMatchesAreAppended)
{
    c.Fill_List_From_Folder(other, true, false, false);
    FindByName f(c);
    f.clear_list = false;
    search(f, QStringLiteral("shapes"), {}, { top });
    EXPECT_EQ(shown(), (QStringList { "other/names_en_de.ttf", "fonts/shapes.ttf" }));
}

// Font files do not join a list of installed fonts by name: they replace it.
TEST_F(FindByNameTest, InstalledFontsListIsReplacedEvenWithoutClearing)
{
    c.Fill_List_From_SysFonts();
    ASSERT_TRUE(c.F_is_System_Fonts_List_Loaded());
    FindByName f(c);
    f.clear_list = false;
    search(f, QStringLiteral("shapes"), {}, { top });
    EXPECT_FALSE(c.F_is_System_Fonts_List_Loaded());
    EXPECT_EQ(shown(), QStringList { "fonts/shapes.ttf" });
}

// A stop during the candidates loads the matches found so far; a stop before any match loads
// nothing (no load is announced) and leaves the catalogue as the start left it (emptied, or as
// it was).
TEST_F(FindByNameTest, StopLoadsWhatWasFoundOrNothing)
{
    struct Case {
        const char* what;
        const char* texts;
        bool clear;
        qsizetype after_matches;
        qsizetype after_candidate;
        bool while_collecting;
        QStringList expected;
    };
    const QStringList before { "other/names_en_de.ttf" };
    const Case cases[] = {
        { "after two matches", "ln", true, 2, -1, false, { "fonts/plain.ttf", "fonts/shapes.ttf" } },
        { "after two matches, appended", "ln", false, 2, -1, false, { "other/names_en_de.ttf", "fonts/plain.ttf", "fonts/shapes.ttf" } },
        { "before any match, cleared", "shapes", true, -1, 1, false, {} },
        { "before any match, not cleared", "shapes", false, -1, 1, false, before },
        { "while collecting", "ln", true, -1, -1, true, {} },
        { "while collecting, not cleared", "ln", false, -1, -1, true, before },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.Fill_List_From_Folder(other, true, false, false);
        FindByName f(c);
        f.clear_list = k.clear;
        // The candidates begin with plain.ttf, random.ttf (no font) and shapes.ttf.
        f.set_texts(QLatin1String(k.texts));
        StopRequest stop(f);
        stop.after_matches = k.after_matches;
        stop.after_candidate = k.after_candidate;
        stop.while_collecting = k.while_collecting;
        int loads = 0;
        const auto counting = QObject::connect(&c, &Catalogue::records_added, [&] { ++loads; });
        f.run({ top, other }, stop);
        QObject::disconnect(counting);
        EXPECT_TRUE(f.stopped());
        EXPECT_EQ(loads, k.expected == before || k.expected.isEmpty() ? 0 : 1);
        if (k.while_collecting) {
            EXPECT_EQ(stop.tested_count, 0);
        }
        EXPECT_EQ(shown(), k.expected);
    }
}

// Files that are no readable font have an empty face name: no text finds them, nothing
// breaks, and the search goes on to the next file. A name that is not UTF-8 is found and
// loaded under its own bytes.
TEST_F(FindByNameTest, UnreadableFilesHaveNoFaceNameAndDoNotStopTheSearch)
{
    const QString bad = tmp.filePath(QStringLiteral("bad"));
    ASSERT_TRUE(QDir().mkpath(bad));
    for (const char* f : { "empty.otf", "truncated.ttf", "name_count_65535.ttf", "type1.pfm" })
        copy(f, bad); // the metrics file without its outlines
    ASSERT_TRUE(make_non_regular(NonRegular::Fifo, bad + QStringLiteral("/pipe.ttf")));
    ASSERT_TRUE(QFile::link(bad + QStringLiteral("/nowhere"), bad + QStringLiteral("/gone.ttf")));
    const QByteArray byte_name = to_name_bytes(bad) + "/caf\xe9.ttf";
    QFile shapes(fixture("shapes.ttf"));
    ASSERT_TRUE(shapes.open(QIODevice::ReadOnly));
    ASSERT_TRUE(write_named_file(byte_name, shapes.readAll()));
    RemoveTreeOnExit cleanup { bad };

    for (const char* f : { "empty.otf", "pipe.ttf", "gone.ttf", "type1.pfm" })
        EXPECT_EQ(FindByName::face_name(bad + u'/' + QLatin1String(f), false), QString()) << f;

    FindByName f(c);
    search(f, QStringLiteral("shapes\nempty\npipe\ngone"), {}, { bad });
    EXPECT_EQ(f.candidate_count(), 7);
    ASSERT_EQ(c.Matrix.size(), 1u);
    EXPECT_EQ(to_name_bytes(record_file_path(*c.Matrix[0])), byte_name);
}

} // namespace
