// The find-by-name window as the user meets it: its controls and texts, the tag rows, when
// "Find" may be pressed, a search run, stopped by the second click and cut short by closing
// the window; and the command that opens it from the main window.

#include "tags/ui/find_by_name_window.h"

#include "program_window.h"
#include "app/window_frame.h"
#include "catalogue/catalogue.h"
#include "catalogue/ui/folder_tree.h"
#include "gui_app.h"
#include "persist/lang_text_ids.h"
#include "persist/tag_file.h"
#include "tags/tags_state.h"
#include "test_paths.h"
#include "tree_go_to.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

class FindByNameWindow : public ::testing::Test {
protected:
    // The window is a member: the application comes before it.
    static void SetUpTestSuite() { ensure_gui<QApplication>(); }

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        for (const char* f : { "plain.ttf", "shapes.ttf", "styles.ttf", "cff.otf" })
            ASSERT_TRUE(QFile::copy(fixture(f), tmp.filePath(QLatin1String(f))));
        TTagsSwithes two;
        two[2] = true;
        ASSERT_TRUE(Save_TagsSwithes_of_File(tmp.path(), QStringLiteral("cff.otf"), two));
        // Tags 1 (the star), 2 and 4 in use.
        for (int k : { 2, 3, 4 })
            ASSERT_EQ(tags.add_tag(), k);
        tags.remove_tag(3);
        w.show();
    }

    template <typename T>
    T* child(const char* name) const
    {
        T* c = w.findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    QPushButton* button() const { return child<QPushButton>("SpeedButton1"); }
    QString status() const { return child<QStatusBar>("StatusBar1")->currentMessage(); }
    QStringList shown() const
    {
        QStringList out;
        for (PFontRec fr : c.Matrix)
            out << fr->FName;
        return out;
    }
    // Once candidate `n` (from 1) was tested, `action` runs from the event loop: as the user's
    // click or close would, while the search lets messages through.
    void after_candidate(int n, std::function<void()> action)
    {
        QObject::connect(child<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged, &w, [n, action](int v) {
            if (v == n)
                QTimer::singleShot(0, action);
        });
    }

    QTemporaryDir tmp;
    Catalogue c;
    TagsState tags { c, [](int) { return 0; } };
    QStringList folders { tmp.path() };
    TForm_FindByName1 w { c, tags, [this] { return folders; } };
};

QString found(int n)
{
    return lang_string(LangText::Found) + QStringLiteral(": ") + QString::number(n);
}

TEST_F(FindByNameWindow, ControlsTextsAndTagRows)
{
    EXPECT_EQ(w.windowTitle(), lang_string(LangText::FindByNameTitle));
    EXPECT_EQ(w.width(), 315);
    EXPECT_EQ(w.minimumWidth(), 315);
    EXPECT_EQ(w.maximumWidth(), 315);
    EXPECT_GE(w.minimumHeight(), 300);
    EXPECT_EQ(child<QCheckBox>("CheckBox1")->text(), lang_string(LangText::ClearListBeforeStart));
    EXPECT_TRUE(child<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_EQ(child<QCheckBox>("CheckBox2")->text(), lang_string(LangText::Subfolders));
    EXPECT_TRUE(child<QCheckBox>("CheckBox2")->isChecked());
    EXPECT_EQ(button()->text(), lang_string(LangText::Find));
    EXPECT_EQ(child<QLabel>("Label1")->text(), lang_string(LangText::Tags));
    EXPECT_FALSE(child<QProgressBar>("ProgressBar1")->isVisible());
    ASSERT_TRUE(child<QPlainTextEdit>("Memo1"));

    // One row per tag in use, in tag order, 18 pixels apart from the top.
    const auto* box = child<QScrollArea>("ScrollBox1");
    int row = 0;
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        const auto* chk = w.findChild<QCheckBox*>(QStringLiteral("tags_chk_%1").arg(k));
        const auto* img = w.findChild<QLabel*>(QStringLiteral("tags_img_%1").arg(k));
        if (k != 1 && k != 2 && k != 4) {
            EXPECT_FALSE(chk) << k;
            continue;
        }
        SCOPED_TRACE(k);
        ASSERT_TRUE(chk && img);
        const int top = 2 + 18 * row++;
        EXPECT_EQ(img->geometry(), QRect(2, top, 16, 16));
        EXPECT_EQ(chk->pos(), QPoint(20, top));
        EXPECT_EQ(chk->width(), box->width() - 50);
        EXPECT_EQ(chk->text(), tags.category(k).capt);
        EXPECT_EQ(img->pixmap().toImage().pixel(8, 8), tags.category(k).bmp.pixel(8, 8));
    }
    EXPECT_EQ(row, 3);
}

TEST_F(FindByNameWindow, FindIsEnabledExactlyWithATextOrACheckedTag)
{
    auto* memo = child<QPlainTextEdit>("Memo1");
    auto* tag2 = child<QCheckBox>("tags_chk_2");
    struct Case {
        const char* memo;
        bool tag;
        bool enabled;
    };
    const Case cases[] = {
        { "", false, false },
        { "\n\n", false, false },
        { "sans", false, true },
        { "\nmono\n", false, true },
        { "", true, true },
        { "sans", true, true },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.memo) + (k.tag ? " + tag" : ""));
        memo->setPlainText(QLatin1String(k.memo));
        if (tag2->isChecked() != k.tag)
            tag2->click();
        EXPECT_EQ(button()->isEnabled(), k.enabled);
    }
}

