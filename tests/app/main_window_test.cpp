// The program as it starts: the helper switches end at once, a folder argument fills the
// list with that folder's fonts read in the background, the selection switches select after
// loading, and closing stops the workers and empties the catalogue. The installed fonts: the
// mark on them, the notice of their mode, and fonts installed while the program runs.

#include "program_window.h"

#include "app/font_info_commands.h"
#include "app/window_frame.h"
#include "catalogue/folder_suggestions.h"
#include "catalogue/system_folders.h"
#include "catalogue/ui/folder_tree.h"
#include "catalogue/ui/path_box.h"
#include "catalogue/ui/path_history_button.h"
#include "fontinfo/ui/char_map_page.h"
#include "fontinfo/ui/font_info_window.h"
#include "gui_app.h"
#include "listview/ui/lister.h"
#include "tags/ui/filter_window.h"
#include "tags/ui/tag_color_menu.h"
#include "tags/ui/tags_panel.h"
#include "persist/lang_text_ids.h"
#include "persist/lnl_fixture.h"
#include "persist/tag_file.h"
#include "listview/list_selection.h"
#include "platform/installed_fonts.h"
#include "records/name_list.h"
#include "test_paths.h"
#include "tree_go_to.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace {

class MainWindowStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensure_gui<QApplication>();
        ASSERT_TRUE(dir.isValid());
        for (const char* name : { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf" }) {
            const QString from = system_font((std::string("dejavu/") + name).c_str());
            SKIP_UNLESS_EXISTS(from);
            ASSERT_TRUE(QFile::copy(from, dir.filePath(QLatin1String(name))));
        }
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        ASSERT_TRUE(QFile::copy(system_font("dejavu/DejaVuSansMono.ttf"), dir.filePath(QStringLiteral("sub/Mono.ttf"))));
    }

    // Starts the window with `args` and waits until the start-up step has loaded and read.
    std::unique_ptr<ProgramWindow> start(const QStringList& args)
    {
        auto form = std::make_unique<ProgramWindow>(args);
        form->show();
        const bool done = wait_for([&] {
            return !form->startup_pending() && !form->catalogue().Matrix_Orig.empty() && all_read(form->catalogue())
                && form->workers().Thread1.Count() == 0 && form->workers().Thread_Full_List_Update.Count() == 0
                && !form->list().drawing_pending();
        });
        EXPECT_TRUE(done);
        return form;
    }

    static QStringList file_names(const Catalogue& c)
    {
        QStringList names;
        for (PFontRec fr : c.Matrix)
            names.append(fr->FName);
        return names;
    }

    QTemporaryDir dir;
};

QAction* action_named(const TForm1& form, const QString& text)
{
    for (QAction* a : form.findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}

// The user's data and cache folders in a temporary folder while it lives, so fonts installed
// for a test reach nothing of the user's; fontconfig finds the font folder there whenever its
// configuration is loaded. Afterwards the installed names are the machine's again.
class UserDataFolders {
public:
    UserDataFolders()
    {
        EXPECT_TRUE(root_.isValid());
        for (const Variable& v : kVariables) {
            saved_.push_back(qEnvironmentVariableIsSet(v.name) ? std::optional(qgetenv(v.name)) : std::nullopt);
            const QString folder = root_.filePath(QLatin1String(v.folder));
            EXPECT_TRUE(QDir().mkpath(folder));
            qputenv(v.name, QFile::encodeName(folder));
        }
    }

    ~UserDataFolders()
    {
        for (size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i])
                qputenv(kVariables[i].name, *saved_[i]);
            else
                qunsetenv(kVariables[i].name);
        }
        reload_installed_fonts();
        Installed_Fonts_Prepare();
    }

    QString fonts() const { return root_.filePath(QStringLiteral("share/fonts")); }

private:
    struct Variable {
        const char* name;
        const char* folder;
    };
    static constexpr Variable kVariables[] = { { "XDG_DATA_HOME", "share" }, { "XDG_CACHE_HOME", "cache" } };
    QTemporaryDir root_;
    std::vector<std::optional<QByteArray>> saved_;
};

} // namespace

TEST_F(MainWindowStart, HelperSwitchesEndAtOnceWithoutWindowTouchingNothing)
{
    const QString list = dir.filePath(QStringLiteral("list.tmp"));
    const QString font = dir.filePath(QStringLiteral("DejaVuSans.ttf"));
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(font.toUtf8() + "\n");
    f.close();
    for (const QString& sw : { QStringLiteral("/installfonts="), QStringLiteral("/delfiles=") }) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display and no usable platform: opening a window would make the program fail.
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("none-such-platform"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(LN_APP), { sw + list });
        ASSERT_TRUE(p.waitForFinished(10000)) << sw.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << sw.toStdString();
        // 1000 + nothing done; a POSIX parent sees the low eight bits of it.
        EXPECT_EQ(p.exitCode(), 1000 & 0xFF) << sw.toStdString();
        EXPECT_TRUE(QFile::exists(list));
        EXPECT_TRUE(QFile::exists(font));
    }
}

TEST_F(MainWindowStart, FolderArgumentLoadsThatFolderOnly)
{
    const auto form = start({ dir.path() });
    const Catalogue& c = form->catalogue();
    EXPECT_EQ(file_names(c), (QStringList { "DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "DejaVuSerif.ttf" }));
    EXPECT_TRUE(c.F_Multiple_Loaded_Folders().contains(dir.path()));
    for (PFontRec fr : c.Matrix) {
        EXPECT_TRUE(fr->FontLoaded) << fr->FName.toStdString();
        EXPECT_GT(fr->Font_Width_Curr, 0) << fr->FName.toStdString();
    }
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Letternest ")));
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" x64")));
    // The picture on screen is the list drawn in the fonts' faces: some ink in the first row.
    const QImage& shown = form->list().painter.bmpList1_Overlay;
    ASSERT_FALSE(shown.isNull());
    const int y = form->list().geometry.title_h() + form->list().geometry.Cell_WhiteSpace_Top + 30;
    bool ink = false;
    for (int x = 5; x < 300 && !ink; ++x)
        ink = qGray(shown.pixel(x, y)) < 100;
    EXPECT_TRUE(ink);
}

TEST_F(MainWindowStart, SelectionSwitchesSelectAfterLoading)
{
    struct Case {
        QStringList extra;
        QStringList selected;
    };
    const Case cases[] = {
        { { QStringLiteral("/sel_n=2") }, { QStringLiteral("DejaVuSans.ttf") } },
        { { QStringLiteral("/sel_f=BOLD") }, { QStringLiteral("DejaVuSans-Bold.ttf") } },
        { { QStringLiteral("/sel_f=serif,-bold") }, { QStringLiteral("DejaVuSans-Bold.ttf"), QStringLiteral("DejaVuSerif.ttf") } },
        // sel_f wins over sel_n.
        { { QStringLiteral("/sel_n=1"), QStringLiteral("/sel_f=serif") }, { QStringLiteral("DejaVuSerif.ttf") } },
    };
    for (const Case& k : cases) {
        const auto form = start(QStringList { dir.path() } + k.extra);
        QStringList selected;
        for (PFontRec fr : form->catalogue().Matrix)
            if (fr->Sel)
                selected.append(fr->FName);
        EXPECT_EQ(selected, k.selected) << k.extra.join(u' ').toStdString();
        EXPECT_EQ(form->catalogue().F_Sel_Cnt(), k.selected.size());
        // The selection applies to the first load only.
        EXPECT_EQ(form->startup_selection_kind(), 0);
    }
}

