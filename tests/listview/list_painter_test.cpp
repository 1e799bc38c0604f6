// The composed list: what a scroll redraws, the background under a short list, the message of
// an empty list, the scroll thumb, and where the help hints go.

#include "fontfile/read_file_record.h"
#include "listview/help_hints.h"
#include "listview/list_painter.h"
#include "persist/lang_text_ids.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "gui_app.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {


bool near(QRgb p, QColor c, int tolerance)
{
    return std::abs(qRed(p) - c.red()) <= tolerance && std::abs(qGreen(p) - c.green()) <= tolerance
        && std::abs(qBlue(p) - c.blue()) <= tolerance;
}

const QColor kWhite(255, 255, 255);
const QColor kTinted(224, 243, 245);    // white under the selection colour at alpha 100
const QColor kSeparator(235, 235, 235); // white under #010101 at alpha 20

// A list of waiting rows (records not read yet, no file): each shows only its message in the
// middle of the cell, so the right end of every row is empty.
class Painter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensure_gui();
        painter.hints = { false, false, false, false, false };
        painter.Set_Sizes_of_BMPs(400, 500);
        painter.scroll_bar_height = 500;
    }

    void rows(int n)
    {
        for (int i = 0; i < n; ++i)
            catalogue.append_record(std::make_unique<TFontRec>(), Catalogue::Tags::Given);
    }
    void select_all(bool on)
    {
        for (PFontRec fr : catalogue.Matrix)
            fr->Sel = on;
    }
    QRgb at_right(const QImage& img, int y) const { return img.pixel(img.width() - 3, y); }

    Catalogue catalogue;
    ListGeometry g;
    TextSettings text;
    ListLook look;
    ListPainter painter { g, text, look, catalogue };
};

} // namespace

TEST_F(Painter, ScrollingRedrawsOnlyTheRowsInTheUncoveredBand)
{
    // Drawn unselected, then every record is selected without a redraw: after the scroll only
    // the rows that were drawn again show the tint. Rows are 100 high.
    struct Case {
        const char* what;
        int from, to;
        std::vector<int> tinted, untouched; // y positions
        int separator;                      // where a shifted separator line now is
    } const cases[] = {
        // Row 1 now spans -20..79 and reaches into the top 30 pixels; it is drawn whole.
        { "down by 30", -150, -120, { 2, 25, 60, 78 }, { 100, 150, 250, 450, 498 }, 179 },
        // Row 6 now spans 420..519 and reaches into the bottom 30 pixels.
        { "up by 30", -150, -180, { 425, 440, 480, 499 }, { 0, 50, 150, 300, 418 }, 319 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        catalogue.Clear_List(true);
        rows(10);
        g.List_Scroll_V = c.from;
        painter.Draw_List(0);
        select_all(true);
        g.List_Scroll_V = c.to;
        painter.Draw_List(c.to - c.from);
        for (const int y : c.tinted)
            EXPECT_TRUE(near(at_right(painter.bmpList1_Overlay, y), kTinted, 2)) << "redrawn at " << y;
        for (const int y : c.untouched)
            EXPECT_TRUE(near(at_right(painter.bmpList1_Overlay, y), kWhite, 0)) << "kept at " << y;
        EXPECT_TRUE(near(at_right(painter.bmpList1_Overlay, c.separator), kSeparator, 2));
        EXPECT_TRUE(near(at_right(painter.bmpList1_Overlay, c.separator - 30), kWhite, 0));
    }
}

TEST_F(Painter, ShortListShowsTheBackgroundBelowItsLastRow)
{
    TStylePreset s = StylePreset_Default;
    s.BackList_color = 0x001C1C1C;
    look.set_style(s);
    rows(6);
    painter.Draw_List(0);
    // Three records go; what the other three rows showed must not stay on screen.
    for (size_t i = 3; i < 6; ++i)
        catalogue.set_Sel(catalogue.Matrix[i], true);
    catalogue.Del_Selected_Recs(false);
    painter.Draw_List(0);
    for (const QImage* img : { &painter.bmpList1, &painter.bmpList1_Overlay })
        for (const int y : { 300, 350, 399, 450, 499 })
            for (const int x : { 0, 200, 397 })
                EXPECT_EQ(img->pixel(x, y), qRgb(0x1C, 0x1C, 0x1C)) << x << "," << y;
    // The last row still ends with its (light) separator line.
    EXPECT_TRUE(near(painter.bmpList1.pixel(397, 299), QColor(46, 46, 46), 2));
}

TEST_F(Painter, EmptyListSaysWhy)
{
    painter.Set_Sizes_of_BMPs(800, 600);
    struct Case {
        const char* what;
        bool loading;
        bool filtered;
        QString message;
    } const cases[] = {
        { "loading", true, false, lang_string(LangText::LoadingTheList) + QStringLiteral("...") },
        { "filtered out", false, true, lang_string(LangText::NoFontsMatchFilter) },
        { "nothing loaded", false, false, lang_string(LangText::EmptyListHint) },
    };
    QFont font = QGuiApplication::font();
    font.setPointSize(12);
    const QFontMetrics m(font);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.message.size(), 3);
        catalogue.Clear_List(true);
        catalogue.set_Loading_List(c.loading);
        // A record without a star, under the star filter: loaded, but not shown.
        catalogue.set_star_filter(c.filtered);
        if (c.filtered)
            catalogue.append_record(std::make_unique<TFontRec>(), Catalogue::Tags::Given);
        ASSERT_TRUE(catalogue.Matrix.empty());
        painter.Draw_List(0);
        // Ink of the message: a third down, centred.
        int first = -1, last = -1;
        bool blue = false;
        for (int x = 0; x < 800; ++x)
            for (int y = 200; y < 200 + m.height(); ++y) {
                const QRgb p = painter.bmpList1_Overlay.pixel(x, y);
                if (p != qRgb(255, 255, 255)) {
                    first = first < 0 ? x : first;
                    last = x;
                    blue = blue || qBlue(p) - qRed(p) > 30;
                }
            }
        ASSERT_GE(first, 0);
        EXPECT_TRUE(blue);
        EXPECT_NEAR((first + last) / 2.0, 400, 4);
        EXPECT_NEAR(last - first + 1, m.horizontalAdvance(c.message), 6);
        // The message lies over the rows, not in them.
        for (int x = first; x <= last; ++x)
            ASSERT_EQ(painter.bmpList1.pixel(x, 200 + m.height() / 2), qRgb(255, 255, 255));
    }
}

