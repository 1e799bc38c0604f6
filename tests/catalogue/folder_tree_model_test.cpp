#include "catalogue/folder_tree_model.h"

#include "persist/tag_file.h"

#include "byte_named_files.h"
#include "core_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

namespace {

QStringList names(const std::vector<FolderTreeEntry>& entries)
{
    QStringList out;
    for (const FolderTreeEntry& e : entries)
        out.append(e.name + QLatin1String(e.is_list_file ? "(list)" : "") + QLatin1String(e.holds_tag_file ? "(tags)" : ""));
    return out;
}

// A folder of folders, lists and other files, as a user keeps them.
class FolderTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensure_app();
        const QByteArray root = QFile::encodeName(dir.path());
        for (const char* d : { "/b", "/A", "/c", "/.hidden", "/A/deep", "/A/deep/deeper", "/d\xE9j\xE0" })
            ASSERT_TRUE(make_named_folder(root + d)) << d;
        for (const char* f : { "/fonts.LNL", "/other.lnl", "/font.ttf", "/archive.zip", "/A/deep/LetternestInfo.ini", "/b/LetternestInfo.ini" })
            ASSERT_TRUE(write_named_file(root + f, "x")) << f;
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("A")), dir.filePath(QStringLiteral("link to A"))));
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nothing")), dir.filePath(QStringLiteral("dangling"))));
    }

    // Reads what the tree asked for, as the window's event loop would deliver it.
    static void settle(FolderTreeModel& m)
    {
        m.wait_for_reading();
        QCoreApplication::processEvents();
    }

    // The item reveal hands over once the folders on the way are read.
    static QModelIndex reveal(FolderTreeModel& m, const QString& path)
    {
        std::optional<QModelIndex> found;
        m.reveal(path, [&](const QModelIndex& i) { found = i; });
        for (int level = 0; !found && level < 100; ++level)
            settle(m);
        EXPECT_TRUE(found.has_value()) << path.toStdString();
        return found.value_or(QModelIndex());
    }

    QTemporaryDir dir;
    RemoveTreeOnExit cleanup { dir.path() };
};

} // namespace

// Folders (links to folders too) and font lists, in name order without regard to case; hidden
// folders, other files and links to nothing are left out; a folder's tag file is noticed.
TEST_F(FolderTreeTest, AFolderListsItsFoldersAndFontLists)
{
    EXPECT_EQ(names(list_tree_folder(dir.path())),
              (QStringList { "A", "b(tags)", "c", from_name_bytes("d\xE9j\xE0"), "fonts.LNL(list)", "link to A", "other.lnl(list)" }));
    EXPECT_EQ(names(list_tree_folder(dir.filePath(QStringLiteral("A")))), QStringList { "deep(tags)" });
    EXPECT_TRUE(list_tree_folder(dir.filePath(QStringLiteral("missing"))).empty());
}

TEST_F(FolderTreeTest, FoldersAreReadWhenOpenedAndAgainAfterBeingForgotten)
{
    FolderTreeModel m({ dir.path() });
    const QModelIndex drive = m.index(0, 0, m.computer());
    EXPECT_EQ(m.path(drive), dir.path());
    EXPECT_EQ(drive.data(FolderTreeModel::DepthRole).toInt(), 1);
    EXPECT_TRUE(m.hasChildren(drive));
    ASSERT_TRUE(m.canFetchMore(drive));

    // Reading happens off the window's thread: nothing is there until it is delivered.
    m.fetchMore(drive);
    EXPECT_EQ(m.rowCount(drive), 0);
    EXPECT_FALSE(m.canFetchMore(drive));
    settle(m);
    ASSERT_EQ(m.rowCount(drive), 7);
    const QModelIndex a = m.index(0, 0, drive);
    EXPECT_EQ(a.data().toString(), u"A");
    EXPECT_EQ(a.data(FolderTreeModel::DepthRole).toInt(), 2);
    EXPECT_EQ(m.index(3, 0, drive).data().toString(), QStringLiteral("d\uFFFDj\uFFFD")); // shown; the path keeps the bytes
    EXPECT_EQ(m.path(m.index(3, 0, drive)), from_name_bytes(QFile::encodeName(dir.path()) + "/d\xE9j\xE0"));
    const QModelIndex list = m.index(4, 0, drive);
    EXPECT_FALSE(m.hasChildren(list));
    EXPECT_FALSE(m.canFetchMore(list));

    // A folder found empty offers no more.
    const QModelIndex c = m.index(2, 0, drive);
    m.fetchMore(c);
    settle(m);
    EXPECT_FALSE(m.hasChildren(c));

    // Forgotten while being read: the late answer is dropped, and the next opening reads anew.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("new")));
    m.fetchMore(a);
    m.forget_children(drive);
    settle(m);
    EXPECT_EQ(m.rowCount(drive), 0);
    ASSERT_TRUE(m.canFetchMore(drive));
    m.fetchMore(drive);
    settle(m);
    EXPECT_EQ(m.rowCount(drive), 8);

    // The computer's drives are never forgotten.
    m.forget_children(m.computer());
    EXPECT_EQ(m.rowCount(m.computer()), 1);
}

