// Contours in chain form: converting captured paths, zooming and moving them, their bounds, and
// painting them.

#include "outline/multi_curves.h"
#include "outline/paint_mcurves.h"
#include "platform/font_handle.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr uint8_t M = PT_MOVETO;
constexpr uint8_t L = PT_LINETO;
constexpr uint8_t B = PT_BEZIERTO;
constexpr uint8_t C = PT_CLOSEFIGURE;

std::vector<std::vector<QPoint>> contours_of(const TArray_MultiCurves& curves)
{
    std::vector<std::vector<QPoint>> out;
    for (const TMultiCurves& c : curves)
        out.push_back(c.pts);
    return out;
}

std::vector<TPointF> floats_of(const std::vector<QPoint>& pts)
{
    std::vector<TPointF> out;
    for (const QPoint& p : pts)
        out.push_back({ float(p.x()), float(p.y()) });
    return out;
}

// A contour given by its float points, as painting sees it.
TMultiCurves contour(std::initializer_list<TPointF> points)
{
    TMultiCurves c;
    c.is_Closed = true;
    for (const TPointF& p : points) {
        c.ptsF.push_back(p);
        c.pts.push_back(QPoint(int(p.x), int(p.y)));
    }
    return c;
}

// A closed straight-sided polygon in chain form: start, then (A, B, B) per side.
TMultiCurves polygon(std::initializer_list<TPointF> corners)
{
    std::vector<TPointF> v(corners);
    TMultiCurves c = contour({ v[0] });
    for (size_t i = 1; i <= v.size(); ++i) {
        const TPointF from = v[i - 1], to = v[i % v.size()];
        for (const TPointF& p : { from, to, to }) {
            c.ptsF.push_back(p);
            c.pts.push_back(QPoint(int(p.x), int(p.y)));
        }
    }
    return c;
}

const QPoint P0 { 10, 10 }, P1 { 100, 10 }, B1 { 120, 30 }, B2 { 120, 70 }, B3 { 100, 90 }, P4 { 10, 90 };

} // namespace

TEST(PolyDrawToMCurves, WorkedShapeBecomesOneCubicChain)
{
    const std::vector<QPoint> pts = { P0, P1, B1, B2, B3, P4 };
    const std::vector<uint8_t> types = { M, L, B, B, B, uint8_t(L | C) };
    TArray_MultiCurves curves;
    PolyDraw_to_mCurves(pts, types, false, curves);

    ASSERT_EQ(curves.size(), 1u);
    const TMultiCurves& c = curves[0];
    const std::vector<QPoint> chain = { P0, P0, P1, P1, B1, B2, B3, B3, P4, P4, P0, P0, P0 };
    EXPECT_EQ(c.pts, chain);
    EXPECT_EQ(c.ptsF, floats_of(chain));
    EXPECT_TRUE(c.is_Closed);
    EXPECT_TRUE(c.is_Start_New_Char);
    EXPECT_TRUE(c.pt_type.empty());
    EXPECT_TRUE(c.Moved.empty());
}