TEST_F(MainWindowStart, ClosingStopsLoadingAndEmptiesTheCatalogue)
{
    auto form = std::make_unique<ProgramWindow>(QStringList { dir.path() });
    form->show();
    ASSERT_TRUE(wait_for([&] { return !form->catalogue().Matrix_Orig.empty(); }));
    // Closing while the records may still be read: nothing is touched after it returns.
    form->close();
    EXPECT_TRUE(form->catalogue().Matrix_Orig.empty());
    EXPECT_TRUE(form->catalogue().F_Program_is_Closing());
    EXPECT_EQ(form->workers().Thread1.Count(), 0);
    form.reset();
}

// One resize of the list sizes its pictures to it and draws it once.
TEST_F(MainWindowStart, OneResizeOfTheListDrawsItOnce)
{
    const auto form = start({ dir.path() });
    TLister* lister = form->list_control();
    int drawn = 0;
    QObject::connect(&form->list().painter, &ListPainter::presented, [&] { ++drawn; });
    lister->resize(lister->width() - 40, lister->height() - 30);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(form->list().painter.bmpList1.size(), lister->size());
}

TEST_F(MainWindowStart, ListAnswersClicksKeysAndItsContextMenu)
{
    const auto form = start({ dir.path() });
    QApplication::setActiveWindow(form.get());
    TLister* lister = form->list_control();
    const auto* counter = form->findChild<QLabel*>(QStringLiteral("lbCount1"));
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->text(), QStringLiteral("0/3"));
    const ListGeometry& g = form->list().geometry;
    const QPoint row1(300, g.row_top(1) + g.List_Rec_H / 2);
    QMouseEvent press(QEvent::MouseButtonPress, row1, lister->mapToGlobal(row1), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(lister, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, row1, lister->mapToGlobal(row1), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(lister, &release);
    EXPECT_TRUE(lister->hasFocus());
    EXPECT_EQ(counter->text(), QStringLiteral("1/3"));
    // Keys go to the window's preview first: Down moves the selection, Ctrl+A takes all.
    auto key = [&](int k, Qt::KeyboardModifiers m) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &e);
    };
    key(Qt::Key_Down, {});
    EXPECT_TRUE(form->catalogue().Matrix[2]->Sel);
    EXPECT_EQ(counter->text(), QStringLiteral("1/3"));
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(counter->text(), QStringLiteral("3/3"));
    // The context menu's copy puts the names on the clipboard, one per line.
    auto* menu = form->findChild<QMenu*>(QStringLiteral("pmLister1"));
    ASSERT_TRUE(menu);
    QAction* copy = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == lang_string(216))
            copy = a;
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isEnabled());
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().split(u'\n').size(), 3);
    // Delete takes the selected fonts off the list (the files stay).
    key(Qt::Key_Delete, {});
    EXPECT_TRUE(form->catalogue().Matrix.empty());
    EXPECT_EQ(counter->text(), QStringLiteral("0/0"));
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("DejaVuSans.ttf"))));
}

// The information window opens from a click on a row's font name, and from "Char map..." in the
// context menu for the first selected font, on the character map; without a selection the
// item does nothing.
TEST_F(MainWindowStart, FontNameClickAndCharMapOpenTheInformationWindow)
{
    const auto form = start({ dir.path() });
    TForm_FontInfo1& info = form->font_info().window();
    EXPECT_TRUE(form->list().painter.hints.font_name_opens_info);
    auto* menu = form->findChild<QMenu*>(QStringLiteral("pmLister1"));
    ASSERT_TRUE(menu);
    auto* char_map = form->findChild<QAction*>(QStringLiteral("A_CharMap"));
    ASSERT_TRUE(char_map);
    ASSERT_TRUE(menu->actions().contains(char_map));
    EXPECT_EQ(char_map->text(), lang_string(LangText::CharMap) + QStringLiteral("..."));
    EXPECT_FALSE(char_map->isEnabled());
    form->font_info().A_CharMap();
    EXPECT_FALSE(info.isVisible());

    const Catalogue& c = form->catalogue();
    const ListGeometry& g = form->list().geometry;
    TLister* lister = form->list_control();
    const QPoint name_of_row1(10, g.row_top(1) + g.Cell_Title_H / 2);
    QMouseEvent press(QEvent::MouseButtonPress, name_of_row1, lister->mapToGlobal(name_of_row1), Qt::LeftButton,
        Qt::LeftButton, {});
    QCoreApplication::sendEvent(lister, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, name_of_row1, lister->mapToGlobal(name_of_row1), Qt::LeftButton,
        Qt::NoButton, {});
    QCoreApplication::sendEvent(lister, &release);
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.Curr_Font(), c.Matrix[1]);
    EXPECT_EQ(info.char_map().font(), c.Matrix[1]);
    EXPECT_TRUE(info.windowTitle().startsWith(c.Matrix[1]->FontName));

    auto* tabs = info.findChild<QTabWidget*>(QStringLiteral("sPageControl2"));
    ASSERT_TRUE(tabs);
    tabs->setCurrentIndex(1);
    form->interaction().selection.press(2, false, false, false);
    EXPECT_TRUE(char_map->isEnabled());
    char_map->trigger();
    EXPECT_EQ(info.Curr_Font(), c.Matrix[2]);
    EXPECT_EQ(tabs->currentWidget(), &info.char_map());
}

