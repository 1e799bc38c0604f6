// The program comes back as it was left: what the user set up in one run is stored when the
// window closes and is there again in the next run, and stored files of any shape start the
// program with what can be read of them.

#include "program_window.h"

#include "app/window_frame.h"
#include "catalogue/ui/path_box.h"
#include "gui_app.h"
#include "settings/ui/window_bounds.h"
#include "tags/list_filter.h"
#include "tags/ui/filter_window.h"
#include "test_paths.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SettingsRestore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensure_gui<QApplication>();
        ASSERT_TRUE(data.isValid() && fonts.isValid());
        // Enough rows that the list scrolls.
        for (const char* name : { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf" }) {
            const QString from = system_font((std::string("dejavu/") + name).c_str());
            SKIP_UNLESS_EXISTS(from);
            for (const char* copy : { "a_", "b_", "c_" })
                ASSERT_TRUE(QFile::copy(from, fonts.filePath(QLatin1String(copy) + QLatin1String(name))));
        }
    }

    // Starts a program on the test's data folder and waits until its start-up load is read.
    std::unique_ptr<ProgramWindow> start(const QStringList& args = {})
    {
        auto form = std::make_unique<ProgramWindow>(args, data.path());
        form->show();
        const bool done = wait_for([&] {
            return !form->startup_pending() && all_read(form->catalogue()) && form->workers().Thread1.Count() == 0
                && form->workers().Thread_Full_List_Update.Count() == 0 && !form->list().drawing_pending();
        });
        EXPECT_TRUE(done);
        return form;
    }

    QString data_file(const char* name) const { return data.filePath(QLatin1String(name)); }

    QStringList stored(const char* name) const { return read_settings_lines(data_file(name)).value_or(QStringList()); }

    void store(const QStringList& lines) const { ASSERT_TRUE(write_settings_lines(data_file("settings.ini"), lines)); }

    static constexpr size_t kFonts = 12;
    QTemporaryDir data;
    QTemporaryDir fonts;
};

// Where a window without stored bounds goes: centred at 1/1.28 of the screen, no smaller than
// it may be.
// A window's place as the settings keep it: the frame's corner, the inner size.
QRect stored_bounds(const QWidget& w)
{
    return QRect(w.pos(), w.size());
}

QRect fresh_bounds(const QWidget& w)
{
    const QSize fresh = main_window_default_size();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return QRect(QPoint(screen.width() / 2 - fresh.width() / 2, screen.height() / 2 - fresh.height() / 2),
        fresh.expandedTo(w.minimumSize()));
}

QAction* action(const QWidget& w, const char* name)
{
    return w.findChild<QAction*>(QLatin1String(name));
}

TForm_Filter* filter_window(const QWidget& w)
{
    return w.findChild<TForm_Filter*>();
}