struct PathCase {
    std::string name;
    std::vector<QPoint> pts;
    std::vector<uint8_t> types;
    std::vector<std::vector<QPoint>> contours;

    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class PolyDrawCases : public ::testing::TestWithParam<PathCase> { };

TEST_P(PolyDrawCases, ChainForm)
{
    const PathCase& tc = GetParam();
    TArray_MultiCurves curves;
    PolyDraw_to_mCurves(tc.pts, tc.types, false, curves);
    EXPECT_EQ(contours_of(curves), tc.contours);
    for (const TMultiCurves& c : curves) {
        EXPECT_EQ(c.ptsF, floats_of(c.pts));
        EXPECT_TRUE(c.is_Closed);
    }
}

const QPoint S { 0, 0 }, A { 30, 0 }, Bp { 30, 30 }, Cp { 0, 30 };

INSTANTIATE_TEST_SUITE_P(Paths, PolyDrawCases,
    ::testing::Values(
        // A curve's first control point follows the start directly; a line needs the start again.
        PathCase { "MoveThenBezierStartsOnce", { S, A, Bp, S }, { M, B, B, uint8_t(B | C) }, { { S, A, Bp, S } } },
        PathCase { "MoveThenLineStartsTwice", { S, A, Bp, Cp }, { M, L, L, uint8_t(L | C) },
            { { S, S, A, A, A, Bp, Bp, Bp, Cp, Cp, S, S, S } } },
        PathCase { "LineEndingAtStartGetsNoClosingSegment", { S, A, Bp, S }, { M, L, L, uint8_t(L | C) },
            { { S, S, A, A, A, Bp, Bp, Bp, S, S } } },
        PathCase { "CurveEndingElsewhereGetsClosingSegment", { S, A, Bp, Cp }, { M, B, B, uint8_t(B | C) },
            { { S, A, Bp, Cp, S, S, S } } },
        PathCase { "CurveFollowedByLineRepeatsItsEnd", { S, A, Bp, Cp, S }, { M, B, B, B, uint8_t(L | C) },
            { { S, A, Bp, Cp, Cp, S, S } } },
        PathCase { "TwoFiguresTwoContours", { S, A, Bp, Cp, Bp, A }, { M, L, uint8_t(L | C), M, L, uint8_t(L | C) },
            { { S, S, A, A, A, Bp, Bp, S, S, S }, { Cp, Cp, Bp, Bp, Bp, A, A, Cp, Cp, Cp } } },
        PathCase { "PointsBeforeTheFirstMoveAreSkipped", { Cp, Bp, S, A, S }, { L, B, M, L, uint8_t(L | C) },
            { { S, S, A, A, A, S, S } } },
        PathCase { "UnknownCodesAreSkipped", { S, Cp, A, Cp, Cp, Bp, S }, { M, 0, L, 8, 0x12, L, uint8_t(L | C) },
            { { S, S, A, A, A, Bp, Bp, Bp, S, S } } },
        PathCase { "WithoutMoveNothing", { S, A, Bp }, { L, L, uint8_t(L | C) }, {} },
        PathCase { "ShorterTypeListWins", { S, A, Bp, Cp }, { M, B, uint8_t(B | C) }, { { S, A, Bp, S, S, S } } },
        PathCase { "ShorterPointListWins", { S, A }, { M, L, L, uint8_t(L | C) }, { { S, S, A, A, A } } },
        PathCase { "Empty", {}, {}, {} }),
    [](const auto& info) { return info.param.name; });

TEST(PolyDrawToMCurves, AppendingMarksOnlyItsOwnFirstContour)
{
    TMultiCurves earlier;
    earlier.pts = { P4, P4, P4 };
    earlier.is_Start_New_Char = false; // as a caller may have left it
    TArray_MultiCurves curves = { earlier };

    const std::vector<QPoint> pts = { S, A, Bp, Cp, Bp, A };
    const std::vector<uint8_t> types = { M, L, uint8_t(L | C), M, L, uint8_t(L | C) };
    PolyDraw_to_mCurves(pts, types, false, curves);
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0].pts, earlier.pts);
    EXPECT_EQ(curves[0].ptsF, floats_of(earlier.pts)); // every float copy is brought up to date
    EXPECT_FALSE(curves[0].is_Start_New_Char);
    EXPECT_TRUE(curves[1].is_Start_New_Char);
    EXPECT_FALSE(curves[2].is_Start_New_Char);

    // A path without figures (a space) appends nothing and marks nothing.
    PolyDraw_to_mCurves(std::vector<QPoint> {}, std::vector<uint8_t> {}, false, curves);
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_FALSE(curves[2].is_Start_New_Char);

    PolyDraw_to_mCurves(pts, types, true, curves);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0].pts.front(), S);
    EXPECT_TRUE(curves[0].is_Start_New_Char);

    PolyDraw_to_mCurves(std::vector<QPoint> {}, std::vector<uint8_t> {}, true, curves);
    EXPECT_TRUE(curves.empty());
}

struct OffsetCase {
    std::string name;
    int dx, dy, cx, cy;
    float zoom;
    TPointF in;
    TPointF out;
    QPoint rounded;

    friend void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }
};

class OffsetCases : public ::testing::TestWithParam<OffsetCase> { };

TEST_P(OffsetCases, ZoomsAboutTheCentreThenMoves)
{
    const OffsetCase& tc = GetParam();
    TArray_MultiCurves curves = { contour({ tc.in }) };
    Offset_mCurves(curves, tc.dx, tc.dy, tc.cx, tc.cy, tc.zoom);
    EXPECT_EQ(curves[0].ptsF[0], tc.out);
    EXPECT_EQ(curves[0].pts[0], tc.rounded);
}

INSTANTIATE_TEST_SUITE_P(Points, OffsetCases,
    ::testing::Values(
        OffsetCase { "ZoomOneOnlyMoves", 7, -3, 500, 500, 1.0f, { 300, 40 }, { 307, 37 }, { 307, 37 } },
        OffsetCase { "HalfAboutCentre", 0, 0, 100, 0, 0.5f, { 300, 40 }, { 100, 20 }, { 100, 20 } },
        OffsetCase { "HalfAboutCentreThenMoved", 5, 6, 100, 0, 0.5f, { 300, 40 }, { 105, 26 }, { 105, 26 } },
        OffsetCase { "TiesRoundToEven", 0, 0, 0, 0, 0.5f, { 5, 7 }, { 2.5f, 3.5f }, { 2, 4 } },
        OffsetCase { "NegativeTiesRoundToEven", 0, 0, 0, 0, 0.5f, { -5, -3 }, { -2.5f, -1.5f }, { -2, -2 } },
        OffsetCase { "FractionsRoundToNearest", 0, 0, 0, 0, 0.25f, { 3, -3 }, { 0.75f, -0.75f }, { 1, -1 } },
        OffsetCase { "FloatKeepsFractionsOfTheMove", 1, 0, 0, 0, 1.0f, { 0.5f, 0 }, { 1.5f, 0 }, { 2, 0 } }),
    [](const auto& info) { return info.param.name; });

