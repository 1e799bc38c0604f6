// The folder tree, the path box and the history menu of the running window: F5 reads the tree
// again, a folder made after its parent was read can be typed and opened, a tag folder's star
// is drawn at once, start-up takes the tree to what it loaded, and the history reopens a
// folder with its subfolders when it was opened so (the system fonts folder always).

#include "program_window.h"

#include "app/window_frame.h"
#include "catalogue/system_folders.h"
#include "catalogue/ui/folder_tree.h"
#include "catalogue/ui/path_box.h"
#include "catalogue/ui/path_history_button.h"
#include "gui_app.h"
#include "persist/lang_text_ids.h"
#include "test_paths.h"
#include "tree_go_to.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FolderTreeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensure_gui<QApplication>();
        ASSERT_TRUE(dir.isValid() && data.isValid());
        for (const char* name : { "DejaVuSans.ttf", "DejaVuSerif.ttf" }) {
            const QString from = system_font((std::string("dejavu/") + name).c_str());
            SKIP_UNLESS_EXISTS(from);
            ASSERT_TRUE(QFile::copy(from, dir.filePath(QLatin1String(name))));
        }
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        ASSERT_TRUE(QFile::copy(system_font("dejavu/DejaVuSansMono.ttf"), sub()));
    }

    QString sub() const { return dir.filePath(QStringLiteral("sub/Mono.ttf")); }

    // Starts the window on the test's data folder and waits until the start-up step ran.
    std::unique_ptr<ProgramWindow> start(const QStringList& args)
    {
        auto form = std::make_unique<ProgramWindow>(args, data.path());
        form->show();
        EXPECT_TRUE(wait_for([&] { return !form->startup_pending(); }));
        return form;
    }

    static void key(QWidget* to, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(to, &e);
    }

    static QStringList file_names(const Catalogue& c)
    {
        QStringList names;
        for (const auto& fr : c.Matrix_Orig)
            names.append(fr->FName);
        names.sort();
        return names;
    }

    // The history menu's entry of `folder` as it is about to open.
    static QAction* history_entry(WindowFrame& frame, const QString& folder)
    {
        frame.sbPathHistory1->pmHistory1Popup();
        for (QAction* a : frame.sbPathHistory1->history_menu()->actions())
            if (a->data().toString() == folder)
                return a;
        return nullptr;
    }

    QTemporaryDir dir;
    QTemporaryDir data;
};

// Collects what a widget is asked to paint.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget* w) { w->installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

} // namespace

// F5 in the tree reads its folders again: a folder made meanwhile appears, one removed goes,
// and the folder selected and those opened stay so.
TEST_F(FolderTreeWindow, F5ReadsTheTreeAgainKeepingSelectionAndOpenFolders)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("going")));
    const auto form = start({ dir.path() });
    FolderTree& tree = *form->frame().Tree1;
    ASSERT_TRUE(tree_go_to(tree, dir.filePath(QStringLiteral("sub"))));
    const QPersistentModelIndex top = tree.currentIndex().parent();
    const auto children = [&] {
        QStringList names;
        for (int row = 0; row < tree.model()->rowCount(top); ++row)
            names.append(tree.model()->index(row, 0, top).data().toString());
        return names;
    };
    ASSERT_EQ(children(), (QStringList { "going", "sub" }));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("made later")));
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("going")));

    tree.setFocus();
    key(&tree, Qt::Key_F5);
    EXPECT_TRUE(wait_for([&] { return children() == QStringList { "made later", "sub" }; }));
    EXPECT_TRUE(top.isValid() && tree.isExpanded(top));
    EXPECT_EQ(tree.selected_paths(), QStringList { dir.filePath(QStringLiteral("sub")) });
    EXPECT_EQ(tree.folders().path(tree.currentIndex()), dir.filePath(QStringLiteral("sub")));
}

// A folder made after the tree read its parent: typed into the path box, Enter opens it and the
// tree goes there, without collapsing anything first.
TEST_F(FolderTreeWindow, PathBoxOpensAFolderMadeAfterItsParentWasRead)
{
    const auto form = start({ dir.path() });
    FolderTree& tree = *form->frame().Tree1;
    ASSERT_TRUE(tree_go_to(tree, dir.filePath(QStringLiteral("sub"))));
    const QString later = dir.filePath(QStringLiteral("later/inner"));
    ASSERT_TRUE(QDir().mkpath(later));
    ASSERT_TRUE(QFile::copy(sub(), later + QStringLiteral("/Late.ttf")));

    PathBox* box = form->frame().edPath1;
    box->setText(QDir::toNativeSeparators(later));
    key(box, Qt::Key_Return);
    EXPECT_TRUE(wait_for([&] { return file_names(form->catalogue()) == QStringList { "Late.ttf" }; }));
    EXPECT_EQ(tree.folders().path(tree.currentIndex()), later);
}

// A folder that gets a tag file has its star drawn at once: what is painted again reaches the
// star, which stands left of the item's own rectangle.
TEST_F(FolderTreeWindow, TagFolderStarIsPaintedWithItsRow)
{
    const auto form = start({ dir.path() });
    FolderTree& tree = *form->frame().Tree1;
    const QString folder = dir.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(tree_go_to(tree, folder));
    const QModelIndex item = tree.currentIndex();
    tree.clearSelection();
    QCoreApplication::processEvents();
    QFile tags(folder + QStringLiteral("/LetternestInfo.ini"));
    ASSERT_TRUE(tags.open(QIODevice::WriteOnly));
    tags.write("[Mono.ttf]\r\nstar=1\r\n");
    tags.close();

    PaintedRegion painted(tree.viewport());
    tree.folders().recheck_tag_files({ folder });
    ASSERT_TRUE(marks_tag_folder(item));
    ASSERT_TRUE(wait_for([&] { return !painted.region.isEmpty(); }));
    const QRect row = tree.visualRect(item);
    const int depth = item.data(FolderTreeModel::DepthRole).toInt();
    const QPoint star(row.left() - tree.indentation() * (depth + 1) + 3 + 4, row.top() + 5 + 4);
    EXPECT_TRUE(painted.region.contains(star));
}