TEST_F(MainWindowStart, SaveListWritesAListThatOpensAgain)
{
    const auto form = start({ dir.path() });
    QAction* save = action_named(*form, lang_string(143) + QStringLiteral("..."));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The save dialog is answered with a name without extension: ".lnl" is added.
    const QString chosen = dir.filePath(QStringLiteral("mine"));
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->selectFile(chosen);
        static_cast<QDialog*>(dialog)->accept(); // as the dialog's own button does
    });
    save->trigger();
    const QString saved = chosen + QStringLiteral(".lnl");
    ASSERT_TRUE(QFile::exists(saved));
    Catalogue& c = form->catalogue();
    c.Clear_List(true);
    c.Fill_List_From_LNL(saved, true, false);
    EXPECT_EQ(file_names(c), (QStringList { "DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "DejaVuSerif.ttf" }));
}

TEST_F(MainWindowStart, ListCommandsKeepToTheListAndSayWhenSavingFails)
{
    const auto form = start({ dir.path() });
    QApplication::setActiveWindow(form.get());
    Catalogue& c = form->catalogue();
    TLister* lister = form->list_control();
    auto* path = form->findChild<QLineEdit*>(QStringLiteral("edPath"));
    ASSERT_TRUE(path);
    auto key = [&](int k, Qt::KeyboardModifiers m) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &e);
    };
    lister->setFocus();
    key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(c.F_Sel_Cnt(), 3);
    // In the path box, Delete and Ctrl+Delete edit the text; the fonts stay on the list.
    path->setFocus();
    path->setText(QStringLiteral("abc def"));
    path->setCursorPosition(0);
    key(Qt::Key_Delete, {});
    EXPECT_EQ(path->text(), QStringLiteral("bc def"));
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(path->text(), QStringLiteral("def"));
    EXPECT_EQ(c.Matrix.size(), 3u);

    // Saving into a name that is taken by a folder fails, and says so. The dialog starts in the
    // folder of the path box: there, so that choosing a name in it involves no change of folder,
    // which the dialog would make in its own time.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.lnl")));
    path->setText(dir.path());
    QAction* save = action_named(*form, lang_string(143) + QStringLiteral("..."));
    ASSERT_TRUE(save);
    QString told;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // The name typed into the dialog's name box, and the dialog closed as chosen: its own
            // selecting and accepting work in their own time and could step into "taken.lnl",
            // the folder the name completes to.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            name->setText(QStringLiteral("taken"));
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            told = box->text();
            box->accept();
        }
    });
    answer.start(10);
    save->trigger();
    answer.stop();
    EXPECT_EQ(told, lang_string(142));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("taken.lnl"))).isDir());

    // In the list, Delete takes one font off; Ctrl+Delete clears the list.
    QApplication::setActiveWindow(form.get());
    lister->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), lister);
    for (size_t i = 1; i < c.Matrix.size(); ++i)
        c.set_Sel(c.Matrix[i], false);
    key(Qt::Key_Delete, {});
    EXPECT_EQ(c.Matrix.size(), 2u);
    ASSERT_TRUE(wait_for([&] { return !form->list().drawing_pending(); }));
    // The separator under the first row is gone from the picture with the rows.
    const ListPainter& painter = form->list().painter;
    const QPoint separator(painter.bmpList1.width() / 2, form->list().geometry.Cell_H);
    const QRgb back = painter.bmpList1.pixel(separator.x(), 2 * form->list().geometry.List_Rec_H + 20); // below the rows
    ASSERT_NE(painter.bmpList1_Overlay.pixel(separator), back);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(c.Matrix_Orig.empty());
    EXPECT_EQ(painter.bmpList1_Overlay.pixel(separator), back);
}

// A list with more fonts than any collection is not opened: a message says so, and the fonts
// on the list stay.
TEST_F(MainWindowStart, OpenListRefusesAListOfTooManyFontsAndKeepsTheList)
{
    const auto form = start({ dir.path() });
    Catalogue& c = form->catalogue();
    const QStringList before = file_names(c);
    const QString huge = dir.filePath(QStringLiteral("huge.lnl"));
    ASSERT_TRUE(write_bytes(huge, "LetternestList5\n#step:1\n" + QByteArray("a\n").repeated(kMaxListRecords + 1)));
    QAction* open = action_named(*form, lang_string(LangText::OpenList) + QStringLiteral("..."));
    ASSERT_TRUE(open);
    QString told;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // The whole path typed into the name box, and the dialog closed as chosen: its own
            // accepting never closed it once an earlier test of the same run had used a dialog.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            name->setText(huge);
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            told = box->text();
            box->accept();
        }
    });
    answer.start(10);
    open->trigger();
    answer.stop();
    EXPECT_EQ(told, too_many_records_message(huge));
    EXPECT_EQ(file_names(c), before);
    EXPECT_FALSE(c.F_Multiple_Loaded_LNL().contains(huge));
}

TEST_F(MainWindowStart, LongListReadShowsItsFirstRowsBeforeItEnds)
{
    const auto form = start({ dir.path() });
    QStringList lines = v5_header();
    for (int i = 0; i < 150; ++i)
        lines += example_record(dir.filePath(QStringLiteral("DejaVuSans.ttf")));
    const QString list = dir.filePath(QStringLiteral("long.lnl"));
    ASSERT_TRUE(write_lines(list, lines));
    Catalogue& c = form->catalogue();
    int drawn_while_reading = 0;
    QObject::connect(&form->list().painter, &ListPainter::presented, [&] {
        if (c.F_Loading_List() && !c.Matrix.empty() && c.Matrix.size() < 150)
            ++drawn_while_reading;
    });
    c.Fill_List_From_LNL(list, true, false);
    EXPECT_EQ(c.Matrix.size(), 150u);
    EXPECT_GT(drawn_while_reading, 0);
}

