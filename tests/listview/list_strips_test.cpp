// The tab-stop ruler and the slider that moves every row's text: adding, grabbing, dragging and
// removing stops, the marker past the right edge, and sliding all texts back to the start.

#include "list_harness.h"

#include <gtest/gtest.h>

namespace {

TEST(TabRuler, StopsAreAddedGrabbedRaisedToFiveAndRemoved)
{
    ListHarness h(3);
    h.view.text.F_TabStops_Show = true;
    TabRuler& r = h.ia.ruler;
    std::vector<int>& stops = h.view.text.F_TabStops;
    r.press(Qt::LeftButton, 300);
    r.release();
    r.press(Qt::LeftButton, 100);
    r.release();
    EXPECT_EQ(stops, (std::vector<int> { 100, 300 }));
    // Within 6 pixels grabs the stop instead of adding one.
    r.press(Qt::LeftButton, 306);
    EXPECT_EQ(r.z1, 1);
    EXPECT_EQ(stops.size(), 2u);
    // Dragged past the other one: the order is kept and the grab follows the stop.
    r.move(Qt::LeftButton, 50);
    EXPECT_EQ(stops, (std::vector<int> { 50, 100 }));
    EXPECT_EQ(r.z1, 0);
    r.move(Qt::LeftButton, 2);
    EXPECT_EQ(stops, (std::vector<int> { 5, 100 }));
    r.release();
    EXPECT_EQ(r.z1, -1);
    // The sample text splits into one column more than there are stops.
    h.view.text.F_SampleText = QStringLiteral("a b c d");
    h.view.text.Prepare_F_Substrings();
    EXPECT_EQ(h.view.text.F_Substrings, (QStringList { "a", "b", "c d" }));
    // A right press within 6 pixels removes the stop; elsewhere it does nothing.
    r.press(Qt::RightButton, 150);
    EXPECT_EQ(stops.size(), 2u);
    r.press(Qt::RightButton, 94);
    EXPECT_EQ(stops, (std::vector<int> { 5 }));
    EXPECT_EQ(h.view.text.F_Substrings, (QStringList { "a", "b c d" }));
    r.clear();
    EXPECT_TRUE(stops.empty());
}

TEST(TabRuler, StopsPastTheRightEdgeShowAsATriangle)
{
    ListHarness h(3);
    TabRuler& r = h.ia.ruler;
    r.set_size(QSize(700, 25));
    // The empty ruler shows its hint, no triangle.
    r.Draw_Markers();
    const QImage empty = r.bmpMarkers;
    h.view.text.F_TabStops = { 200, 900 };
    r.Draw_Markers();
    const QImage& img = r.bmpMarkers;
    const QColor back = img.pixelColor(400, 20);
    EXPECT_NE(img.pixelColor(200, 15), back) << "the marker at 200";
    EXPECT_NE(img.pixelColor(687, 15), back) << "the triangle at the right edge";
    EXPECT_EQ(empty.pixelColor(687, 15), empty.pixelColor(680, 3));
    h.view.text.F_TabStops = { 200 };
    r.Draw_Markers();
    EXPECT_EQ(r.bmpMarkers.pixelColor(687, 15), r.bmpMarkers.pixelColor(400, 20));
}

TEST(TextSlider, SlidesEveryTextAndADoubleClickReturnsThem)
{
    ListHarness h(4);
    TextSlider& s = h.ia.text_slider;
    h.catalogue.Matrix[1]->Offs_X = -20;
    s.press(Qt::LeftButton, 30);
    s.move(Qt::LeftButton, 10);
    EXPECT_EQ(h.catalogue.Matrix[0]->Offs_X, -20);
    EXPECT_EQ(h.catalogue.Matrix[1]->Offs_X, -40);
    s.release();
    s.move(Qt::LeftButton, 0);
    EXPECT_EQ(h.catalogue.Matrix[0]->Offs_X, -20) << "no drag after the release";
    s.double_click();
    for (PFontRec fr : h.catalogue.Matrix)
        EXPECT_EQ(fr->Offs_X, 0);
}

} // namespace
