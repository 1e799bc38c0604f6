#include "catalogue/catalogue.h"
#include "catalogue/find_file.h"
#include "catalogue/loading_workers.h"
#include "catalogue/record_reading.h"
#include "catalogue/system_folders.h"
#include "fontfile/read_file_record.h"

#include "core_app.h"
#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A folder tree of empty files (the loaders never open them).
class Tree {
public:
    Tree() { EXPECT_TRUE(dir_.isValid()); }

    QString path(const QString& relative = {}) const { return relative.isEmpty() ? dir_.path() : dir_.filePath(relative); }

    void files(std::initializer_list<const char*> names) const
    {
        for (const char* name : names) {
            const QString p = path(QString::fromUtf8(name));
            QDir().mkpath(QFileInfo(p).path());
            QFile f(p);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name;
        }
    }

    void text(const char* name, const QByteArray& content) const
    {
        QFile f(path(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

private:
    QTemporaryDir dir_;
};

QStringList names(const Catalogue& c)
{
    QStringList out;
    for (PFontRec fr : c.Matrix)
        out << QDir(fr->Dir).dirName() + u'/' + fr->FName;
    return out;
}

QStringList found_names(const TFindFile4& f, const QString& root)
{
    QStringList out;
    for (const QString& p : f.FoundList)
        out << p.mid(root.size() + 1);
    return out;
}

} // namespace

TEST(FindFile, PatternOrderDepthFirstAndNameOrder)
{
    Tree t;
    t.files({ "b.ttf", "a.otf", "c.pfm", "c.pfb", "d.txt", "notes.otf.bak", "myotf", "Z.TTF", "sub/y.ttf", "sub/deeper/w.ttf",
        "sub2/x.ttf", ".hidden/h.ttf", ".visible.ttf" });
    TFindFile4 f;
    f.find(t.path(), QStringLiteral("*.ttf;*otf;*.pfm"), true);
    EXPECT_EQ(found_names(f, t.path()),
        (QStringList { ".visible.ttf", "b.ttf", "Z.TTF", "sub/y.ttf", "sub/deeper/w.ttf", "sub2/x.ttf", "a.otf", "myotf", "c.pfm" }));
    ASSERT_EQ(f.FoundListFolderNames.size(), f.FoundList.size());
    EXPECT_EQ(f.FoundListFolderNames[3], t.path() + QStringLiteral("/sub/"));
    EXPECT_EQ(f.FoundListFileNamesOnly[3], u"y.ttf");

    f.find(t.path(), QStringLiteral("*.ttf;*otf;*.pfm"), false);
    EXPECT_EQ(found_names(f, t.path()), (QStringList { ".visible.ttf", "b.ttf", "Z.TTF", "a.otf", "myotf", "c.pfm" }));

    // "*.*" is every file, names without a dot too.
    f.find(t.path(), QStringLiteral("*.*"), false);
    EXPECT_EQ(found_names(f, t.path()),
        (QStringList { ".visible.ttf", "a.otf", "b.ttf", "c.pfb", "c.pfm", "d.txt", "myotf", "notes.otf.bak", "Z.TTF" }));
}

TEST(FindFile, CallbackCanAbort)
{
    Tree t;
    t.files({ "a.ttf", "b.ttf", "c.ttf" });
    TFindFile4 f;
    QStringList seen;
    f.SearchCallBack = [&](const QString& name, int count, bool& stop) {
        seen << name;
        stop = count == 2;
    };
    f.find(t.path(), QStringLiteral("*.ttf"), false);
    EXPECT_EQ(seen, (QStringList { "a.ttf", "b.ttf" }));
    EXPECT_TRUE(f.fAborted);
}

// The walk asks on entering every folder and after every entry it reads, so a walk that finds
// no file at all (a disk of empty folders) can still be stopped; what it found stays.
TEST(FindFile, WalkCallbackCanStopAWalkThatFindsNothing)
{
    Tree t;
    t.files({ "top.ttf", "a/x.ttf", "b/y.ttf", "c/z.ttf" });
    struct Case {
        const char* stop_in; // the folder whose entering (or, with `after_entries`, reading) stops the walk
        int after_entries;   // calls for that folder before the stop: 1 is on entering it
        QStringList found;
        QStringList entered;
    };
    const Case cases[] = {
        { "b/", 1, { "top.ttf", "a/x.ttf" }, { "", "a/", "b/" } },
        // Stopped while the first folder's entries are read: no folder below it is entered.
        { "", 3, {}, { "" } },
    };
    for (const Case& c : cases) {
        TFindFile4 f;
        QStringList entered;
        int calls = 0;
        f.WalkCallBack = [&](const QString& dir, bool& stop) {
            const QString rel = dir.mid(t.path().size() + 1);
            if (entered.isEmpty() || entered.back() != rel) {
                entered << rel;
                calls = 0;
            }
            stop = rel == QLatin1String(c.stop_in) && ++calls == c.after_entries;
        };
        f.find(t.path(), QStringLiteral("*.ttf"), true);
        EXPECT_EQ(found_names(f, t.path()), c.found) << c.stop_in;
        EXPECT_EQ(entered, c.entered) << c.stop_in;
        EXPECT_TRUE(f.fAborted);
    }
}

TEST(FindFile, LinkedFolderLoopsEndAndMissingFoldersGiveNothing)
{
    Tree t;
    t.files({ "a/x.ttf" });
    ASSERT_TRUE(QFile::link(t.path(QStringLiteral("a")), t.path(QStringLiteral("a/loop"))));
    TFindFile4 f;
    f.find(t.path(), QStringLiteral("*.ttf"), true);
    EXPECT_EQ(found_names(f, t.path()), (QStringList { "a/x.ttf" }));
    f.find(t.path(QStringLiteral("missing")), QStringLiteral("*.ttf"), true);
    EXPECT_TRUE(f.FoundList.isEmpty());
}

TEST(WildcardMatch, Table)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        { "*.ttf", "a.TTF", true }, { "*otf", "myotf", true }, { "*otf", "notes.otf.bak", false },
        { "*.pfm", "a.pfm", true }, { "*.pfm", "a.pfb", false }, { "a?c.ttf", "abc.ttf", true },
        { "*", "anything", true }, { "", "a.ttf", false }, { "x*y*z", "xAyBz", true },
        // A trailing ".*" takes names with or without an extension, as on Windows.
        { "*.*", "noext", true }, { "*.*", "a.b.c", true }, { "abc.*", "abc", true }, { "abc.*", "ABC.ttf", true },
        { "abc.*", "abcd", false }, { "*.ttf", "ttf", false }, { "*.t*", "noext", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcard_match(QString::fromUtf8(c.pattern), QString::fromUtf8(c.name)), c.match) << c.pattern << " " << c.name;
}

TEST(FolderLoading, RecordsInSearchOrderWithType1Pairs)
{
    Tree t;
    t.files({ "b.ttf", "a.otf", "c.pfm", "c.pfb", "d.txt" });
    Catalogue c;
    c.Fill_List_From_Folder(t.path(), true, false, false);
    ASSERT_EQ(c.Matrix.size(), 3u);
    const QString dir = QDir(t.path()).dirName();
    EXPECT_EQ(names(c), (QStringList { dir + "/b.ttf", dir + "/a.otf", dir + "/c.pfm" }));
    const TFontRec& pfm = *c.Matrix[2];
    EXPECT_EQ(pfm.Dir, t.path());
    EXPECT_EQ(pfm.FFName_Corrected, t.path(QStringLiteral("c.pfm")) + u'|' + t.path(QStringLiteral("c.pfb")));
    for (size_t i = 0; i < c.Matrix.size(); ++i) {
        EXPECT_EQ(c.Matrix[i]->idx_Showing, int32_t(i));
        EXPECT_EQ(c.Matrix[i]->idx_MatrixOrig, int32_t(i));
    }
    EXPECT_EQ(c.F_Multiple_Loaded_Folders().items(), QStringList { t.path() + u'/' });
}

// Type 1 fonts on Linux are an outline file with an .afm beside it and no .pfm: each such file is
// a font of its own. A .pfb whose .pfm is there belongs to that pair and is not listed again.
TEST(FolderLoading, Type1OutlineFilesWithoutMetricsFileAreFontsOfTheirOwn)
{
    struct Case {
        std::vector<const char*> files;
        QStringList listed;
    };
    const Case cases[] = {
        { { "x.pfb", "x.afm" }, { "x.pfb" } },
        { { "A.PFM", "A.PFB", "A.AFM" }, { "A.PFM" } },
        { { "c.pfm", "c.pfb", "d.pfb", "Y.PFB", "n.t1", "n.afm", "p.pfa", "e.Pfb", "e.pFm" }, { "c.pfm", "e.pFm", "d.pfb", "Y.PFB", "p.pfa", "n.t1" } },
    };
    for (const Case& k : cases) {
        Tree t;
        for (const char* f : k.files)
            t.files({ f });
        Catalogue c;
        c.Fill_List_From_Folder(t.path(), true, false, false);
        QStringList listed;
        for (PFontRec fr : c.Matrix)
            listed << fr->FName;
        EXPECT_EQ(listed, k.listed) << k.files.front();
        for (PFontRec fr : c.Matrix) {
            if (!fr->FName.endsWith(QLatin1String("pfm"), Qt::CaseInsensitive)) {
                EXPECT_EQ(fr->FFName_Corrected, t.path(fr->FName)); // loaded from that file alone
            }
        }
    }

    // Read as a worker reads it: the family name from the font, a PostScript font.
    Tree t;
    ASSERT_TRUE(QFile::copy(fixture("type1.pfb"), t.path(QStringLiteral("LNTypeOne-Regular.pfb"))));
    ASSERT_TRUE(QFile::copy(fixture("type1.afm"), t.path(QStringLiteral("LNTypeOne-Regular.afm"))));
    Catalogue c;
    c.Fill_List_From_Folder(t.path(), true, false, false);
    ASSERT_EQ(c.Matrix.size(), 1u);
    TFontRec& fr = *c.Matrix[0];
    ASSERT_EQ(read_file_record(fr, false), RecordRead::Loaded);
    EXPECT_EQ(fr.Font_Props.FamilyName, u"LN Type One");
    EXPECT_EQ(fr.Font_Props.Font_Type, 4);
}

TEST(FolderLoading, StarFilterHidesUnstarredFonts)
{
    Tree t;
    t.files({ "0.ttf", "1.ttf", "2.ttf", "3.ttf", "4.ttf", "5.ttf", "6.ttf", "7.ttf", "8.ttf", "9.ttf" });
    t.text("LetternestInfo.ini", "[1.ttf]\r\nstar=1\r\n[4.TTF]\r\nstar=1,3\r\n[7.ttf]\r\nstar=2,1\r\n[8.ttf]\r\nstar=2\r\n");
    Catalogue c;
    c.set_star_filter(true);
    c.Fill_List_From_Folder(t.path(), true, false, false);
    EXPECT_EQ(c.Matrix_Orig.size(), 10u);
    ASSERT_EQ(c.Matrix.size(), 3u);
    EXPECT_EQ(c.Matrix[1]->FName, u"4.ttf");
    EXPECT_TRUE(c.Matrix[1]->Categories[3]);
    EXPECT_EQ(c.Matrix_Orig[8]->idx_Showing, -1);
    EXPECT_TRUE(c.Matrix_Orig[8]->Categories[2]);
}

TEST(FolderLoading, PathHistoryKeepsTheNewestTenOnce)
{
    Get_System_Folders();
    Tree t;
    Catalogue c;
    for (int i = 0; i < 11; ++i) {
        QDir().mkpath(t.path(QString::number(i)));
        c.Fill_List_From_Folder(t.path(QString::number(i)), true, false, false);
    }
    ASSERT_EQ(c.PathHistory().size(), 10);
    EXPECT_EQ(c.PathHistory()[0], t.path(QStringLiteral("10/")));
    EXPECT_EQ(c.PathHistory()[9], t.path(QStringLiteral("1/")));
    c.Fill_List_From_Folder(t.path(QStringLiteral("5")), true, false, false);
    EXPECT_EQ(c.PathHistory()[0], t.path(QStringLiteral("5/")));
    EXPECT_EQ(c.PathHistory().items().filter(QStringLiteral("/5/")).size(), 1);
    EXPECT_EQ(c.PathHistory().size(), 10);
    // the system fonts folder has its own history entry
    c.Fill_List_From_Folder(system_fonts_history_entry(), true, false, false);
    EXPECT_FALSE(c.PathHistory().contains(system_fonts_history_entry()));
    EXPECT_EQ(c.PathHistory()[0], t.path(QStringLiteral("5/")));
}

// A folder opened with its subfolders is marked so in the history until it is opened without
// them; the mark goes with the folder when it falls out of the history, and a stored history
// marks only its own folders (one stored before the mark existed marks none).
TEST(FolderLoading, PathHistoryRemembersFoldersOpenedWithSubfolders)
{
    Get_System_Folders();
    Tree t;
    Catalogue c;
    const QString a = t.path(QStringLiteral("a/"));
    QDir().mkpath(a);
    c.Fill_List_From_Folder(a, true, true, false);
    EXPECT_TRUE(c.PathHistory().with_subfolders(a));
    EXPECT_EQ(c.PathHistory().items_with_subfolders(), QStringList { a });
    c.Fill_List_From_Folder(a, true, false, false);
    EXPECT_FALSE(c.PathHistory().with_subfolders(a));
    c.Fill_List_From_Folder(a, true, true, false);
    for (int i = 0; i < kPathHistoryLength; ++i) {
        QDir().mkpath(t.path(QString::number(i)));
        c.Fill_List_From_Folder(t.path(QString::number(i)), true, false, false);
    }
    EXPECT_FALSE(c.PathHistory().contains(a));
    EXPECT_TRUE(c.PathHistory().items_with_subfolders().isEmpty());

    c.set_path_history({ a, t.path(QStringLiteral("b/")) }, { a.toUpper(), t.path(QStringLiteral("elsewhere/")) });
    EXPECT_TRUE(c.PathHistory().with_subfolders(a));
    EXPECT_EQ(c.PathHistory().items_with_subfolders(), QStringList { a }); // as the history spells it
    c.set_path_history({ a }, {});
    EXPECT_FALSE(c.PathHistory().with_subfolders(a));
}

TEST(FolderLoading, DroppedPathsLoadInOrderAndShiftKeepsTheCatalogue)
{
    Tree t;
    t.files({ "folder/a.ttf", "folder/b.otf", "listed/x.ttf", "single.otf", "note.txt" });
    {
        Catalogue saver;
        saver.Fill_List_From_Folder(t.path(QStringLiteral("listed")), true, false, false);
        ASSERT_TRUE(saver.Save_LNL(t.path(QStringLiteral("my.lnl")), false, false));
    }
    Catalogue c;
    c.Fill_List_From_FileList({ t.path(QStringLiteral("folder")), t.path(QStringLiteral("my.lnl")), t.path(QStringLiteral("single.otf")),
                                  t.path(QStringLiteral("missing.ttf")), t.path(QStringLiteral("note.txt")) },
        true, false, false);
    EXPECT_EQ(names(c), (QStringList { "folder/a.ttf", "folder/b.otf", "listed/x.ttf", QDir(t.path()).dirName() + "/single.otf",
                            QDir(t.path()).dirName() + "/note.txt" }));
    for (size_t i = 0; i < c.Matrix.size(); ++i) {
        EXPECT_EQ(c.Matrix[i]->idx_Showing, int32_t(i));
        EXPECT_EQ(c.Matrix[i]->idx_MatrixOrig, int32_t(i));
    }
    EXPECT_EQ(c.F_Multiple_Loaded_Folders().size(), 1);
    EXPECT_EQ(c.F_Multiple_Loaded_LNL().items(), QStringList { t.path(QStringLiteral("my.lnl")) });

    c.Fill_List_From_FileList({ t.path(QStringLiteral("single.otf")) }, false, false, false); // Shift held
    EXPECT_EQ(c.Matrix.size(), 6u);
    c.Fill_List_From_FileList({ t.path(QStringLiteral("single.otf")) }, true, false, false);
    EXPECT_EQ(c.Matrix.size(), 1u);
}

TEST(FolderLoading, CompanionFilesOfAType1Font)
{
    Tree t;
    t.files({ "x.pfm", "x.pfb", "x.afm", "y.ttf", "y.pfb", "W.PFM", "W.PFB", "W.INF", "n.t1", "n.afm", "v.pfb", "v.pfm", "v.cfg" });
    struct Case {
        const char* font;
        QStringList files; // the font first
    };
    const Case cases[] = {
        { "x.pfm", { "x.pfm", "x.pfb", "x.afm" } },
        { "y.ttf", { "y.ttf" } },
        { "z.pfm", { "z.pfm" } }, // no such file
        { "W.PFM", { "W.PFM", "W.PFB", "W.INF" } },
        // An outline file without its .pfm (as Linux ships them), or taken alone from a pair.
        { "n.t1", { "n.t1", "n.afm" } },
        { "y.pfb", { "y.pfb" } },
        { "v.pfb", { "v.pfb", "v.pfm", "v.cfg" } },
    };
    for (const Case& c : cases) {
        QStringList want;
        for (const QString& f : c.files)
            want << t.path(f);
        EXPECT_EQ(get_Files_of_Font(t.path(QString::fromLatin1(c.font))), want) << c.font;
    }
}

TEST(FolderLoading, InstalledFontsAreNameOnlyRecords)
{
    Catalogue c;
    c.set_star_filter(true);
    c.Fill_List_From_SysFonts();
    ASSERT_FALSE(c.Matrix.empty());
    EXPECT_TRUE(c.F_is_System_Fonts_List_Loaded());
    EXPECT_FALSE(c.star_filter());
    EXPECT_EQ(c.Matrix.size(), c.Matrix_Orig.size());
    EXPECT_EQ(c.Matrix[0]->FontName, u"Default");
    EXPECT_TRUE(c.Matrix[0]->is_name_only());
    c.Clear_List(true);
    EXPECT_FALSE(c.F_is_System_Fonts_List_Loaded());
}

TEST(FolderLoading, SavedListHoldsHiddenRecordsInLoadOrder)
{
    Tree t;
    t.files({ "a.ttf", "b.ttf", "c.ttf" });
    t.text("LetternestInfo.ini", "[c.ttf]\r\nstar=1\r\n");
    Catalogue c;
    c.set_star_filter(true);
    c.Fill_List_From_Folder(t.path(), true, false, false);
    ASSERT_EQ(c.Matrix.size(), 1u);
    const QString list = t.path(QStringLiteral("saved.lnl"));
    ASSERT_TRUE(c.Save_LNL(list, false, false));

    Catalogue back;
    back.Fill_List_From_LNL(list, true, false);
    ASSERT_EQ(back.Matrix.size(), 3u);
    EXPECT_EQ(names(back), (QStringList { QDir(t.path()).dirName() + "/a.ttf", QDir(t.path()).dirName() + "/b.ttf", QDir(t.path()).dirName() + "/c.ttf" }));
    EXPECT_TRUE(back.Matrix[2]->Categories[1]);
    EXPECT_EQ(back.F_Multiple_Loaded_LNL().items(), QStringList { list });

    // With the star filter on, the list's unstarred fonts are kept but not shown.
    Catalogue filtered;
    filtered.set_star_filter(true);
    filtered.Fill_List_From_LNL(list, true, false);
    EXPECT_EQ(filtered.Matrix_Orig.size(), 3u);
    ASSERT_EQ(filtered.Matrix.size(), 1u);
    EXPECT_EQ(filtered.Matrix[0]->idx_MatrixOrig, 2);
    EXPECT_EQ(filtered.Matrix_Orig[0]->idx_Showing, -1);
}

TEST(FolderLoading, SetFilesAddVisibleUntaggedRecords)
{
    Tree t;
    t.files({ "x/a.ttf", "x/b.otf" });
    t.text("x/LetternestInfo.ini", "[a.ttf]\r\nstar=2\r\n");
    const QByteArray set = "[Main]\r\nformat_ver=2\r\n[Fonts]\r\ncount=2\r\nf0=" + t.path(QStringLiteral("x/a.ttf")).toUtf8()
        + "\r\nm0=1\r\nf1=" + t.path(QStringLiteral("x/b.otf")).toUtf8() + "\r\nm1=0\r\n";
    t.text("fonts.lgset", set);
    Catalogue c;
    c.set_star_filter(true);
    c.Fill_List_From_FileList({ t.path(QStringLiteral("fonts.lgset")) }, true, false, false);
    ASSERT_EQ(c.Matrix.size(), 2u);
    EXPECT_FALSE(c.Matrix[0]->Categories[2]); // set files carry no tags
    EXPECT_EQ(c.Matrix[1]->FFName_Corrected, t.path(QStringLiteral("x/b.otf")));
    EXPECT_EQ(c.F_Multiple_Loaded_LGSET().items(), QStringList { t.path(QStringLiteral("fonts.lgset")) });
}

// An entry that names a folder has no font to read: it shows as failed, under that folder,
// instead of waiting for a read that never comes.
TEST(FolderLoading, SetEntriesThatNameAFolderAreFailedRecords)
{
    Tree t;
    t.files({ "x/a.ttf" });
    struct Case {
        QString entry;
        QString dir;
    };
    const Case cases[] = {
        { QStringLiteral("/"), QStringLiteral("/") },
        { t.path(QStringLiteral("x/")), t.path(QStringLiteral("x")) },
        { t.path(QStringLiteral("x")).replace(u'/', u'\\') + u'\\', t.path(QStringLiteral("x")) },
        { t.path(QStringLiteral("x/..")), t.path() },
        { t.path(QStringLiteral("x/.")), t.path(QStringLiteral("x")) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        t.text("one.lgset", "[Fonts]\ncount=1\nf0=" + c.entry.toUtf8() + "\nm0=\n");
        Catalogue cat;
        cat.Fill_List_From_LGSet(t.path(QStringLiteral("one.lgset")), true, false);
        ASSERT_EQ(cat.Matrix.size(), 1u);
        TFontRec& fr = *cat.Matrix[0];
        EXPECT_EQ(fr.Dir, c.dir);
        EXPECT_TRUE(fr.FName.isEmpty());
        EXPECT_TRUE(fr.Load_Error);
        // what a loading worker (and the command line) does with it
        read_catalogue_record(fr, false);
        EXPECT_TRUE(fr.Load_Error);
        EXPECT_FALSE(fr.FontLoaded);
    }
}

TEST(FolderLoading, OpeningTheTreeSelectionLoadsFoldersThenListsThenSets)
{
    Tree t;
    t.files({ "B/b.ttf", "a/a.ttf", "listed/l.ttf", "set/s.ttf" });
    {
        Catalogue saver;
        saver.Fill_List_From_Folder(t.path(QStringLiteral("listed")), true, false, false);
        ASSERT_TRUE(saver.Save_LNL(t.path(QStringLiteral("z.lnl")), false, false));
    }
    t.text("s.lgset", "[Fonts]\r\ncount=1\r\nf0=" + t.path(QStringLiteral("set/s.ttf")).toUtf8() + "\r\nm0=0\r\n");
    Catalogue c;
    c.open_selected_paths({ t.path(QStringLiteral("s.lgset")), t.path(QStringLiteral("z.lnl")), t.path(QStringLiteral("B")),
                              t.path(QStringLiteral("a")), t.path(QStringLiteral("gone")) },
        false);
    EXPECT_EQ(names(c), (QStringList { "a/a.ttf", "B/b.ttf", "listed/l.ttf", "set/s.ttf" }));
    EXPECT_EQ(c.F_Multiple_Loaded_Folders().items(), (QStringList { t.path(QStringLiteral("a")), t.path(QStringLiteral("B")) }));
    EXPECT_EQ(c.F_Multiple_Loaded_LNL().size(), 1);
    EXPECT_EQ(c.F_Multiple_Loaded_LGSET().size(), 1);
    EXPECT_FALSE(c.F_Loading_List());
}

// Ctrl+Enter on a big tree: the walk lets the window's messages through, so the stop button is
// shown and answers. Stopped, the folder keeps the fonts found so far and the folders after it
// are not walked; taken over by another load (the user opened something else meanwhile), what
// it found stays out of the new catalogue.
TEST(FolderLoading, AWalkLetsMessagesThroughAndStops)
{
    ensure_app();
    Tree t;
    for (int i = 0; i < 20; ++i)
        t.files({ QStringLiteral("A/s%1/f.ttf").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData() });
    t.files({ "B/b.ttf" });

    Catalogue c;
    LoadingWorkers workers(c);
    c.set_process_messages_while_loading(true, std::chrono::milliseconds(0));
    int progress_shown = 0;
    QObject::connect(&c, &Catalogue::progress_started, [&](int maximum) { progress_shown += maximum == 0; });
    int ticks = 0;
    int stop_at = -1;
    QTimer stop_button;
    stop_button.setInterval(0);
    QObject::connect(&stop_button, &QTimer::timeout, [&] {
        if (++ticks == stop_at)
            workers.Break_Loading_List();
    });
    stop_button.start();
    // How often a whole walk of A lets messages through, to stop the next one half-way.
    c.Fill_List_From_Folder(t.path(QStringLiteral("A")), true, true, false);
    ASSERT_EQ(c.Matrix.size(), 20u);
    EXPECT_GT(progress_shown, 0);
    stop_at = ticks + ticks / 2;
    c.open_selected_paths({ t.path(QStringLiteral("A")), t.path(QStringLiteral("B")) }, true);
    stop_button.stop();
    EXPECT_GE(ticks, stop_at);
    const QStringList stopped = names(c);
    EXPECT_GT(stopped.size(), 0);
    EXPECT_LT(stopped.size(), 20);
    EXPECT_FALSE(stopped.contains(QStringLiteral("B/b.ttf")));
    for (qsizetype i = 0; i < stopped.size(); ++i)
        EXPECT_EQ(c.Matrix[size_t(i)]->idx_Showing, i);
    EXPECT_FALSE(c.F_Loading_List());

    // Another folder opened while A is walked replaces the catalogue; A's finds stay out.
    QTimer::singleShot(0, &c, [&] { c.Fill_List_From_Folder(t.path(QStringLiteral("B")), true, false, false); });
    c.Fill_List_From_Folder(t.path(QStringLiteral("A")), true, true, false);
    EXPECT_EQ(names(c), QStringList { "B/b.ttf" });
    EXPECT_EQ(c.F_Multiple_Loaded_Folders().items(), QStringList { with_slash(t.path(QStringLiteral("B"))) });

    // Left alone, the next walk takes everything.
    c.Fill_List_From_Folder(t.path(), true, true, false);
    EXPECT_EQ(c.Matrix.size(), 21u);
}