TEST_F(FolderTreeTest, RevealReadsTheWayToAFolderAndMarksFollowTagFiles)
{
    FolderTreeModel m({ QStringLiteral("/"), dir.path() });
    // The drive that holds the path most closely is taken.
    const QModelIndex deeper = reveal(m, dir.filePath(QStringLiteral("A/deep/deeper/")));
    ASSERT_TRUE(deeper.isValid());
    EXPECT_EQ(m.path(deeper), dir.filePath(QStringLiteral("A/deep/deeper")));
    EXPECT_EQ(deeper.data(FolderTreeModel::DepthRole).toInt(), 4);
    const QModelIndex deep = deeper.parent();
    EXPECT_TRUE(deep.data(FolderTreeModel::TagFileRole).toBool());
    EXPECT_FALSE(reveal(m, dir.filePath(QStringLiteral("A/none"))).isValid());
    FolderTreeModel other({ dir.path() });
    EXPECT_FALSE(reveal(other, QStringLiteral("/usr")).isValid());

    // Tags written or cleared later show once the tree looks again at those folders, and only
    // at those: a tag file that went from "b" behind the tree's back is not noticed.
    const QModelIndex b = reveal(m, dir.filePath(QStringLiteral("b")));
    ASSERT_TRUE(b.data(FolderTreeModel::TagFileRole).toBool());
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("b/LetternestInfo.ini"))));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("A/deep/LetternestInfo.ini"))));
    ASSERT_TRUE(write_named_file(QFile::encodeName(dir.filePath(QStringLiteral("A/deep/deeper/LetternestInfo.ini"))), "x"));
    m.recheck_tag_files({ dir.filePath(QStringLiteral("A/deep")), dir.filePath(QStringLiteral("A/deep/deeper/")),
        dir.filePath(QStringLiteral("not listed")) });
    EXPECT_FALSE(deep.data(FolderTreeModel::TagFileRole).toBool());
    EXPECT_TRUE(deeper.data(FolderTreeModel::TagFileRole).toBool());
    EXPECT_TRUE(b.data(FolderTreeModel::TagFileRole).toBool());
    m.recheck_tag_files({ dir.filePath(QStringLiteral("b")) });
    EXPECT_FALSE(b.data(FolderTreeModel::TagFileRole).toBool());
}

// Going to a folder never lists a folder on the caller's (the window's) thread: the folders on
// the way are read by the worker and the item comes when they are; a folder read already
// answers at once. A reading dropped on the way (the folder collapsed) is asked for again.
TEST_F(FolderTreeTest, RevealWaitsForTheWorker)
{
    FolderTreeModel m({ dir.path() });
    const QModelIndex drive = m.index(0, 0, m.computer());
    std::optional<QModelIndex> found;
    m.reveal(dir.filePath(QStringLiteral("A/deep")), [&](const QModelIndex& i) { found = i; });
    EXPECT_FALSE(found);
    EXPECT_EQ(m.rowCount(drive), 0);
    m.forget_children(drive);
    for (int level = 0; !found && level < 100; ++level)
        settle(m);
    ASSERT_TRUE(found && found->isValid());
    EXPECT_EQ(m.path(*found), dir.filePath(QStringLiteral("A/deep")));

    found.reset();
    m.reveal(dir.filePath(QStringLiteral("A")), [&](const QModelIndex& i) { found = i; });
    ASSERT_TRUE(found && found->isValid());
    EXPECT_EQ(m.path(*found), dir.filePath(QStringLiteral("A")));
}