// Everything the user sets up is written, read into a new window and written again the same:
// the second run's files equal the first's, so every stored value came back into the program.
TEST_F(SettingsRestore, EveryStoredValueComesBack)
{
    // Keys of windows this version lacks, and of a later version, go through untouched; the
    // information window's place comes back into that window.
    store({ QStringLiteral("CheckUpdates=3"), QStringLiteral("FInfoWndPos=10,20,700,400"), QStringLiteral("ComingLater=kept") });
    QStringList first;
    {
        auto form = start({ fonts.path() });
        ASSERT_EQ(form->catalogue().Matrix.size(), kFonts);
        form->resize(700, 500);
        form->move(30, 40);
        SampleText& sample = form->interaction().sample;
        sample.commit(QStringLiteral("Héllo wörld Щ"));
        sample.add_current_to_presets();
        sample.Set_Text_Align(2);
        sample.set_show_titles(false);
        sample.set_cell_spaces(false, true);
        sample.set_glyph_mode(true);
        form->list().geometry.set_List_Rec_H(137);
        form->list().painter.hints.Help_Resize = false;
        form->list().text.F_TabStops = { 120, 300 };
        sample.show_tab_stops(false);
        action(*form, "N_Show_Favorites1")->trigger();
        action(*form, "A_Show_TagsPanel")->setChecked(false);
        const int tag = form->tags().add_tag();
        form->tags().rename_tag(tag, QStringLiteral("Headlines"));
        form->tags().set_tag_color(tag, 0xFF123456);
        TForm_Filter* filter = filter_window(*form);
        filter->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("bold\ntwo words\n\"quoted\""));
        filter->findChild<QListWidget*>(QStringLiteral("CheckListBox1"))->item(2)->setCheckState(Qt::Checked);
        filter->move(50, 30);
        filter->resize(480, 640);
        {
            const Catalogue::SelectionChange change(form->catalogue());
            form->catalogue().set_Sel(form->catalogue().Matrix[1], true);
            form->catalogue().set_Sel(form->catalogue().Matrix[3], true);
        }
        form->list().geometry.List_Scroll_V = -137 * 2 - 20;
        form->close();
        first = stored("settings.ini");
    }
    // What was set is in the file, so the comparison below is not one of start values.
    EXPECT_TRUE(first.contains(QStringLiteral("LastDir=") + fonts.path()));
    for (const char* line : { "MainWndPos=30,40,700,500", "SampleText=Héllo wörld Щ", "TextAlign=2",
             "ShowTitles=0", "CellSpaces=0", "GlypsFromFonts=-1", "ListRecH=137", "HelpResize=0", "TabStops=0",
             "TabStopsP=120,300", "TreeVisible=0", "panTagsVisible=0", "SamplTemplCnt=5", "FilterWndPos=50,30,480,640",
             "Lister_Filter_Text=bold\t\"two words\"\t\"\"\"quoted\"\"\"", "Lister_Filter_Text_Places=1,0,1",
             "MulDirLoadedCnt=1", "ListSelectedCnt=2", "ListTopOffset=-20", "CheckUpdates=3",
             "FInfoWndPos=10,20,700,400", "ComingLater=kept" })
        EXPECT_TRUE(first.contains(QString::fromUtf8(line))) << line;
    const QStringList tags_first = stored("tags.ini");
    EXPECT_TRUE(tags_first.contains(QStringLiteral("Tags_Capt_2=Headlines")));
    EXPECT_TRUE(tags_first.contains(QStringLiteral("Tags_Color_2=FF123456")));

    {
        auto form = start();
        ASSERT_EQ(form->catalogue().Matrix.size(), kFonts);
        EXPECT_EQ(form->catalogue().F_Sel_Cnt(), 2);
        EXPECT_TRUE(form->catalogue().Matrix[1]->Sel && form->catalogue().Matrix[3]->Sel);
        EXPECT_EQ(form->list().geometry.List_Scroll_V, -137 * 2 - 20);
        EXPECT_EQ(form->tags().category(2).capt, QStringLiteral("Headlines"));
        EXPECT_FALSE(form->frame().panLeft1->isVisible());
        form->close();
    }
    // The pane's width and the styles panel's height are only written.
    const auto read_back = [](QStringList lines) {
        lines.removeIf([](const QString& l) { return l.startsWith(u"panLeftW=") || l.startsWith(u"panEffH="); });
        return lines.join(u'\n').toStdString();
    };
    EXPECT_EQ(read_back(stored("settings.ini")), read_back(first));
    EXPECT_EQ(stored("tags.ini").join(u'\n').toStdString(), tags_first.join(u'\n').toStdString());
}