TEST(OffsetMCurves, RepeatedZoomWorksOnTheFloatPoints)
{
    const std::vector<QPoint> pts = { { 3, 5 }, { 3, 5 }, { 3, 5 }, { 3, 5 } };
    TArray_MultiCurves curves;
    PolyDraw_to_mCurves(pts, std::vector<uint8_t> { M, L, L, uint8_t(L | C) }, true, curves);
    const TArray_MultiCurves original = curves;

    Offset_mCurves(curves, 0, 0, 0, 0, 0.5f); // 1.5, 2.5: integers 2, 2
    Offset_mCurves(curves, 0, 0, 0, 0, 2.0f);
    EXPECT_EQ(curves, original); // from the integers this would be (4, 4)
}

TEST(OffsetMCurves, ContourWithoutFloatCopyTakesItsIntegerPoints)
{
    TMultiCurves c;
    c.pts = { { 10, 20 }, { 30, 40 } };
    TArray_MultiCurves curves = { c };
    Offset_mCurves(curves, 1, 2, 0, 0, 1.0f);
    EXPECT_EQ(curves[0].pts, (std::vector<QPoint> { { 11, 22 }, { 31, 42 } }));
    EXPECT_EQ(curves[0].ptsF, floats_of(curves[0].pts));
}

TEST(APtBufToRect, BoundsFromFourPoints)
{
    const struct {
        std::vector<QPoint> pts;
        TRect rect;
    } cases[] = {
        { {}, {} },
        { { { 500, 600 }, { 700, 900 }, { 800, 650 } }, {} }, // too few, however far away
        { { { 500, 600 }, { 700, 900 }, { 800, 650 }, { 600, 610 } }, { 500, 600, 800, 900 } },
        { { { -5, 7 }, { 3, -9 }, { 0, 0 }, { -1, 2 }, { 4, 1 } }, { -5, -9, 4, 7 } },
        { { { 9, 9 }, { 9, 9 }, { 9, 9 }, { 9, 9 } }, { 9, 9, 9, 9 } },
    };
    for (const auto& tc : cases)
        EXPECT_EQ(aPtBuf_to_Rect(tc.pts), tc.rect) << tc.pts.size() << " points";
}

// Painting into a white 100×100 image. The square's edges lie on pixel boundaries (20..80).
class PaintMCurves : public ::testing::Test {
protected:
    QImage image { 100, 100, QImage::Format_ARGB32 };
    TArray_MultiCurves square = { polygon({ { 20, 20 }, { 80, 20 }, { 80, 80 }, { 20, 80 } }) };

    void SetUp() override { image.fill(Qt::white); }

    void paint(uint32_t fill, uint32_t stroke, uint32_t normals, bool guides, float width, const TArray_MultiCurves& curves)
    {
        QPainter dc(&image);
        Paint_mCurves(dc, fill, stroke, normals, guides, width, curves);
    }
    QRgb at(int x, int y) const { return image.pixel(x, y); }
};

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

TEST_F(PaintMCurves, NoFillNoStrokeNoGuidesDrawsNothing)
{
    const QImage before = image;
    paint(0, 0, kBlack, false, 5, square);
    EXPECT_EQ(image, before);
}

TEST_F(PaintMCurves, FillCoversTheInside)
{
    paint(kRed, 0, 0, false, 1, square);
    EXPECT_EQ(at(50, 50), kRed);
    EXPECT_EQ(at(21, 21), kRed);
    EXPECT_EQ(at(10, 50), kWhite);
    EXPECT_EQ(at(85, 85), kWhite);
}

TEST_F(PaintMCurves, NonZeroWindingFillsOverlapsAndKeepsCounters)
{
    // Two squares wound the same way overlap: the overlap stays filled (even-odd would clear it).
    // A square wound the other way inside a third is a counter.
    TArray_MultiCurves curves = {
        polygon({ { 5, 5 }, { 35, 5 }, { 35, 35 }, { 5, 35 } }),
        polygon({ { 20, 20 }, { 50, 20 }, { 50, 50 }, { 20, 50 } }),
        polygon({ { 60, 60 }, { 95, 60 }, { 95, 95 }, { 60, 95 } }),
        polygon({ { 70, 70 }, { 70, 85 }, { 85, 85 }, { 85, 70 } }),
    };
    paint(kRed, 0, 0, false, 1, curves);
    EXPECT_EQ(at(27, 27), kRed);
    EXPECT_EQ(at(65, 65), kRed);
    EXPECT_EQ(at(77, 77), kWhite);
}

