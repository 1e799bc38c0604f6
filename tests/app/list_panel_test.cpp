// The in-place sample text box of the main window's list: opened by a double click on a row, it
// shows the text at the size and in the face of that row's sample, and every wheel turn that
// scrolls the list closes it unapplied, wherever the pointer is on the list and its strips.

#include "program_window.h"

#include "gui_app.h"
#include "listview/ui/lister.h"
#include "test_paths.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class InPlaceSampleBox : public ::testing::Test {
protected:
    static constexpr int kFonts = 20; // regular faces, more rows than the list shows

    void SetUp() override
    {
        ensure_gui<QApplication>();
        const QString face = system_font("dejavu/DejaVuSans.ttf");
        SKIP_UNLESS_EXISTS(face);
        ASSERT_TRUE(dir.isValid());
        for (int i = 0; i < kFonts; ++i)
            ASSERT_TRUE(QFile::copy(face, dir.filePath(QStringLiteral("f%1.ttf").arg(i, 2, 10, QLatin1Char('0')))));
        // The bold face of the same family comes last.
        const QString bold = system_font("dejavu/DejaVuSans-Bold.ttf");
        SKIP_UNLESS_EXISTS(bold);
        ASSERT_TRUE(QFile::copy(bold, dir.filePath(QStringLiteral("z.ttf"))));
        form = std::make_unique<ProgramWindow>(QStringList { dir.path() });
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(wait_for([&] {
            return !form->startup_pending() && int(form->catalogue().Matrix.size()) == kFonts + 1 && all_read(form->catalogue())
                && form->workers().Thread1.Count() == 0 && form->workers().Thread_Full_List_Update.Count() == 0
                && !form->list().drawing_pending();
        }));
        lister = form->list_control();
        box = form->findChild<QLineEdit*>(QStringLiteral("SampleText1"));
        ASSERT_TRUE(box);
    }

    void TearDown() override { form.reset(); }

    const ListGeometry& geometry() { return form->list().geometry; }
    QPoint body(int row) { return QPoint(300, geometry().row_top(row) + geometry().List_Rec_H / 2); }

    void click(int row)
    {
        const QPoint at = body(row);
        QMouseEvent press(QEvent::MouseButtonPress, at, lister->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(lister, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, lister->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(lister, &release);
    }
    // Two presses on the row's body within the double-click time.
    void double_click(int row)
    {
        click(row);
        click(row);
    }

    QTemporaryDir dir;
    std::unique_ptr<ProgramWindow> form;
    TLister* lister = nullptr;
    QLineEdit* box = nullptr;
};

// The height of the ink within `area`: rows holding a pixel far from the colour `back`.
int ink_height(const QImage& img, const QRect& area, const QColor& back)
{
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (std::abs(qGray(img.pixel(x, y)) - qGray(back.rgb())) > 96) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

TEST_F(InPlaceSampleBox, ShowsTheTextAsLargeAsTheRowsSampleWithWholeDescenders)
{
    // Letters that reach from the cap height down to the descender line.
    const QString text = QStringLiteral("Щgд");
    form->interaction().sample.commit(text);
    form->list().redraw();
    const ListGeometry& g = geometry();
    const int row = 1;
    const int sample_top = g.row_top(row) + g.title_h() + g.Cell_WhiteSpace_Top;
    const QImage list = form->list().painter.bmpList1.copy();
    // The sample's cell: it starts 5 pixels into the row; the three letters fit in 150 pixels.
    const QRect sample(g.Cell_X_offs + 5, sample_top, 150, g.sample_font_height());
    const int row_ink = ink_height(list, sample, list.pixelColor(sample.right() + 20, sample_top + 5));
    ASSERT_GT(row_ink, g.sample_font_height() / 2);

    double_click(row);
    ASSERT_TRUE(box->isVisible());
    ASSERT_EQ(box->text(), text);
    box->setCursorPosition(text.size()); // the text unselected, the cursor after it
    const QImage shown = box->grab().toImage();
    // Only the columns of the letters: the cursor and the frame stay out.
    const int width = box->fontMetrics().horizontalAdvance(text);
    const QRect letters(4, 1, width - 6, shown.height() - 2);
    const int box_ink = ink_height(shown, letters, Qt::white);
    EXPECT_NEAR(box_ink, row_ink, 2) << "the box shows the text at the row's size, nothing cut off";
    EXPECT_NE(QFontInfo(box->font()).styleName().toStdString(), "Bold");

    // Over the bold font's row the box is bold too, though the family is the same.
    box->hide();
    form->list().scroll_to(INT32_MIN);
    click(kFonts); // right after presses on another row, a press is not yet a first one
    double_click(kFonts);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(QFontInfo(box->font()).styleName().toStdString(), "Bold");
}

TEST_F(InPlaceSampleBox, EveryWheelTurnThatScrollsTheListClosesItUnapplied)
{
    const QString before = form->list().text.F_SampleText;
    struct Case {
        const char* where;
        QWidget* target;
    } const cases[] = {
        { "the list", lister },
        { "the scroll bar", form->findChild<QWidget*>(QStringLiteral("pbScroll_V")) },
        { "the slider", form->findChild<QWidget*>(QStringLiteral("pbSlider_V")) },
        { "the box itself", box },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.target) << c.where;
        form->interaction().scroller.Timer_Scroll->stop(); // the last case's glide
        form->list().scroll_to(0);
        double_click(1);
        ASSERT_TRUE(box->isVisible()) << c.where;
        box->setText(QStringLiteral("not applied"));
        const QPointF at(c.target->width() / 2, c.target->height() / 2);
        QWheelEvent notch(at, c.target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(c.target, &notch);
        EXPECT_FALSE(box->isVisible()) << c.where;
        EXPECT_EQ(geometry().List_Scroll_V, -ListScroller::kWheelStep) << c.where << ": one notch scrolls the list";
        EXPECT_EQ(form->list().text.F_SampleText, before) << c.where;
        EXPECT_TRUE(lister->hasFocus()) << c.where;
    }
}

} // namespace