// The start-up trace that bench/startup_restore.sh times: off without its variable; with it,
// one line, written once the list shows the restored place, naming that place.
TEST_F(SettingsRestore, StartupTraceNamesTheRestoredPlace)
{
    const QString trace = data_file("startup-trace.jsonl");
    QStringList keys;
    {
        auto form = start({ fonts.path() });
        ASSERT_EQ(form->catalogue().Matrix.size(), kFonts);
        {
            const Catalogue::SelectionChange change(form->catalogue());
            form->catalogue().set_Sel(form->catalogue().Matrix[1], true);
            form->catalogue().set_Sel(form->catalogue().Matrix[3], true);
        }
        form->list().geometry.List_Scroll_V = -100 * 2 - 20;
        for (const PFontRec fr : form->catalogue().Matrix)
            keys.append(stored_record_key(*fr));
        form->close();
    }
    EXPECT_FALSE(QFile::exists(trace));

    qputenv("LETTERNEST_TRACE_STARTUP", trace.toLocal8Bit());
    auto form = start();
    qunsetenv("LETTERNEST_TRACE_STARTUP");
    ASSERT_TRUE(wait_for([&] { return QFile::exists(trace); }, 5000));
    // Whatever is drawn afterwards adds nothing.
    form->list().redraw();
    wait_for([] { return false; }, 200);
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].isEmpty());
    const QJsonObject line = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(line.value(u"records").toInt(), int(kFonts));
    EXPECT_EQ(line.value(u"top").toString(), keys[2]);
    EXPECT_EQ(line.value(u"top_row").toInt(), 2);
    EXPECT_EQ(line.value(u"top_offset").toInt(), -20);
    EXPECT_EQ(line.value(u"selected_count").toInt(), 2);
    EXPECT_EQ(line.value(u"selected").toArray(), QJsonArray({ keys[1], keys[3] }));
    EXPECT_GT(line.value(u"visible_rows").toInt(), 0);
    EXPECT_EQ(line.value(u"failed_rows").toInt(), 0);
    // The steps come in their order, all after main() began.
    const double shown = line.value(u"shown_ms").toDouble(), step = line.value(u"startup_step_ms").toDouble(),
                 step_end = line.value(u"startup_step_end_ms").toDouble(), rows = line.value(u"first_rows_ms").toDouble();
    EXPECT_TRUE(0 <= shown && shown <= step && step <= step_end && step_end <= rows) << lines[0].toStdString();
}