// A refresh reads every folder read so far again: folders that came are added in their place,
// those that went go with what was read below them, tag files that came or went are noticed,
// and the items of the folders still there stay the same items.
TEST_F(FolderTreeTest, RefreshAddsAndRemovesFoldersAndKeepsTheOthers)
{
    FolderTreeModel m({ dir.path() });
    const QPersistentModelIndex deep = reveal(m, dir.filePath(QStringLiteral("A/deep")));
    ASSERT_TRUE(deep.isValid());
    const QPersistentModelIndex b = reveal(m, dir.filePath(QStringLiteral("b")));
    const QPersistentModelIndex c = reveal(m, dir.filePath(QStringLiteral("c")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("B2")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zz")));
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("A"))).mkdir(QStringLiteral("another")));
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("c")));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("b/LetternestInfo.ini"))));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("other.lnl"))));

    m.refresh();
    settle(m);
    const QModelIndex drive = m.index(0, 0, m.computer());
    QStringList shown;
    for (int row = 0; row < m.rowCount(drive); ++row) {
        const QModelIndex i = m.index(row, 0, drive);
        EXPECT_EQ(i.row(), row);
        EXPECT_EQ(m.parent(i), drive);
        shown.append(i.data().toString());
    }
    EXPECT_EQ(shown, (QStringList { "A", "b", "B2", QStringLiteral("d\uFFFDj\uFFFD"), "fonts.LNL", "link to A", "zz" }));
    EXPECT_FALSE(c.isValid());
    ASSERT_TRUE(deep.isValid() && b.isValid());
    EXPECT_EQ(m.path(deep), dir.filePath(QStringLiteral("A/deep")));
    EXPECT_EQ(m.rowCount(deep.parent()), 2); // another, deep
    EXPECT_EQ(deep.row(), 1);
    EXPECT_FALSE(b.data(FolderTreeModel::TagFileRole).toBool());
    EXPECT_TRUE(deep.data(FolderTreeModel::TagFileRole).toBool());
}

// A folder made after its parent was read is found: the parent is read again. A name that is
// there but never listed (a hidden folder) is not found, and the search ends.
TEST_F(FolderTreeTest, RevealFindsAFolderMadeAfterItsParentWasRead)
{
    FolderTreeModel m({ dir.path() });
    ASSERT_TRUE(reveal(m, dir.filePath(QStringLiteral("A"))).isValid());
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("later/inner"))));
    const QModelIndex inner = reveal(m, dir.filePath(QStringLiteral("later/inner")));
    ASSERT_TRUE(inner.isValid());
    EXPECT_EQ(m.path(inner), dir.filePath(QStringLiteral("later/inner")));
    EXPECT_TRUE(m.index(0, 0, m.index(0, 0, m.computer())).isValid()); // "A" is still there
    EXPECT_FALSE(reveal(m, dir.filePath(QStringLiteral(".hidden"))).isValid());
}

TEST_F(FolderTreeTest, FoldersAreDraggedAsFiles)
{
    FolderTreeModel m({ dir.path() });
    const QModelIndex deep = reveal(m, dir.filePath(QStringLiteral("A/deep")));
    const QModelIndex odd = reveal(m, from_name_bytes(QFile::encodeName(dir.path()) + "/d\xE9j\xE0"));
    std::unique_ptr<QMimeData> data(m.mimeData({ deep, odd, m.computer() }));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->data(QStringLiteral("text/uri-list")),
              "file://" + QFile::encodeName(dir.path()) + "/A/deep\r\nfile://" + QFile::encodeName(dir.path()) + "/d%E9j%E0\r\n");
    EXPECT_EQ(m.mimeData({ m.computer() }), nullptr);
}

// Volumes mounted and unmounted while the program runs: a drive that leaves goes with what was
// read below it (a late reading of it is dropped), one that arrives is added, the rest stay.
TEST_F(FolderTreeTest, DrivesComeAndGo)
{
    const QString a = dir.filePath(QStringLiteral("A")), b = dir.filePath(QStringLiteral("b"));
    FolderTreeModel m({ dir.path(), a });
    const QModelIndex kept = m.index(0, 0, m.computer());
    m.fetchMore(m.index(1, 0, m.computer()));
    m.set_drives({ dir.path(), b });
    settle(m);
    ASSERT_EQ(m.rowCount(m.computer()), 2);
    EXPECT_EQ(m.path(m.index(0, 0, m.computer())), dir.path());
    EXPECT_EQ(m.path(m.index(1, 0, m.computer())), b);
    EXPECT_TRUE(m.canFetchMore(m.index(1, 0, m.computer())));
    EXPECT_EQ(kept.row(), 0);
}