// File › Installed fonts lists the installed families by name, each marked as installed, under
// a notice of what the mode is, in the language chosen; opening a folder leaves the mode, and
// its files are marked by family and style.
TEST_F(MainWindowStart, InstalledFontsAreMarkedUnderTheirNoticeUntilAFolderOpens)
{
    const auto form = start({ dir.path() });
    Catalogue& c = form->catalogue();
    const auto* notice = form->findChild<QLabel*>(QStringLiteral("pan_SysFonts_Warning1"));
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->isVisible());
    QAction* installed = action_named(*form, lang_string(LangText::ShowInstalledFonts));
    ASSERT_TRUE(installed);
    installed->trigger();
    ASSERT_TRUE(c.F_is_System_Fonts_List_Loaded());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->wordWrap());
    EXPECT_EQ(notice->text(), lang_string(233));
    {
        struct BuiltInLanguageAgain {
            ~BuiltInLanguageAgain() { Lang_Change(kBuiltInPack, {}); }
        } restore;
        ASSERT_TRUE(Lang_Change(QStringLiteral("ru.lang"), { QStringLiteral(LN_LANG_BUILD) }));
        EXPECT_EQ(notice->text(), QStringLiteral("В режиме отображения «установленных экранных шрифтов» показан список, как его "
                                                 "видят все программы. Функции работы с файлами шрифтов недоступны."));
    }

    // A row is read when it is drawn: the family's row is brought to the top.
    const auto row = std::find_if(c.Matrix.begin(), c.Matrix.end(), [](PFontRec fr) { return fr->FontName == u"DejaVu Sans"; });
    ASSERT_NE(row, c.Matrix.end());
    const PFontRec family = *row;
    form->list().scroll_to(-int64_t(row - c.Matrix.begin()) * form->list().geometry.List_Rec_H);
    ASSERT_TRUE(wait_for([&] { return family->FontLoaded || family->Load_Error; }));
    EXPECT_TRUE(family->F_is_Installed_Font);

    QAction* open_folder = action_named(*form, lang_string(LangText::OpenFolder) + QStringLiteral("..."));
    ASSERT_TRUE(open_folder);
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->selectFile(dir.path());
        static_cast<QDialog*>(dialog)->accept();
    });
    open_folder->trigger();
    EXPECT_FALSE(c.F_is_System_Fonts_List_Loaded());
    EXPECT_FALSE(notice->isVisible());
    ASSERT_EQ(file_names(c), (QStringList { "DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "DejaVuSerif.ttf" }));
    ASSERT_TRUE(wait_for([&] { return all_read(c); }));
    for (PFontRec fr : c.Matrix)
        EXPECT_TRUE(fr->F_is_Installed_Font) << fr->FName.toStdString();
}

// A font copied into the user's font folder while the program runs counts as installed once
// its folder is listed again (the records listed already keep their mark), whether the font
// folder was there at start or was made later.
TEST_F(MainWindowStart, FontCopiedIntoTheFontFolderCountsAsInstalledWhenListedAgain)
{
    const QString shown = dir.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(QDir().mkpath(shown));
    ASSERT_TRUE(QFile::copy(fixture("plain.ttf"), shown + QStringLiteral("/LNPlain.ttf")));
    const QString entry = QStringLiteral("LN Plain Regular");
    for (const bool folder_at_start : { true, false }) {
        SCOPED_TRACE(folder_at_start ? "font folder there at start" : "font folder made later");
        const UserDataFolders user;
        if (folder_at_start) {
            ASSERT_TRUE(QDir().mkpath(user.fonts()));
        }
        const auto form = start({ shown });
        Catalogue& c = form->catalogue();
        ASSERT_EQ(c.Matrix.size(), 1u);
        EXPECT_FALSE(c.Matrix[0]->F_is_Installed_Font);
        EXPECT_FALSE(Installed_Font_Names().contains(entry));
        if (!folder_at_start) {
            EXPECT_NE(form->font_folder_watcher().watched_path(), user.fonts());
            ASSERT_TRUE(QDir().mkpath(user.fonts()));
            ASSERT_TRUE(wait_for([&] { return form->font_folder_watcher().watched_path() == user.fonts(); }));
        }
        ASSERT_EQ(form->font_folder_watcher().watched_path(), user.fonts());

        ASSERT_TRUE(QFile::copy(fixture("plain.ttf"), user.fonts() + QStringLiteral("/LNPlain.ttf")));
        ASSERT_TRUE(wait_for([&] { return Installed_Font_Names().contains(entry); }, 60000));
        EXPECT_FALSE(c.Matrix[0]->F_is_Installed_Font);
        c.Fill_List_From_Folder(shown, true, false, false);
        ASSERT_TRUE(wait_for([&] { return c.Matrix.size() == 1 && all_read(c); }));
        EXPECT_TRUE(c.Matrix[0]->F_is_Installed_Font);
    }
}

// The left pane: F6 hides and shows it with the tree filling its top and the list narrowing
// and widening; Ctrl+F moves only the radio marks; Ctrl+L hides it like F6. Tab moves the
// focus between the tree and the list only. A folder below a drive that holds a tag file is
// drawn pale yellow with a star.
TEST_F(MainWindowStart, LeftPaneModesTabAndTheFolderTree)
{
    const auto form = start({ dir.path() });
    // A desktop's window, taller than the test screen's fresh one.
    form->resize(1000, 780);
    QApplication::setActiveWindow(form.get());
    WindowFrame& frame = form->frame();
    TLister* lister = form->list_control();
    const auto settle = [] { QCoreApplication::processEvents(); QCoreApplication::processEvents(); };
    const auto marks = [&] {
        return std::vector<bool> { frame.N_Show_Tree1->isChecked(), frame.N_Show_Favorites1->isChecked(), frame.N_Show_List_Only1->isChecked() };
    };
    ASSERT_TRUE(frame.panLeft1->isVisible());
    EXPECT_EQ(frame.N_Show_Tree1->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(frame.N_Show_Favorites1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(frame.N_Show_List_Only1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    const int narrow = lister->width();

    frame.N_Show_Tree1->trigger(); // F6
    settle();
    EXPECT_FALSE(frame.panLeft1->isVisible());
    EXPECT_EQ(marks(), (std::vector<bool> { false, false, true }));
    EXPECT_GT(lister->width(), narrow + 200);
    frame.N_Show_Tree1->trigger(); // F6 again
    settle();
    EXPECT_TRUE(frame.panLeft1->isVisible());
    EXPECT_TRUE(frame.Tree1->isVisible());
    EXPECT_EQ(marks(), (std::vector<bool> { true, false, false }));
    EXPECT_EQ(lister->width(), narrow);
    EXPECT_GT(frame.panTree1->height(), frame.panTags1->height());

    frame.N_Show_Favorites1->trigger(); // Ctrl+F
    settle();
    EXPECT_TRUE(frame.panLeft1->isVisible());
    EXPECT_EQ(marks(), (std::vector<bool> { false, true, false }));
    frame.N_Show_List_Only1->trigger(); // Ctrl+L
    settle();
    EXPECT_FALSE(frame.panLeft1->isVisible());
    frame.Page_Show(WindowFrame::TreeMode);
    settle();

    // Tab: tree → list → tree; in any other control it stays where it is.
    const auto tab = [] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &e);
    };
    frame.Tree1->setFocus();
    ASSERT_TRUE(frame.Tree1->hasFocus());
    tab();
    EXPECT_TRUE(lister->hasFocus());
    tab();
    EXPECT_TRUE(frame.Tree1->hasFocus());
    frame.edPath1->setFocus();
    tab();
    EXPECT_TRUE(frame.edPath1->hasFocus());

    // A tagged folder below the temporary folder's drive, drawn marked.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("tagged")));
    QFile tags(dir.filePath(QStringLiteral("tagged/LetternestInfo.ini")));
    ASSERT_TRUE(tags.open(QIODevice::WriteOnly));
    tags.write("[a.ttf]\r\nstar=1\r\n");
    tags.close();
    ASSERT_TRUE(tree_go_to(*frame.Tree1, dir.filePath(QStringLiteral("tagged"))));
    const QModelIndex tagged = frame.Tree1->currentIndex();
    EXPECT_TRUE(marks_tag_folder(tagged));
    EXPECT_EQ(frame.edPath1->text(), QDir::toNativeSeparators(dir.filePath(QStringLiteral("tagged"))));
    frame.Tree1->clearSelection();
    settle();
    const QImage shown = frame.Tree1->viewport()->grab().toImage();
    const QRect row = frame.Tree1->visualRect(tagged);
    EXPECT_EQ(shown.pixelColor(row.right() - 2, row.center().y()), QColor(0xFF, 0xFF, 0xDD));
    bool star = false;
    for (int x = 0; x < 14; ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            star = star || shown.pixelColor(x, y) == QColor(0xFF, 0xC8, 0x00);
    EXPECT_TRUE(star);

    // A drive holding a tag file is not marked.
    FolderTreeModel drives({ dir.filePath(QStringLiteral("tagged")) });
    const QModelIndex drive = drives.index(0, 0, drives.computer());
    EXPECT_TRUE(drive.data(FolderTreeModel::DepthRole).toInt() == 1 && !marks_tag_folder(drive));
}

// Enter in the tree opens the selected folder, Ctrl+Enter with its subfolders; the history
// menu checks exactly the folders the list was loaded from.
TEST_F(MainWindowStart, TreeOpensFoldersAndHistoryMarksTheLoadedOnes)
{
    const auto form = start({ dir.path() });
    WindowFrame& frame = form->frame();
    Catalogue& c = form->catalogue();
    const auto enter = [&](Qt::KeyboardModifiers m) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, m);
        QCoreApplication::sendEvent(frame.Tree1, &e);
    };
    ASSERT_TRUE(tree_go_to(*frame.Tree1, dir.path()));
    enter(Qt::ControlModifier);
    EXPECT_EQ(c.Matrix_Orig.size(), 4u);
    enter(Qt::NoModifier);
    EXPECT_EQ(c.Matrix_Orig.size(), 3u);

    const auto checked = [&] {
        frame.sbPathHistory1->pmHistory1Popup();
        QStringList out;
        for (QAction* a : frame.sbPathHistory1->history_menu()->actions())
            if (a->isChecked())
                out.append(a->data().toString());
        return out;
    };
    const QString top = with_slash(dir.path());
    const QString sub = with_slash(dir.filePath(QStringLiteral("sub")));
    EXPECT_EQ(checked(), QStringList { top });
    c.Fill_List_From_Folder(sub, true, false, false);
    EXPECT_EQ(checked(), QStringList { sub });
    EXPECT_EQ(c.PathHistory().items(), (QStringList { sub, top }));
}

// Enter in the path box takes the tree to the typed folder and opens it; a path that is not
// there opens nothing. Three quick presses select the whole path.
TEST_F(MainWindowStart, PathBoxOpensWhatIsTypedAndSelectsOnATripleClick)
{
    const auto form = start({ dir.path() });
    WindowFrame& frame = form->frame();
    Catalogue& c = form->catalogue();
    PathBox* box = frame.edPath1;
    const auto enter = [&] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &e);
    };
    box->setText(QDir::toNativeSeparators(dir.filePath(QStringLiteral("sub"))));
    enter(); // the tree reads its way there in the background, then opens it
    EXPECT_TRUE(wait_for([&] { return file_names(c) == QStringList { "Mono.ttf" }; }));
    EXPECT_EQ(frame.Tree1->folders().path(frame.Tree1->currentIndex()), dir.filePath(QStringLiteral("sub")));
    box->setText(dir.filePath(QStringLiteral("no such folder")));
    enter();
    EXPECT_TRUE(wait_for([&] { return c.Matrix_Orig.empty(); }));

    // Enter while the suggestions show: the highlighted one, or else what was typed, opens at
    // once (the completer sees the key first, as it does when the user types).
    auto* suggestions = new QCompleter(QStringList { dir.filePath(QStringLiteral("sub")), dir.path() }, box);
    box->setCompleter(suggestions);
    const auto enter_in_suggestions = [&](int highlighted) {
        box->setFocus();
        box->setText(dir.path());
        suggestions->setCompletionPrefix(dir.path());
        suggestions->complete();
        ASSERT_TRUE(suggestions->popup()->isVisible());
        if (highlighted >= 0)
            suggestions->popup()->setCurrentIndex(suggestions->completionModel()->index(highlighted, 0));
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(suggestions->popup(), &e);
        QCoreApplication::processEvents();
    };
    enter_in_suggestions(-1);
    EXPECT_FALSE(suggestions->popup()->isVisible());
    EXPECT_EQ(file_names(c).size(), 3);
    enter_in_suggestions(0);
    EXPECT_EQ(box->text(), dir.filePath(QStringLiteral("sub")));
    EXPECT_EQ(file_names(c), QStringList { "Mono.ttf" });

    box->setText(QStringLiteral("/some/path"));
    box->setCursorPosition(3);
    for (int i = 0; i < 3; ++i) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &release);
    }
    EXPECT_EQ(box->selectedText(), QStringLiteral("/some/path"));
}

