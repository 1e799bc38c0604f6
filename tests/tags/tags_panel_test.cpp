// The tags panel as the user handles it: which parts of a filter row choose its tag, and the
// tags page going back to its top whenever its rows are laid out again.

#include "gui_app.h"

#include "catalogue/catalogue.h"
#include "tags/tags_state.h"
#include "tags/ui/tags_panel.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class TagsPanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensure_gui<QApplication>(); }

    void press(QWidget* w)
    {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }

    Catalogue catalogue;
    TagsState tags { catalogue };
    TagsPanel panel { tags };
};

// A press on the row, its icon or its caption chooses the tag for the quick filter; a press on
// its count does nothing.
TEST_F(TagsPanelTest, FilterRowChoosesItsTagExceptByItsCount)
{
    struct Case {
        const char* part;
        bool chooses;
    };
    const Case cases[] = {
        { "Panel_Filter_Tag_1", true },
        { "Image_Star_Filter_1", true },
        { "Caption_Filter_Tag_1", true },
        { "Count_Filter_Tag_1", false },
    };
    panel.setCurrentIndex(1);
    panel.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        tags.clear_quick_filter();
        auto* part = panel.findChild<QWidget*>(QLatin1String(c.part));
        ASSERT_TRUE(part);
        press(part);
        EXPECT_EQ(tags.Quick_Tags_Filter()[1], c.chooses);
    }
}

// With every tag in use the page scrolls; removing a tag lays the rows out again and the page
// is back at its top. A tag added while the page is scrolled down still shows its caption box.
TEST_F(TagsPanelTest, TagsPageGoesBackToItsTopWhenItsRowsAreLaidOutAgain)
{
    panel.resize(260, 180);
    panel.show();
    while (tags.add_tag() != 0) { }
    QCoreApplication::processEvents();
    auto* page = panel.findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
    ASSERT_TRUE(page);
    QScrollBar* bar = page->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    bar->setValue(bar->maximum());
    {
        // The panel asks before it removes a tag: yes.
        QTimer yes;
        QObject::connect(&yes, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Yes)->click();
        });
        yes.start(10);
        panel.findChild<QToolButton*>(QStringLiteral("Remove_Tag_15"))->click();
    }
    EXPECT_FALSE(tags.is_visible(15));
    EXPECT_EQ(bar->value(), 0);

    // The new tag takes the place of the one removed, half-way down the page.
    bar->setValue(bar->maximum());
    panel.add_button()->click();
    ASSERT_TRUE(tags.is_visible(15));
    QCoreApplication::processEvents();
    auto* box = panel.findChild<QLineEdit*>(QStringLiteral("Edit_Categ1"));
    ASSERT_TRUE(box && box->isVisible());
    const QRect shown = page->viewport()->rect();
    const QRect box_rect(box->mapTo(page->viewport(), QPoint(0, 0)), box->size());
    EXPECT_TRUE(shown.contains(box_rect)) << box_rect.y() << " in " << shown.height();
}

} // namespace