// Start-up takes the tree to what it loads: a folder given, the folder of a font file given,
// the previous run's folders (together), and those of a run that ended showing the installed
// fonts.
TEST_F(FolderTreeWindow, StartupTakesTheTreeToTheLoadedFolders)
{
    const QString top = dir.path();
    const QString below = dir.filePath(QStringLiteral("sub"));
    struct Case {
        const char* what;
        QStringList args;
        QStringList stored;
        QStringList selected;
    };
    const Case cases[] = {
        { "a folder given", { top }, {}, { top } },
        { "a font file given", { sub() }, {}, { below } },
        { "the previous run's folders", {}, { "MulDirLoadedCnt=2", "MulDirLoaded0=" + top + u'/', "MulDirLoaded1=" + below }, { top, below } },
        { "installed fonts shown last", {}, { "SysFontsList=-1", "MulDirLoadedCnt=1", "MulDirLoaded0=" + below }, { below } },
    };
    for (const Case& c : cases) {
        QTemporaryDir own;
        ASSERT_TRUE(write_settings_lines(own.filePath(QStringLiteral("settings.ini")), c.stored));
        ProgramWindow form(c.args, own.path());
        form.show();
        EXPECT_TRUE(wait_for([&] { return !form.startup_pending() && form.frame().Tree1->selected_paths() == c.selected; }))
            << c.what << ": " << form.frame().Tree1->selected_paths().join(u' ').toStdString();
    }
}

// The system fonts entry lists the fonts kept in the subfolders of the system font folder; it
// stays out of the history itself.
TEST_F(FolderTreeWindow, SystemFontsEntryOpensTheFolderWithItsSubfolders)
{
    SKIP_UNLESS_EXISTS(system_font("dejavu/DejaVuSans.ttf"));
    const auto form = start({ dir.path() });
    WindowFrame& frame = form->frame();
    QAction* fonts = history_entry(frame, system_fonts_history_entry());
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->text(), lang_string(LangText::HistoryWithSubfolders).arg(system_fonts_history_entry()));
    fonts->trigger();
    EXPECT_TRUE(file_names(form->catalogue()).contains(QStringLiteral("DejaVuSans.ttf")));
    EXPECT_FALSE(form->catalogue().PathHistory().contains(system_fonts_history_entry()));
    EXPECT_TRUE(wait_for([&] { return frame.Tree1->selected_paths() == QStringList { QDir::cleanPath(system_fonts_history_entry()) }; }));
}

// A folder opened with its subfolders (Ctrl+Enter) is kept so in the history, in this run and the
// next: its entry says so and opens it with them again. Opened plainly, it loses the mark; and
// a history stored before the mark existed opens its folders plainly. The tree's hint says
// what Ctrl+Enter does.
TEST_F(FolderTreeWindow, HistoryReopensAFolderAsItWasOpened)
{
    const QString folder = with_slash(dir.path());
    const QStringList all { "DejaVuSans.ttf", "DejaVuSerif.ttf", "Mono.ttf" };
    const QStringList plain { "DejaVuSans.ttf", "DejaVuSerif.ttf" };
    {
        const auto form = start({ dir.filePath(QStringLiteral("sub")) });
        WindowFrame& frame = form->frame();
        EXPECT_EQ(frame.Tree1->toolTip(), lang_string(LangText::FolderTreeHint));
        ASSERT_TRUE(tree_go_to(*frame.Tree1, dir.path()));
        key(frame.Tree1, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_EQ(file_names(form->catalogue()), all);
        form->catalogue().Fill_List_From_Folder(dir.filePath(QStringLiteral("sub")), true, false, false);

        QAction* entry = history_entry(frame, folder);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->text(), lang_string(LangText::HistoryWithSubfolders).arg(folder));
        entry->trigger();
        EXPECT_EQ(file_names(form->catalogue()), all);
        form->close();
    }
    {
        // The previous run's folder comes back as it was opened.
        const auto form = start({});
        EXPECT_EQ(file_names(form->catalogue()), all);
        QAction* entry = history_entry(form->frame(), folder);
        ASSERT_TRUE(entry);
        entry->trigger();
        EXPECT_EQ(file_names(form->catalogue()), all);
        ASSERT_TRUE(wait_for([&] { return form->frame().Tree1->selected_paths() == QStringList { dir.path() }; }));
        key(form->frame().Tree1, Qt::Key_Return); // opened plainly now
        ASSERT_EQ(file_names(form->catalogue()), plain);
        EXPECT_EQ(history_entry(form->frame(), folder)->text(), folder);
    }
    ASSERT_TRUE(write_settings_lines(data.filePath(QStringLiteral("settings.ini")),
        { QStringLiteral("PathHistoryCnt=1"), QStringLiteral("PathHistory0=") + folder }));
    const auto form = start({});
    EXPECT_EQ(file_names(form->catalogue()), plain);
    history_entry(form->frame(), folder)->trigger();
    EXPECT_EQ(file_names(form->catalogue()), plain);
}