TEST_F(Painter, ScrollThumbHeight)
{
    struct Case {
        const char* what;
        size_t rows;
        int rec_h, list_h, bar_h;
        int thumb;
    } const cases[] = {
        { "100000 rows", 100000, 100, 500, 500, 10 },
        { "short list", 3, 100, 500, 500, 781 },  // 500 / 320 × 500
        { "long list", 10, 100, 500, 400, 196 },  // 500 / 1020 × 400
        { "halves go to even", 20, 199, 500, 100, 12 }, // 500 / 4000 × 100 = 12.5
        { "below the minimum", 20, 199, 500, 70, 10 }, // 8.75
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        painter.Set_Sizes_of_BMPs(400, c.list_h);
        painter.scroll_bar_height = c.bar_h;
        g.set_List_Rec_H(c.rec_h);
        catalogue.Clear_List(true);
        rows(int(c.rows));
        painter.F_Scroll_Thumb_H = -1;
        painter.Draw_List(0);
        EXPECT_EQ(painter.F_Scroll_Thumb_H, c.thumb);
    }
}

TEST_F(Painter, ResizeHintPointsAtOneBoundary)
{
    // Rows 50 high in a control 600 high: twelve rows are visible; wide enough for the text
    // to stand right of the arrows.
    painter.Set_Sizes_of_BMPs(900, 600);
    rows(20);
    const auto red = [](QRgb p) { return qRed(p) > 200 && qRed(p) - qGreen(p) > 50 && qRed(p) - qBlue(p) > 50; };
    struct Case {
        const char* what;
        bool on;
        int row_h;
        int scroll;
        std::set<int> arrows; // row tops with arrows above and below
    } const cases[] = {
        { "from the top", true, 50, 0, { 250 } },
        // Counting starts at the first visible row, row 2 at -20.
        { "scrolled", true, 50, -120, { 230 } },
        // Four rows in view: the boundary nearest the sixth row, never the first row's top.
        { "tall rows", true, 150, 0, { 450 } },
        { "hint off", false, 50, 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        painter.hints.Help_Resize_Now = c.on;
        g.set_List_Rec_H(c.row_h);
        g.List_Scroll_V = c.scroll;
        painter.Draw_List(0);
        const QImage& img = painter.bmpList1_Overlay;
        const int cx = 900 / 2 - 28;
        for (int top = c.scroll % c.row_h; top < 600; top += c.row_h) {
            SCOPED_TRACE(top);
            const bool expected = c.arrows.count(top) > 0;
            if (top - 12 >= 0) {
                EXPECT_EQ(red(img.pixel(cx, top - 12)), expected);
            }
            if (top + 12 >= 0 && top + 12 < 600) {
                EXPECT_EQ(red(img.pixel(cx, top + 12)), expected);
            }
        }
        // The hint never goes into the rows themselves.
        for (int y = 0; y < 600; ++y)
            ASSERT_FALSE(red(painter.bmpList1.pixel(cx, y))) << y;
    }
}

// Each hint goes once to the first row it suits, whole inside the list and clear of the others;
// one that finds no room is left out.
TEST(HelpHintPlaces, OnceInsideTheListAndClearOfEachOther)
{
    ensure_gui();
    const HintTexts texts;
    struct Case {
        const char* what;
        int width, height, row_h;
        bool resize, slide, font_name; // expected to be placed
    } const cases[] = {
        { "wide list", 900, 600, 60, true, true, true },
        { "list of two rows", 900, 130, 60, true, true, true },
        { "narrow list", 150, 600, 60, false, false, false },
        { "rows as high as the list", 900, 300, 300, false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HintScene scene;
        scene.width = c.width;
        scene.height = c.height;
        scene.cell_h = c.row_h - 1;
        scene.cell_x = 4;
        for (int top = 0, n = 0; top < c.height; top += c.row_h, ++n) {
            scene.rows.push_back({ n, top, true });
            if (n > 0)
                scene.rows_below_first.push_back({ n - 1, top, true });
        }
        scene.resize = scene.slide = scene.font_name = true;
        const HintPlaces places = place_help_hints(scene, texts);
        EXPECT_EQ(places.resize.has_value(), c.resize);
        EXPECT_EQ(places.slide.has_value(), c.slide);
        EXPECT_EQ(places.font_name.has_value(), c.font_name);
        std::vector<QRect> boxes;
        for (const auto* place : { &places.resize, &places.slide, &places.font_name })
            if (*place)
                boxes.push_back((*place)->box);
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(QRect(0, 0, c.width, c.height).contains(boxes[i])) << i;
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " " << j;
        }
    }
}

TEST_F(Painter, WatermarkLiesWholeInsideTheEmptyList)
{
    // Whatever face stands in for the mark's own, its letters stay clear of every edge.
    for (const char* face : { "", "DejaVu Sans", "Liberation Serif", "Noto Sans" }) {
        for (const int h : { 600, 120 }) {
            SCOPED_TRACE(std::string(face) + " in a list " + std::to_string(h) + " high");
            QFont::removeSubstitutions(QStringLiteral("Tahoma"));
            if (*face)
                QFont::insertSubstitution(QStringLiteral("Tahoma"), QString::fromLatin1(face));
            painter.Set_Sizes_of_BMPs(400, h);
            catalogue.Clear_List(true);
            painter.Draw_List(0);
            int left = 400, right = -1, bottom = -1;
            for (int y = h / 3 + 40; y < h; ++y)
                for (int x = 0; x < 400; ++x)
                    if (painter.bmpList1_Overlay.pixel(x, y) != qRgb(255, 255, 255)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        bottom = std::max(bottom, y);
                    }
            ASSERT_GE(right, 0) << "no mark";
            EXPECT_GE(left, 1);
            EXPECT_LE(right, 398);
            EXPECT_LE(bottom, h - 2);
        }
    }
    QFont::removeSubstitutions(QStringLiteral("Tahoma"));
}

TEST_F(Painter, HintsAreOpaqueRedAndEachTextIsDrawnOnce)
{
    // Rows of a font whose text is wider than any list here, so every hint has rows to show on.
    text.F_SampleText = QString(60, u'a');
    g.set_List_Rec_H(60);
    for (int i = 0; i < 10; ++i) {
        auto fr = std::make_unique<TFontRec>();
        init_file_record(*fr, fixture("shapes.ttf"));
        ASSERT_EQ(read_file_record(*fr, false), RecordRead::Loaded);
        fr->FontLoaded = true;
        catalogue.append_record(std::move(fr), Catalogue::Tags::Given);
    }
    const auto pure_red = [](QRgb p) { return p == qRgb(255, 0, 0); };
    struct Case {
        const char* what;
        HelpHints hints;
        int width;
        int texts; // bands of text lines expected
    } const cases[] = {
        { "resize", { true, true, false, false, false, false }, 400, 1 },
        { "slide", { false, false, true, true, false, false }, 400, 1 },
        { "font name", { false, false, false, false, true, true }, 400, 1 },
        { "font name with nothing to open", { false, false, false, false, true, false }, 400, 0 },
        { "all three", { true, true, true, true, true, true }, 400, 3 },
        { "slide in a list too narrow for it", { false, false, true, true, false, false }, 150, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        painter.hints = c.hints;
        painter.Set_Sizes_of_BMPs(c.width, 500);
        painter.Draw_List(0);
        const QImage& img = painter.bmpList1_Overlay;
        // Text lines are the runs of pixel rows holding opaque red (the arrows are translucent),
        // a few rows of anti-aliased edges apart at most.
        constexpr int kGap = 4;
        int bands = 0, red_pixels = 0, last_red_row = -kGap - 1;
        for (int y = 0; y < img.height(); ++y) {
            int red = 0;
            for (int x = 0; x < img.width(); ++x)
                red += pure_red(img.pixel(x, y));
            red_pixels += red;
            if (red > 0) {
                bands += y - last_red_row > kGap;
                last_red_row = y;
            }
        }
        EXPECT_EQ(bands, c.texts);
        if (c.texts > 0) {
            EXPECT_GT(red_pixels, 20 * c.texts);
        }
    }
}