TEST_F(PaintMCurves, HollowStrokeLeavesTheInside)
{
    paint(0, kBlue, 0, false, 4, square);
    EXPECT_EQ(at(50, 50), kWhite);
    EXPECT_EQ(at(50, 19), kBlue);
    EXPECT_EQ(at(50, 20), kBlue);
}

TEST_F(PaintMCurves, WideStrokeGoesUnderTheFillThinStrokeOver)
{
    // A stroke 8 wide spans 16..24 across the top edge; the fill covers its inner half.
    paint(kRed, kBlue, 0, false, 8, square);
    EXPECT_EQ(at(50, 17), kBlue);
    EXPECT_EQ(at(50, 22), kRed);

    // A stroke 1 wide on an edge at 20.5 covers the pixel row 20 fully, on top of the fill.
    image.fill(Qt::white);
    paint(kRed, kBlue, 0, false, 1, { polygon({ { 20.5f, 20.5f }, { 80.5f, 20.5f }, { 80.5f, 80.5f }, { 20.5f, 80.5f } }) });
    EXPECT_EQ(at(50, 20), kBlue);
    EXPECT_EQ(at(50, 50), kRed);
}

TEST_F(PaintMCurves, GuidesShowHandlesAndPoints)
{
    // One curve from (10.5, 50.5) with handles running straight up to (10.5, 10.5) and (90.5, 10.5),
    // ending at (90.5, 50.5), then the segment closing back to the start.
    const TArray_MultiCurves curves = { contour({ { 10.5f, 50.5f }, { 10.5f, 10.5f }, { 90.5f, 10.5f }, { 90.5f, 50.5f },
        { 10.5f, 50.5f }, { 10.5f, 50.5f }, { 10.5f, 50.5f } }) };
    paint(0, 0, kBlue, true, 1, curves);
    EXPECT_EQ(at(10, 30), kBlue);       // handle from the start to its control point
    EXPECT_EQ(at(90, 30), kBlue);       // handle from the second control point to the end
    EXPECT_EQ(at(10, 10), 0xFF808080u); // a control point, grey, over its handle
    EXPECT_EQ(at(92, 50), 0xFFFF8080u); // an on-curve point, light red, 7 across
    // The start point, green, 11 across; the closing point on it is an on-curve point too.
    EXPECT_EQ(at(14, 48), 0xFF00FF00u);
    EXPECT_EQ(at(10, 50), 0xFFFF8080u);
    EXPECT_EQ(at(50, 30), kWhite);      // neither fill nor stroke
}

TEST_F(PaintMCurves, PainterStateIsKept)
{
    QPainter dc(&image);
    dc.setPen(QPen(Qt::green, 3));
    dc.setBrush(Qt::yellow);
    dc.setRenderHint(QPainter::Antialiasing, false);
    Paint_mCurves(dc, kRed, kBlue, kBlack, true, 5, square);
    EXPECT_EQ(dc.pen(), QPen(Qt::green, 3));
    EXPECT_EQ(dc.brush(), QBrush(Qt::yellow));
    EXPECT_FALSE(dc.testRenderHint(QPainter::Antialiasing));
}

TEST(McurvesPath, OneClosedCubicFigurePerContour)
{
    TArray_MultiCurves curves;
    const std::vector<QPoint> pts = { P0, P1, B1, B2, B3, P4, S, A, Bp };
    const std::vector<uint8_t> types = { M, L, B, B, B, uint8_t(L | C), M, L, uint8_t(L | C) };
    PolyDraw_to_mCurves(pts, types, true, curves);
    curves.push_back({}); // an empty contour adds nothing
    const QPainterPath path = mcurves_path(curves);

    EXPECT_EQ(path.fillRule(), Qt::WindingFill);
    // Per contour a move, a curve per segment (three elements each) and the closing line.
    // Per contour a move and a curve (three elements) per segment; each chain already ends at
    // its start, so closing adds no line.
    ASSERT_EQ(path.elementCount(), (1 + 4 * 3) + (1 + 3 * 3));
    EXPECT_TRUE(path.elementAt(0).isMoveTo());
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(P0));
    EXPECT_EQ(path.elementAt(4).type, QPainterPath::CurveToElement);
    EXPECT_EQ(QPointF(path.elementAt(4)), QPointF(B1));
    EXPECT_EQ(QPointF(path.elementAt(12)), QPointF(P0));
    EXPECT_TRUE(path.elementAt(13).isMoveTo());
    EXPECT_EQ(QPointF(path.elementAt(13)), QPointF(S));
}