// The path box suggests the folders the typed text may go on to. They are listed off the
// window's thread: nothing is there the moment a key is typed, the matches come a little later,
// at most so many of a folder of more subfolders than that, narrowing as more is typed.
TEST_F(MainWindowStart, PathBoxSuggestsFoldersListedOffTheWindowsThread)
{
    const auto form = start({ dir.path() });
    PathBox* box = form->frame().edPath1;
    const QString big = dir.filePath(QStringLiteral("big"));
    ASSERT_TRUE(QDir().mkpath(big));
    for (int i = 0; i < kSuggestedFolders + 20; ++i)
        ASSERT_TRUE(QDir(big).mkdir(QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0'))));
    QFile(big + QStringLiteral("/f.txt")).open(QIODevice::WriteOnly); // a file: never suggested
    ASSERT_TRUE(QDir(big).mkdir(QStringLiteral("other")));
    const QAbstractItemModel* suggested = box->completer()->model();
    ASSERT_EQ(suggested->rowCount(), 0);
    const auto type = [&](const QString& text) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(box, &e);
    };

    box->setFocus();
    box->clear();
    type(QDir::toNativeSeparators(big + QStringLiteral("/F")));
    EXPECT_EQ(suggested->rowCount(), 0);
    ASSERT_TRUE(wait_for([&] { return suggested->rowCount() > 0; }));
    EXPECT_EQ(suggested->rowCount(), kSuggestedFolders);
    EXPECT_EQ(suggested->index(0, 0).data().toString(), QDir::toNativeSeparators(big + QStringLiteral("/f000")));
    type(QStringLiteral("49"));
    ASSERT_TRUE(wait_for([&] { return suggested->rowCount() < kSuggestedFolders; }));
    EXPECT_EQ(suggested->rowCount(), 10); // f490 to f499
    EXPECT_EQ(suggested->index(9, 0).data().toString(), QDir::toNativeSeparators(big + QStringLiteral("/f499")));
}

// Starring a font marks its folder in the tree, unstarring unmarks it; the tree looks at that
// folder only, so a tag file that came meanwhile to another listed folder shows no mark yet.
TEST_F(MainWindowStart, TagChangesMarkOnlyTheirFoldersInTheTree)
{
    const auto form = start({ dir.path() });
    FolderTree& tree = *form->frame().Tree1;
    ASSERT_TRUE(tree_go_to(tree, dir.filePath(QStringLiteral("sub"))));
    const QModelIndex sub = tree.currentIndex();
    const QModelIndex top = sub.parent();
    ASSERT_EQ(tree.folders().path(top), dir.path());
    ASSERT_FALSE(marks_tag_folder(top));
    QFile elsewhere(dir.filePath(QStringLiteral("sub/LetternestInfo.ini")));
    ASSERT_TRUE(elsewhere.open(QIODevice::WriteOnly));
    elsewhere.write("[Mono.ttf]\r\nstar=1\r\n");
    elsewhere.close();

    form->interaction().selection.press(0, false, false, false);
    ASSERT_TRUE(form->tags().Stars_SetUnset(1, 1).stored_all());
    EXPECT_TRUE(marks_tag_folder(top));
    EXPECT_FALSE(marks_tag_folder(sub));
    ASSERT_TRUE(form->tags().Stars_SetUnset(1, 0).stored_all());
    EXPECT_FALSE(marks_tag_folder(top));
}

// Tags through the window: Space on three fonts of which one is starred stars all three, and
// again unstars them; Ctrl+2 does nothing while tag 2 is not in use and toggles it once added;
// the check box of a tag some selected fonts carry is grayed; a click on a filter row or on a
// tag label filters the list; showing the tags panel while the pane is hidden shows the pane.
TEST_F(MainWindowStart, TagsThroughTheWindow)
{
    const auto form = start({ dir.path() });
    QApplication::setActiveWindow(form.get());
    Catalogue& c = form->catalogue();
    TagsState& tags = form->tags();
    TagsPanel& panel = form->tags_panel();
    TLister* lister = form->list_control();
    ListSelection& sel = form->interaction().selection;
    lister->setFocus();
    const auto key = [&](int k, Qt::KeyboardModifiers m) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(lister, &e);
    };
    const auto stars = [&] {
        QString s;
        for (PFontRec fr : c.Matrix)
            s += fr->Categories[1] ? u'*' : u'-';
        return s;
    };
    sel.press(1, false, false, false);
    key(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(stars(), QStringLiteral("-*-"));
    sel.select_all();
    key(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(stars(), QStringLiteral("***"));
    key(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(stars(), QStringLiteral("---"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("LetternestInfo.ini"))));

    key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_FALSE(c.Matrix[0]->Categories[2]);
    EXPECT_FALSE(panel.check_box(2)->isVisible());
    panel.add_button()->click();
    ASSERT_TRUE(tags.is_visible(2));
    sel.press(0, false, false, false);
    lister->setFocus();
    key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_TRUE(c.Matrix[0]->Categories[2]);
    sel.select_all();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.check_box(2)->checkState(), Qt::PartiallyChecked);
    panel.check_box(2)->click(); // a grayed box sets the tag on all
    for (PFontRec fr : c.Matrix)
        EXPECT_TRUE(fr->Categories[2]);
    EXPECT_EQ(panel.filter_count(2)->text(), QStringLiteral("3"));

    // Filter rows: the star (none carries it now) leaves nothing; cleared, all come back.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel.filter_row(1), &press);
    EXPECT_TRUE(c.Matrix.empty());
    tags.clear_quick_filter();
    EXPECT_EQ(c.Matrix.size(), 3u);

    // A click on a tag label of a row: only that tag chosen, the filter page in front.
    sel.press(0, false, false, false);
    key(Qt::Key_Space, Qt::NoModifier);
    emit form->interaction().mouse.tag_filter_requested(1);
    EXPECT_EQ(c.Matrix.size(), 1u);
    EXPECT_EQ(panel.currentIndex(), 1);

    // The tags panel shown while the pane is hidden brings the pane back in folder tree mode.
    WindowFrame& frame = form->frame();
    frame.Page_Show(WindowFrame::ListOnlyMode);
    QAction* show_tags = form->findChild<QAction*>(QStringLiteral("A_Show_TagsPanel"));
    ASSERT_TRUE(show_tags);
    show_tags->trigger(); // hides the panel
    show_tags->trigger(); // shows it, and the pane
    EXPECT_TRUE(frame.panLeft1->isVisible());
    EXPECT_TRUE(frame.panTags1->isVisible());
    EXPECT_TRUE(frame.N_Show_Tree1->isChecked());
}

// The colour menu of a tag: 140 named colours (Transparent left out) in 8 columns of 20 as the
// list counts them, the last holding only YellowGreen; an item recolours the tag, opaque.
TEST_F(MainWindowStart, TagColorMenuOffersTheNamedColoursInColumns)
{
    const auto form = start({ dir.path() });
    TagsPanel& panel = form->tags_panel();
    TagColorMenu* menu = panel.color_menu();
    ASSERT_EQ(menu->items().size(), 140);
    std::vector<QStringList> columns(8);
    for (QToolButton* item : menu->items())
        columns.at(size_t(menu->column_of(item))).append(item->text());
    EXPECT_EQ(columns[0].front(), u"AliceBlue");
    EXPECT_EQ(columns[0].size(), 20);
    EXPECT_EQ(columns[6].size(), 19); // Transparent counted, not offered
    EXPECT_EQ(columns[7], QStringList { "YellowGreen" });

    panel.open_color_menu(1, QPoint(10, 10));
    const auto red = std::find_if(menu->items().begin(), menu->items().end(), [](QToolButton* b) { return b->text() == u"Red"; });
    ASSERT_NE(red, menu->items().end());
    (*red)->click();
    EXPECT_EQ(form->tags().category(1).color, 0xFFFF0000u);
    EXPECT_EQ(form->tags().category(1).bmp.pixelColor(8, 8), QColor(0xFF, 0, 0));
}

// The filter window filters by a word and by style bits, selects by text and clears again;
// item 0 of its tag list goes with no tag. The sort items move to whichever sort menu opens;
// sorting by width measures again once the widths are out of date.
TEST_F(MainWindowStart, FilterWindowAndSortMenus)
{
    const auto form = start({ dir.path() });
    Catalogue& c = form->catalogue();
    ASSERT_EQ(file_names(c), (QStringList { "DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "DejaVuSerif.ttf" }));
    QAction* show_filter = form->findChild<QAction*>(QStringLiteral("A_ShowFilter"));
    ASSERT_TRUE(show_filter);
    EXPECT_EQ(show_filter->shortcut(), QKeySequence(Qt::Key_F3));
    show_filter->trigger();
    auto* window = form->findChild<TForm_Filter*>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->width(), 480);
    auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    auto* places = window->findChild<QListWidget*>(QStringLiteral("CheckListBox1"));
    auto* tag_list = window->findChild<QListWidget*>(QStringLiteral("clbTags1"));
    auto* style_list = window->findChild<QListWidget*>(QStringLiteral("clbStyles1"));
    auto* filter = window->findChild<QPushButton*>(QStringLiteral("SpeedButton1"));
    auto* select = window->findChild<QPushButton*>(QStringLiteral("SpeedButton3"));
    auto* cancel = window->findChild<QPushButton*>(QStringLiteral("SpeedButton2"));
    auto* reset = window->findChild<QPushButton*>(QStringLiteral("SpeedButton4"));
    ASSERT_TRUE(memo && places && tag_list && style_list && filter && select && cancel && reset);
    ASSERT_EQ(style_list->count(), 7);

    // Tag items: 0 for the fonts without tags, then the tags in use.
    form->tags().add_tag();
    ASSERT_EQ(tag_list->count(), 3); // rebuilt: the new tag came
    const auto checks = [&] {
        QString s;
        for (int i = 0; i < tag_list->count(); ++i)
            s += tag_list->item(i)->checkState() == Qt::Checked ? u'x' : u'-';
        return s;
    };
    tag_list->item(1)->setCheckState(Qt::Checked);
    tag_list->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(checks(), QStringLiteral("-xx"));
    tag_list->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(checks(), QStringLiteral("x--"));
    tag_list->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(checks(), QStringLiteral("--x"));
    tag_list->item(2)->setCheckState(Qt::Unchecked);

    memo->setPlainText(QStringLiteral("SERIF\n"));
    filter->click();
    EXPECT_EQ(file_names(c), QStringList { "DejaVuSerif.ttf" });
    memo->clear();
    style_list->item(1)->setCheckState(Qt::Checked); // bold
    filter->click();
    EXPECT_EQ(file_names(c), QStringList { "DejaVuSans-Bold.ttf" });
    style_list->item(1)->setCheckState(Qt::Unchecked);

    // Selecting: the whole list, the matches selected.
    memo->setPlainText(QStringLiteral("serif\nbold"));
    places->item(0)->setCheckState(Qt::Unchecked);
    places->item(1)->setCheckState(Qt::Checked); // the file name ("Bold" is no part of the face name)
    select->click();
    EXPECT_EQ(file_names(c).size(), 3);
    EXPECT_EQ(c.F_Sel_Cnt(), 2);
    EXPECT_TRUE(c.Matrix[0]->Sel && !c.Matrix[1]->Sel && c.Matrix[2]->Sel);

    filter->click();
    EXPECT_EQ(file_names(c), (QStringList { "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf" }));
    cancel->click();
    EXPECT_EQ(file_names(c).size(), 3);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("serif\nbold"));
    reset->click();
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_EQ(places->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(places->item(1)->checkState(), Qt::Unchecked);

    // The sort items move to the menu that opens, in their order; those holding the font name
    // wait for the whole list to be read again after the filters.
    EXPECT_TRUE(wait_for([&] { return !form->workers().full_list_worker_running(); }));
    auto* tool = form->findChild<QToolButton*>(QStringLiteral("tbSort1"));
    auto* sort_menu = form->findChild<QMenu*>(QStringLiteral("pmSort1"));
    auto* list_menu = form->findChild<QMenu*>(QStringLiteral("N_Sort2"));
    ASSERT_TRUE(tool && sort_menu && list_menu);
    tool->click();
    const QList<QAction*> items = sort_menu->actions();
    EXPECT_EQ(items.size(), 11);
    sort_menu->close();
    form->interaction().mouse.context_menu_requested();
    EXPECT_EQ(list_menu->actions(), items);
    EXPECT_TRUE(sort_menu->actions().isEmpty());
    form->findChild<QMenu*>(QStringLiteral("pmLister1"))->close();
    auto* by_width = form->findChild<QAction*>(QStringLiteral("N_Sort_by_Width1"));
    ASSERT_TRUE(by_width);
    EXPECT_TRUE(by_width->isEnabled()); // every font is read
    EXPECT_FALSE(form->findChild<QAction*>(QStringLiteral("N_FullListLoad_Info1"))->isVisible());

    // The row height dragged: the widths are out of date until the next sort by width.
    const QString caption = by_width->text();
    form->list().List_Rec_H_Do_Changed(true);
    EXPECT_NE(by_width->text(), caption);
    for (const auto& fr : c.Matrix_Orig)
        fr->Font_Width_Curr = 0;
    by_width->trigger();
    EXPECT_EQ(by_width->text(), caption);
    EXPECT_FALSE(form->list().geometry.List_Rec_H_Was_Changed);
    for (size_t i = 0; i < c.Matrix.size(); ++i) {
        EXPECT_GT(c.Matrix[i]->Font_Width_Curr, 0);
        if (i > 0) {
            EXPECT_LE(c.Matrix[i - 1]->Font_Width_Curr, c.Matrix[i]->Font_Width_Curr);
        }
    }
}

// The filter window is used from the keyboard: Tab walks its fields (the search lines keep no
// tab), Escape closes it. The main window's own Tab rule stays with the main window.
TEST_F(MainWindowStart, FilterWindowAnswersTabAndEscape)
{
    const auto form = start({ dir.path() });
    form->findChild<QAction*>(QStringLiteral("A_ShowFilter"))->trigger();
    auto* window = form->findChild<TForm_Filter*>();
    ASSERT_TRUE(window && window->isVisible());
    window->activateWindow();
    ASSERT_TRUE(wait_for([&] { return QApplication::activeWindow() == window; }));
    auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    memo->setFocus();
    ASSERT_TRUE(wait_for([&] { return memo->hasFocus(); }));
    const auto key = [](Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    };

    QList<QWidget*> reached;
    for (int i = 0; i < 12 && !reached.contains(QApplication::focusWidget()); ++i) {
        reached.append(QApplication::focusWidget());
        key(Qt::Key_Tab);
    }
    EXPECT_EQ(memo->toPlainText(), QString());
    for (const char* name : { "CheckListBox1", "clbTags1", "clbStyles1", "SpeedButton1", "SpeedButton2" })
        EXPECT_TRUE(reached.contains(window->findChild<QWidget*>(QLatin1String(name)))) << name;

    key(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

namespace {

// Answers the next question the window asks from the keyboard, as a user would: `keys` pressed
// one after the other where the focus is in the message box (Escape says No, Enter Yes).
// `asked` gets its text.
class KeyAnswer {
public:
    KeyAnswer(std::vector<int> keys, QString& asked) : keys_(std::move(keys))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, &asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            asked = box->text();
            QApplication::setActiveWindow(box);
            for (int key : keys_) {
                QWidget* focus = QApplication::focusWidget();
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QCoreApplication::sendEvent(focus && focus->window() == box ? focus : box, &press);
            }
        });
        timer_.start(10);
    }

private:
    std::vector<int> keys_;
    QTimer timer_;
};

const std::vector<int> kNo { Qt::Key_Escape };
const std::vector<int> kYes { Qt::Key_Return };

} // namespace

// "×" and "Remove false tags" ask first; No changes nothing, not a byte of the tag file; Yes
// takes off exactly the tags the question named.
TEST_F(MainWindowStart, RemovingTagsAsksFirst)
{
    const auto form = start({ dir.path() });
    QApplication::setActiveWindow(form.get());
    Catalogue& c = form->catalogue();
    TagsState& tags = form->tags();
    TagsPanel& panel = form->tags_panel();
    ListSelection& sel = form->interaction().selection;
    ASSERT_EQ(tags.add_tag(), 2);
    ASSERT_EQ(tags.add_tag(), 3);
    // A caption that looks like a place for a number is shown as it is.
    tags.rename_tag(3, QStringLiteral("50%3 off"));
    // Every font carries tag 2; the first the star and tag 3 too.
    sel.select_all();
    ASSERT_TRUE(tags.Stars_SetUnset(2, 1).stored_all());
    sel.press(0, false, false, false);
    ASSERT_TRUE(tags.Stars_SetUnset(1, 1).stored_all());
    ASSERT_TRUE(tags.Stars_SetUnset(3, 1).stored_all());
    const QString info = dir.filePath(kTagFileName);
    const QByteArray before = file_bytes(info);
    ASSERT_FALSE(before.isEmpty());

    struct Step {
        const char* what;
        QAbstractButton* button;
        std::vector<int> keys;
        QString question;
        bool tag2_in_use; // afterwards
    };
    auto* remove2 = panel.findChild<QToolButton*>(QStringLiteral("Remove_Tag_2"));
    auto* remove3 = panel.findChild<QToolButton*>(QStringLiteral("Remove_Tag_3"));
    auto* clean = panel.findChild<QPushButton*>(QStringLiteral("sbClear_Favorites_Errors1"));
    ASSERT_TRUE(remove2 && remove3 && clean);
    const QString remove_2 = lang_string(LangText::RemoveTagQuestion).arg(2).arg(QStringLiteral("Tag_2")).arg(3);
    const Step steps[] = {
        { "x answered No", remove2, kNo, remove_2, true },
        { "x answered Yes", remove2, kYes, remove_2, false },
        { "the other x answered Yes", remove3, kYes, lang_string(LangText::RemoveTagQuestion).arg(QStringLiteral("3"), QStringLiteral("50%3 off"), QStringLiteral("1")), false },
        { "false tags answered No", clean, kNo, lang_string(LangText::RemoveFalseTagsQuestion).arg(3).arg(QStringLiteral("2, 3")), false },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        QString asked;
        {
            const KeyAnswer answer(s.keys, asked);
            s.button->click();
        }
        EXPECT_EQ(asked, s.question);
        EXPECT_EQ(tags.is_visible(2), s.tag2_in_use);
        EXPECT_EQ(file_bytes(info), before);
        EXPECT_TRUE(c.Matrix[0]->Categories[3]);
    }

    // Yes: tags 2 and 3 go from the fonts and their file; the star stays.
    QString asked;
    {
        const KeyAnswer answer(kYes, asked);
        clean->click();
    }
    EXPECT_EQ(asked, lang_string(LangText::RemoveFalseTagsQuestion).arg(3).arg(QStringLiteral("2, 3")));
    TTagsSwithes star;
    star[1] = true;
    for (PFontRec fr : c.Matrix)
        EXPECT_EQ(Load_TagsSwithes_of_File(fr->Dir, fr->FName), fr == c.Matrix[0] ? star : TTagsSwithes {}) << fr->FName.toStdString();
    EXPECT_EQ(c.Matrix[0]->Categories, star);

    // Nothing left to remove: the window says so and asks nothing.
    {
        const KeyAnswer answer({ Qt::Key_Return }, asked);
        clean->click();
    }
    EXPECT_EQ(asked, lang_string(LangText::NoFalseTags));
}

// A sort shows what the filter showing finds, in the new order, and the status bar counts it:
// the filter window's word, its word and a style bit, and the tag of a label clicked.
TEST_F(MainWindowStart, SortKeepsTheFilterShowing)
{
    const auto form = start({ dir.path() });
    Catalogue& c = form->catalogue();
    ListSelection& sel = form->interaction().selection;
    form->findChild<QAction*>(QStringLiteral("A_ShowFilter"))->trigger();
    auto* window = form->findChild<TForm_Filter*>();
    ASSERT_TRUE(window);
    auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    auto* style_list = window->findChild<QListWidget*>(QStringLiteral("clbStyles1"));
    auto* filter = window->findChild<QPushButton*>(QStringLiteral("SpeedButton1"));
    auto* counter = form->findChild<QLabel*>(QStringLiteral("lbCount1"));
    auto* by_width = form->findChild<QAction*>(QStringLiteral("N_Sort_by_Width1"));
    auto* by_name = form->findChild<QAction*>(QStringLiteral("N_Sort_Filename1"));
    ASSERT_TRUE(memo && style_list && filter && counter && by_width && by_name);
    // The star on DejaVuSans-Bold and DejaVuSerif.
    sel.press(0, false, false, false);
    ASSERT_TRUE(form->tags().Stars_SetUnset(1, 1).stored_all());
    sel.press(2, false, false, false);
    ASSERT_TRUE(form->tags().Stars_SetUnset(1, 1).stored_all());

    struct Case {
        const char* what;
        std::function<void()> filter;
        QAction* sort;
        QStringList want;
    };
    const Case cases[] = {
        { "a word", [&] {
             memo->setPlainText(QStringLiteral("Sans"));
             filter->click();
         }, by_width, { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf" } }, // the bold face is wider
        { "a word and bold", [&] {
             style_list->item(1)->setCheckState(Qt::Checked);
             filter->click();
             style_list->item(1)->setCheckState(Qt::Unchecked);
         }, by_name, { "DejaVuSans-Bold.ttf" } },
        { "the tag of a label", [&] { emit form->interaction().mouse.tag_filter_requested(1); }, by_width,
            { "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf" } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // From the load order, sorted by file name, each time.
        by_name->trigger();
        k.filter();
        k.sort->trigger();
        QStringList want = k.want;
        if (k.sort == by_width) { // whichever of the two is narrower comes first
            std::sort(want.begin(), want.end(), [&](const QString& a, const QString& b) {
                auto width = [&](const QString& n) {
                    for (const auto& fr : c.Matrix_Orig)
                        if (fr->FName == n)
                            return fr->Font_Width_Curr;
                    return 0;
                };
                return width(a) < width(b);
            });
        }
        EXPECT_EQ(file_names(c), want);
        EXPECT_EQ(counter->text(), status_counter_text(c));
        EXPECT_TRUE(counter->text().contains(QStringLiteral("/%1 ").arg(want.size()))) << counter->text().toStdString();
    }
}

// A filter by the font name run while most fonts are not read yet: the status bar says how many
// it covered, and when the reading ends the filter runs again over all and the note goes.
TEST_F(MainWindowStart, FilterWhileReadingSaysWhatItCoveredAndRunsAgain)
{
    const auto form = start({ dir.path() });
    Catalogue& c = form->catalogue();
    LoadingWorkers& workers = form->workers();
    // More fonts than reading threads, the serif face last.
    QTemporaryDir many;
    ASSERT_TRUE(many.isValid());
    const int copies = int(std::max(1u, std::thread::hardware_concurrency())) + 3;
    for (int i = 0; i < copies; ++i)
        ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("DejaVuSans.ttf")), many.filePath(QStringLiteral("s%1.ttf").arg(i, 2, 10, QLatin1Char('0')))));
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("DejaVuSerif.ttf")), many.filePath(QStringLiteral("z.ttf"))));
    // Each read waits at its end until the test lets it go, or the workers are stopped.
    std::atomic<bool> hold { true };
    const auto measure = workers.measure_width;
    workers.measure_width = [&, measure](TFontRec& fr) {
        while (hold && !workers.Thread1.Terminated())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return measure(fr);
    };
    c.Fill_List_From_Folder(many.path(), true, false, false);
    ASSERT_EQ(int(c.Matrix_Orig.size()), copies + 1);

    form->findChild<QAction*>(QStringLiteral("A_ShowFilter"))->trigger();
    auto* window = form->findChild<TForm_Filter*>();
    ASSERT_TRUE(window);
    auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    auto* filter = window->findChild<QPushButton*>(QStringLiteral("SpeedButton1"));
    auto* note = form->findChild<QLabel*>(QStringLiteral("lbFilterCoverage1"));
    ASSERT_TRUE(memo && filter && note);
    EXPECT_FALSE(note->isVisible());
    memo->setPlainText(QStringLiteral("serif"));
    filter->click();
    int read = 0;
    for (const auto& fr : c.Matrix_Orig)
        read += fr->FontLoaded || fr->Load_Error;
    ASSERT_LT(read, copies + 1);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), lang_string(LangText::FilterCoveredPart).arg(read).arg(copies + 1));

    hold = false;
    EXPECT_TRUE(wait_for([&] { return !note->isVisible() && !workers.full_list_worker_running(); }));
    EXPECT_TRUE(all_read(c));
    EXPECT_EQ(file_names(c), QStringList { "z.ttf" });
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lbCount1"))->text(), status_counter_text(c));
}