TEST_F(FindByNameWindow, SearchLoadsTheMatchesAndSaysHowManyFound)
{
    child<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("Shapes\nln p"));
    QStringList messages;
    QObject::connect(child<QStatusBar>("StatusBar1"), &QStatusBar::messageChanged, &w, [&](const QString& m) { messages << m; });
    button()->click();
    ASSERT_GE(messages.size(), 3);
    EXPECT_EQ(messages[0], lang_string(LangText::CollectingFiles));
    EXPECT_EQ(messages[1], found(0));
    EXPECT_FALSE(w.searching());
    EXPECT_EQ(shown(), (QStringList { "plain.ttf", "shapes.ttf" }));
    EXPECT_EQ(status(), lang_string(LangText::Finished) + QStringLiteral(". ") + found(2));
    EXPECT_EQ(button()->text(), lang_string(LangText::FindAgain));
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_TRUE(child<QPlainTextEdit>("Memo1")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>("tags_chk_2")->isEnabled());
    EXPECT_FALSE(child<QProgressBar>("ProgressBar1")->isVisible());

    // Again with the tag alone, not clearing: the tagged font joins the list.
    child<QPlainTextEdit>("Memo1")->clear();
    child<QCheckBox>("tags_chk_2")->click();
    child<QCheckBox>("CheckBox1")->click();
    button()->click();
    EXPECT_EQ(shown(), (QStringList { "plain.ttf", "shapes.ttf", "cff.otf" }));
    EXPECT_EQ(status(), lang_string(LangText::Finished) + QStringLiteral(". ") + found(1));
}

// While the search runs the inputs are disabled and the button says "stop"; its click ends
// the search, which loads what it found so far.
TEST_F(FindByNameWindow, SecondClickStopsTheSearch)
{
    child<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("ln"));
    bool inputs_disabled = false;
    QString button_text;
    // plain.ttf, the first candidate, matches.
    after_candidate(1, [&] {
        inputs_disabled = !child<QPlainTextEdit>("Memo1")->isEnabled() && !child<QCheckBox>("CheckBox1")->isEnabled()
            && !child<QCheckBox>("tags_chk_1")->isEnabled();
        button_text = button()->text();
        button()->click();
    });
    button()->click();
    EXPECT_TRUE(inputs_disabled);
    EXPECT_EQ(button_text, lang_string(LangText::Stop));
    EXPECT_EQ(shown(), QStringList { "plain.ttf" });
    EXPECT_EQ(status(), lang_string(LangText::Stopped) + QStringLiteral(". ") + found(1));
    EXPECT_EQ(button()->text(), lang_string(LangText::FindAgain));
}

// Closing the modal window during a search stops it; the window goes only after the search.
TEST_F(FindByNameWindow, ClosingDuringTheSearchStopsIt)
{
    w.hide();
    c.Fill_List_From_FileList({ tmp.filePath(QStringLiteral("cff.otf")) }, true, false, false);
    child<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("shapes"));
    after_candidate(1, [&] { w.close(); });
    QTimer::singleShot(0, button(), &QPushButton::click);
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_FALSE(w.searching());
    EXPECT_TRUE(w.search().stopped());
    EXPECT_EQ(shown(), QStringList()); // cleared at the start, nothing found before the stop
}

// The command: in the File menu and beside the folder tree, with its language text; it opens
// the window centred over the main window, searches the folders selected in the tree and the
// list shows what was found.
TEST(FindByNameCommand, OpensTheWindowOverTheMainWindowAndTheListShowsTheMatches)
{
    ensure_gui<QApplication>();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* f : { "plain.ttf", "shapes.ttf" })
        ASSERT_TRUE(QFile::copy(fixture(f), dir.filePath(QLatin1String(f))));
    ProgramWindow form({ dir.path() });
    form.show();
    ASSERT_TRUE(wait_for([&] { return !form.startup_pending() && form.catalogue().Matrix_Orig.size() == 2; }));

    auto* action = form.findChild<QAction*>(QStringLiteral("A_FindByName"));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->text(), lang_string(LangText::FindByFontName));
    EXPECT_TRUE(form.menuBar()->actions().at(0)->menu()->actions().contains(action));
    const auto* tree_button = form.frame().panTree1->findChild<QToolButton*>(QStringLiteral("A_FindByName_button"));
    ASSERT_TRUE(tree_button);
    EXPECT_EQ(tree_button->defaultAction(), action);

    ASSERT_TRUE(tree_go_to(*form.frame().Tree1, dir.path()));
    QRect window;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<TForm_FindByName1*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        modal = w->isModal();
        window = w->frameGeometry();
        w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("shapes"));
        w->findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click();
        w->close();
    });
    action->trigger();
    EXPECT_TRUE(modal);
    // Centred, give or take the frame the platform puts around a window once it is shown.
    const QPoint off = window.center() - form.frameGeometry().center();
    EXPECT_LE(std::abs(off.x()), 8);
    EXPECT_LE(std::abs(off.y()), 8);
    EXPECT_FALSE(form.findChild<TForm_FindByName1*>()); // destroyed when closed
    ASSERT_EQ(form.catalogue().Matrix.size(), 1u);
    EXPECT_EQ(form.catalogue().Matrix[0]->FName, QStringLiteral("shapes.ttf"));
    EXPECT_TRUE(wait_for([&] { return all_read(form.catalogue()); }));
}

} // namespace
