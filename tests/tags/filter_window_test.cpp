// The filter window as it is drawn: the captions of its tag list line up, it is high enough for
// all its controls, and its notes break their lines where the language string marks a break.

#include "gui_app.h"

#include "catalogue/catalogue.h"
#include "persist/lang_text_ids.h"
#include "settings/settings_store.h"
#include "tags/list_filter.h"
#include "tags/tags_state.h"
#include "tags/ui/filter_window.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

bool is_ink(QColor c)
{
    return c.red() < 128 && c.green() < 128 && c.blue() < 128;
}

bool is_red(QColor c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// The columns of `rows` (a band of the picture) holding a pixel that `test` accepts.
std::vector<int> columns_with(const QImage& im, int top, int bottom, bool (*test)(QColor))
{
    std::vector<int> columns;
    for (int x = 0; x < im.width(); ++x)
        for (int y = top; y <= bottom; ++y)
            if (test(im.pixelColor(x, y))) {
                columns.push_back(x);
                break;
            }
    return columns;
}

// The bands of rows holding ink, each as its first row.
std::vector<int> ink_bands(const QImage& im)
{
    std::vector<int> bands;
    bool in_band = false;
    for (int y = 0; y < im.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < im.width() && !ink; ++x)
            ink = is_ink(im.pixelColor(x, y));
        if (ink && !in_band)
            bands.push_back(y);
        in_band = ink;
    }
    return bands;
}

class FilterWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensure_gui<QApplication>(); }
    void SetUp() override { ASSERT_TRUE(data.isValid()); }

    QTemporaryDir data;
    Catalogue catalogue;
    TagsState tags { catalogue };
    ListFilter filter { catalogue, tags };
    SettingsStore settings { data.path() };
    TForm_Filter window { filter, tags, settings };
};

// Item 0 ("without tags") has no colour square, yet its caption starts where the captions of
// the tags do, right of the place the square takes.
TEST_F(FilterWindowTest, WithoutTagsCaptionLinesUpWithTheTagCaptions)
{
    tags.set_tag_color(1, 0xFFFF0000);
    window.show();
    QCoreApplication::processEvents();
    auto* list = window.findChild<QListWidget*>(QStringLiteral("clbTags1"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2); // without tags, the star
    list->setCurrentRow(-1);
    list->clearFocus();
    const QImage im = list->viewport()->grab().toImage();
    const QRect without = list->visualItemRect(list->item(0));
    const QRect star = list->visualItemRect(list->item(1));
    // The middle of each row: no focus frame or grid line.
    const std::vector<int> square = columns_with(im, star.top() + 4, star.bottom() - 4, is_red);
    ASSERT_FALSE(square.empty());
    const std::vector<int> text = columns_with(im, without.top() + 3, without.bottom() - 3, is_ink);
    const auto first_text = std::find_if(text.begin(), text.end(), [&](int x) { return x >= square.front(); });
    ASSERT_NE(first_text, text.end());
    // The square starts 2 px into the item, the captions 18 px.
    EXPECT_GT(*first_text, square.back()) << "caption at " << *first_text << ", square " << square.front() << ".." << square.back();
}

// The window is never lower than its controls need: the lists of places and styles show every
// item whole.
TEST_F(FilterWindowTest, WindowIsHighEnoughForEveryControl)
{
    window.show();
    QCoreApplication::processEvents();
    EXPECT_GE(window.height(), window.layout()->minimumSize().height());
    for (const char* name : { "CheckListBox1", "clbStyles1" }) {
        SCOPED_TRACE(name);
        auto* list = window.findChild<QListWidget*>(QLatin1String(name));
        ASSERT_TRUE(list && list->count() > 0);
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        EXPECT_LE(last.bottom(), list->viewport()->height() - 1);
    }
}

// A note whose language string holds "<br>" shows on two lines.
TEST_F(FilterWindowTest, NotesBreakTheirLinesAtTheMark)
{
    struct Case {
        const char* label;
        LangText text;
    };
    const Case cases[] = {
        { "Label6", LangText::FilterFieldsNarrowDown },
        { "Label4", LangText::FilterPausesLoading },
    };
    // The table as it was once the test ends, whatever happens.
    struct Restore {
        QStringList saved = Lang_Strings();
        ~Restore()
        {
            Lang_Strings() = saved;
            Lang_Apply_to_Controls();
        }
    } restore;
    for (const Case& c : cases)
        Lang_Strings()[int(c.text)] = QStringLiteral("a<br>b");
    Lang_Apply_to_Controls();
    window.show();
    QCoreApplication::processEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* label = window.findChild<QLabel*>(QLatin1String(c.label));
        ASSERT_TRUE(label);
        EXPECT_EQ(ink_bands(label->grab().toImage()).size(), 2u);
    }
}

} // namespace
