// The main window's frame and the menus around the list, as the user handles them: the splitter
// between the pane and the list, the pane's display modes as radio items, the star command
// following the selection, the sort menu's information line once the list is read, and the
// text presets menu checking every copy of the sample text.

#include "program_window.h"

#include "app/window_frame.h"
#include "gui_app.h"
#include "test_paths.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

class WindowFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensure_gui<QApplication>(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : { "DejaVuSans.ttf", "DejaVuSerif.ttf" }) {
            const QString from = system_font((std::string("dejavu/") + name).c_str());
            SKIP_UNLESS_EXISTS(from);
            ASSERT_TRUE(QFile::copy(from, dir.filePath(QLatin1String(name))));
        }
        form = std::make_unique<ProgramWindow>(QStringList { dir.path() });
    }

    // Shows the window and waits until its folder is loaded and read.
    void start()
    {
        form->show();
        form->resize(1000, 780);
        EXPECT_TRUE(wait_for([&] { return !form->startup_pending() && !form->catalogue().Matrix_Orig.empty() && reading_done(); }));
    }

    bool reading_done()
    {
        return all_read(form->catalogue()) && !form->workers().full_list_worker_running() && form->workers().Thread1.Count() == 0;
    }

    template <typename T = QAction>
    T* named(const char* name)
    {
        T* o = form->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(o) << name;
        return o;
    }

    QTemporaryDir dir;
    std::unique_ptr<ProgramWindow> form;
};

// Dragging the splitter as far as it goes either way leaves 260 pixels to the pane and to the
// list.
TEST_F(WindowFrameTest, SplitterLeavesBothSidesAtLeast260)
{
    start();
    QSplitter* splitter = form->frame().root();
    QWidget* handle = splitter->handle(1);
    ASSERT_TRUE(handle && handle->isVisible());
    const auto drag_to = [&](int x) {
        const QPointF grip(handle->width() / 2.0, handle->height() / 2.0);
        const QPointF from = handle->mapToGlobal(grip);
        const QPointF to(splitter->mapToGlobal(QPoint(x, 0)).x(), from.y());
        QMouseEvent press(QEvent::MouseButtonPress, grip, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &press);
        QMouseEvent move(QEvent::MouseMove, handle->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, handle->mapFromGlobal(to), to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &release);
        QCoreApplication::processEvents();
    };
    const struct {
        const char* side;
        int x;
    } cases[] = { { "list", splitter->width() }, { "pane", 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        drag_to(c.x);
        EXPECT_GE(splitter->widget(0)->width(), 260);
        EXPECT_GE(splitter->widget(1)->width(), 260);
    }
    // The handle did move: each side reached its limit once.
    EXPECT_EQ(splitter->widget(0)->width(), 260);
}

// The three display modes are one exclusive group, so that menus draw them as radio items; F6
// on the checked tree mode still hides the pane.
TEST_F(WindowFrameTest, DisplayModesAreRadioItemsOfOneGroup)
{
    start();
    WindowFrame& frame = form->frame();
    QActionGroup* group = frame.N_Show_Tree1->actionGroup();
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isExclusive());
    EXPECT_EQ(group->actions(), (QList<QAction*> { frame.N_Show_Tree1, frame.N_Show_Favorites1, frame.N_Show_List_Only1 }));
    ASSERT_TRUE(frame.N_Show_Tree1->isChecked());
    frame.N_Show_Tree1->trigger();
    EXPECT_FALSE(frame.panLeft1->isVisible());
    EXPECT_TRUE(frame.N_Show_List_Only1->isChecked());
    EXPECT_FALSE(frame.N_Show_Tree1->isChecked());
}

// "Star set/unset" can be used exactly while fonts are selected.
TEST_F(WindowFrameTest, StarCommandFollowsTheSelection)
{
    start();
    QAction* star = named("A_Star_OnOff");
    ASSERT_TRUE(star);
    ListSelection& sel = form->interaction().selection;
    EXPECT_FALSE(star->isEnabled());
    sel.press(0, false, false, false);
    EXPECT_TRUE(star->isEnabled());
    sel.select_all();
    EXPECT_TRUE(star->isEnabled());
    sel.Clear_Selection(true);
    EXPECT_FALSE(star->isEnabled());
}

// The sort menu opened before the loading has no information line; opened while the list is read
// it shows the whole line; opened again once the reading ended, nothing of that line is left
// over the items that took its place.
TEST_F(WindowFrameTest, SortMenuLeavesNoPieceOfTheInformationLineOnceTheListIsRead)
{
    // More fonts than rows, so that the full-list worker has some to hand out; the workers
    // hold every font half read until the gate opens.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("DejaVuSans.ttf")), dir.filePath(QStringLiteral("copy%1.ttf").arg(i))));
    struct Gate {
        std::promise<void> go;
        std::shared_future<void> opened = go.get_future().share();
        bool open = false;
        void release()
        {
            if (!open)
                go.set_value();
            open = true;
        }
        ~Gate() { release(); }
    } gate;
    const auto measure = form->workers().measure_width;
    form->workers().measure_width = [measure, opened = gate.opened](TFontRec& r) {
        opened.wait_for(std::chrono::seconds(20));
        return measure(r);
    };
    auto* tool = named<QToolButton>("tbSort1");
    auto* menu = named<QMenu>("pmSort1");
    auto* line = qobject_cast<QWidgetAction*>(named("N_FullListLoad_Info1"));
    QAction* by_name = named("N_Sort_by_Fontname1");
    ASSERT_TRUE(tool && menu && line && by_name);
    QWidget* info = line->defaultWidget();
    form->show();
    form->resize(1000, 780);
    // Opened once before the loading starts: no information line.
    tool->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(info->isVisible());
    menu->close();
    ASSERT_TRUE(wait_for([&] { return !form->startup_pending() && form->workers().full_list_worker_running(); }));

    tool->click();
    QCoreApplication::processEvents();
    // Shown again, and whole.
    ASSERT_TRUE(info->isVisible());
    EXPECT_GE(menu->width(), info->sizeHint().width());
    EXPECT_FALSE(by_name->isEnabled());
    menu->close();

    gate.release();
    ASSERT_TRUE(wait_for([&] { return reading_done(); }));
    tool->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(by_name->isEnabled());
    EXPECT_FALSE(info->isVisible());
    const QImage shown = menu->grab().toImage();
    const QRect item = menu->actionGeometry(by_name);
    ASSERT_FALSE(item.isEmpty());
    int yellow = 0;
    for (int y = item.top(); y <= item.bottom(); ++y)
        for (int x = item.left(); x <= item.right(); ++x)
            yellow += shown.pixelColor(x, y) == QColor(0xFF, 0xFB, 0xBB);
    EXPECT_EQ(yellow, 0);
    menu->close();
}

// Every preset equal to the sample text is checked in the menu, not only the first.
TEST_F(WindowFrameTest, TextPresetsMenuChecksEveryCopyOfTheSampleText)
{
    start();
    SampleText& sample = form->interaction().sample;
    sample.F_SamplesTemplateList = { "one", "two", "one", "One" };
    sample.pick_preset(QStringLiteral("one"));
    auto* button = named<QToolButton>("tbSelectTextPresets1");
    ASSERT_TRUE(button && button->menu());
    QMenu* menu = button->menu();
    menu->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    QStringList checked;
    for (QAction* a : menu->actions())
        if (sample.F_SamplesTemplateList.contains(a->text()) && a->isChecked())
            checked << a->text();
    menu->close();
    EXPECT_EQ(checked, (QStringList { "one", "one" }));
}

} // namespace
