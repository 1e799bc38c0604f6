// The styles panel in the main window: shown at start in the left pane with every control
// inside the pane's width, the View menu's item that hides and shows it, and a preset picked in
// the panel restyling the list on screen.

#include "program_window.h"

#include "app/window_frame.h"
#include "gui_app.h"
#include "listview/ui/lister.h"
#include "listview/ui/styles_panel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(StyleCommands, PanelShowsAtStartAndItsItemHidesAndShowsIt)
{
    ensure_gui<QApplication>();
    ProgramWindow form({});
    form.show();
    ASSERT_TRUE(wait_for([&] { return !form.startup_pending() && !form.list().drawing_pending(); }));
    const auto settle = [] {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    settle();
    WindowFrame& frame = form.frame();
    auto* show_panel = form.findChild<QAction*>(QStringLiteral("A_Show_StylesPanel"));
    auto* panel = frame.panEffects1->findChild<StylesPanel*>();
    ASSERT_NE(show_panel, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(show_panel->isChecked());
    EXPECT_TRUE(panel->isVisible());

    // Laid out within the pane: nothing cut at its right or bottom edge.
    for (const char* name : { "sbPresetDel1", "udStyleStrokeSize1", "udStyleStrokeOffsY1", "sbResetStyles1", "cb_Style_Show_Only_Font1" }) {
        const QWidget* w = panel->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        const QRect r(w->mapTo(frame.panEffects1, QPoint(0, 0)), w->size());
        EXPECT_TRUE(frame.panEffects1->rect().contains(r)) << name;
    }

    show_panel->trigger();
    settle();
    EXPECT_FALSE(show_panel->isChecked());
    EXPECT_FALSE(panel->isVisible());
    // From the list alone, showing the panel brings back the pane with the folder tree.
    frame.N_Show_List_Only1->trigger();
    settle();
    show_panel->trigger();
    settle();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(frame.panLeft1->isVisible());
    EXPECT_TRUE(frame.N_Show_Tree1->isChecked());

    auto* box = panel->findChild<QComboBox*>(QStringLiteral("cbStylePreset1"));
    ASSERT_NE(box, nullptr);
    const int i = box->findText(QStringLiteral("Sample 1"));
    ASSERT_GE(i, 0);
    box->setCurrentIndex(i);
    emit box->activated(i);
    settle();
    const QImage shown = form.list_control()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() - 5), QColor(0xFE, 0xFE, 0xD8));
}

} // namespace