// Stored values of odd shapes: each takes its default, or the nearest value that makes sense.
TEST_F(SettingsRestore, OddValuesTakeTheirDefaults)
{
    const struct {
        const char* line;
        std::function<void(ProgramWindow&)> check;
    } cases[] = {
        { "MainWndPos=10,20,700", [](ProgramWindow& w) { EXPECT_EQ(stored_bounds(w), fresh_bounds(w)); } },
        { "MainWndPos=10,20,wide,450", [](ProgramWindow& w) {
             EXPECT_EQ(w.size(), QSize(fresh_bounds(w).width(), 450));
             EXPECT_EQ(w.pos(), QPoint(10, 20));
         } },
        { "MainWndPos=-5000,9000,700,450", [&](ProgramWindow& w) {
             EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(stored_bounds(w)));
         } },
        { "ListRecH=30", [](ProgramWindow& w) { EXPECT_EQ(w.list().geometry.List_Rec_H, 50); } },
        { "TextAlign=5", [](ProgramWindow& w) { EXPECT_EQ(w.list().text.F_TextAlign, 0); } },
        { "ShowTitles=maybe", [](ProgramWindow& w) { EXPECT_TRUE(w.list().geometry.F_Show_Titles); } },
        { "CellSpaces=FALSE", [](ProgramWindow& w) { EXPECT_FALSE(w.list().geometry.cell_spaces()); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        store({ QString::fromUtf8(c.line) });
        auto form = start({ fonts.path() });
        c.check(*form);
    }
}

// What the previous run showed comes back when no path is given: a switch that only selects
// keeps those sources, and its selection replaces the stored one; a run that ended on the
// installed fonts starts on them again.
TEST_F(SettingsRestore, PreviousSourcesWithoutPathArguments)
{
    store({ QStringLiteral("MulDirLoadedCnt=1"), QStringLiteral("MulDirLoaded0=") + fonts.path(), QStringLiteral("ListSelectedCnt=1"),
        QStringLiteral("ListSelected0=") + fonts.filePath(QStringLiteral("a_DejaVuSerif.ttf")) });
    {
        auto form = start({ QStringLiteral("/sel_n=2") });
        ASSERT_EQ(form->catalogue().Matrix.size(), kFonts);
        EXPECT_EQ(form->catalogue().F_Sel_Cnt(), 1);
        EXPECT_TRUE(form->catalogue().Matrix[1]->Sel);
    }
    store({ QStringLiteral("SysFontsList=-1") });
    auto form = start();
    EXPECT_TRUE(form->catalogue().F_is_System_Fonts_List_Loaded());
    ASSERT_FALSE(form->catalogue().Matrix.empty());
    EXPECT_TRUE(form->catalogue().Matrix[0]->is_name_only());
}

// A list is read by its count and the lines right after it, whatever their names; a count
// longer than the file gives what is there.
TEST_F(SettingsRestore, ListsAreReadByPosition)
{
    store({ QStringLiteral("PathHistoryCnt=3"), QStringLiteral("anything=") + fonts.path() + u'/', QStringLiteral("x=/usr/share/fonts/") });
    auto form = start({ fonts.path() });
    EXPECT_EQ(form->catalogue().PathHistory().size(), 2);
}

// No files at all: the window in the middle of the screen at 1/1.28 of its size, the tags
// panel and the folder tree shown, the system fonts folder in the path box; and the built-in
// language leaves no Lang key.
TEST_F(SettingsRestore, FirstStart)
{
    {
        auto form = start({ fonts.path() });
        EXPECT_EQ(stored_bounds(*form), fresh_bounds(*form));
        EXPECT_TRUE(form->frame().panLeft1->isVisible());
        EXPECT_TRUE(form->frame().panTags1->isVisible());
        form->close();
    }
    const QStringList lines = stored("settings.ini");
    EXPECT_FALSE(std::any_of(lines.cbegin(), lines.cend(), [](const QString& l) { return l.startsWith(u"Lang="); }));
    // Without arguments the next start loads the folder of the last run.
    auto again = start();
    EXPECT_EQ(again->catalogue().Matrix.size(), kFonts);
}

// Tags kept by an older settings.ini come back when tags.ini does not exist, and move to it.
TEST_F(SettingsRestore, OlderSettingsFileKeepsItsTags)
{
    store({ QStringLiteral("Tags_Capt_4=Old headlines"), QStringLiteral("Tags_Sho_4=-1"), QStringLiteral("Tags_Color_4=FF00FF00") });
    {
        auto form = start({ fonts.path() });
        EXPECT_EQ(form->tags().category(4).capt, QStringLiteral("Old headlines"));
        EXPECT_TRUE(form->tags().is_visible(4));
        EXPECT_EQ(form->tags().category(4).color, 0xFF00FF00u);
        form->close();
    }
    EXPECT_TRUE(stored("tags.ini").contains(QStringLiteral("Tags_Capt_4=Old headlines")));
    const QStringList main = stored("settings.ini");
    EXPECT_FALSE(std::any_of(main.cbegin(), main.cend(), [](const QString& l) { return l.startsWith(u"Tags_"); }));
}

// A tag made in a run is in tags.ini about a second later, without waiting for the window to
// close: a crash cannot leave fonts with a tag number whose name is lost.
TEST_F(SettingsRestore, TagNamesAreStoredSoonAfterTheyChange)
{
    auto form = start({ fonts.path() });
    const int tag = form->tags().add_tag();
    form->tags().rename_tag(tag, QStringLiteral("Headlines"));
    EXPECT_TRUE(wait_for([&] { return stored("tags.ini").contains(QStringLiteral("Tags_Capt_2=Headlines")); }, 5000));
}

// A folder that cannot take the files: the message names each file in turn, and closing goes on.
TEST_F(SettingsRestore, UnwritableDataFolderIsReportedPerFile)
{
    auto form = start({ fonts.path() });
    // The data folder becomes a file: nothing can be written into it.
    ASSERT_TRUE(QDir(data.path()).removeRecursively());
    QFile blocker(data.path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QStringList messages;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages.append(box->text());
            box->accept();
        }
    });
    answer.start(20);
    form->close();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[0].endsWith(data_file("settings.ini")));
    EXPECT_TRUE(messages[1].endsWith(data_file("colorstyles.ini")));
    EXPECT_TRUE(messages[2].endsWith(data_file("tags.ini")));
    EXPECT_TRUE(messages[0].startsWith(lang_string(138) + u':'));
    QFile::remove(data.path());
}

} // namespace
