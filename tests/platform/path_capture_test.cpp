#include "platform/font_handle.h"
#include "platform/font_resource_info.h"

#include "test_paths.h"

#include <gtest/gtest.h>

namespace {

// shapes.ttf at an em of 3000 pixels: one font unit is 3 pixels, the baseline lies 2400 pixels
// below the cell's top, every glyph advances 1800 pixels.
class PathCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(load.ok());
        const auto info = GetFontResourceInfoW(path, FONT_RESOURCE_LOGFONTS);
        ASSERT_TRUE(info);
        LOGFONTW lf = logfont_from_bytes({ reinterpret_cast<const uint8_t*>(info->constData()), size_t(info->size()) });
        lf.lfHeight = -3000;
        font = CreateFontIndirectW(lf, path);
        ASSERT_TRUE(font);
    }

    static QPoint dev(int x_units, int y_units) { return { 3 * x_units, 2400 - 3 * y_units }; }

    const QString path = fixture("shapes.ttf");
    ScopedLoad load { path };
    std::unique_ptr<FontHandle> font;
};

const std::vector<uint8_t> kBoxTypes = { PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE };

} // namespace

TEST_F(PathCapture, StraightContourFollowsTheBackgroundBox)
{
    const TextPath p = font->capture_path(u'l', 0, 0);
    const std::vector<QPoint> points = { { 0, 0 }, { 1800, 0 }, { 1800, 3000 }, { 0, 3000 },
        dev(100, 0), dev(100, 700), dev(200, 700), dev(200, 0) };
    std::vector<uint8_t> types = kBoxTypes;
    types.insert(types.end(), { PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE });
    EXPECT_EQ(p.points, points);
    EXPECT_EQ(p.types, types);
}

TEST_F(PathCapture, QuadraticCurvesBecomeExactCubics)
{
    // Each quadratic (P0, Q, P2) is the cubic (P0, P0 + 2/3 (Q - P0), P2 + 2/3 (Q - P2), P2);
    // at 3 pixels per unit the thirds land on whole pixels.
    const TextPath p = font->capture_path(u'o', 0, 0);
    const std::vector<QPoint> contour = {
        dev(300, 0),
        { 1300, 2400 }, { 1500, 2050 }, dev(500, 350),
        { 1500, 650 }, { 1300, 300 }, dev(300, 700),
        { 500, 300 }, { 300, 650 }, dev(100, 350),
        { 300, 2050 }, { 500, 2400 }, dev(300, 0),
    };
    ASSERT_EQ(p.points.size(), 4 + contour.size());
    EXPECT_EQ(std::vector<QPoint>(p.points.begin() + 4, p.points.end()), contour);
    std::vector<uint8_t> types = kBoxTypes;
    types.push_back(PT_MOVETO);
    for (int i = 0; i < 12; ++i)
        types.push_back(PT_BEZIERTO);
    types.back() |= PT_CLOSEFIGURE;
    EXPECT_EQ(p.types, types);
}

TEST_F(PathCapture, PositionMovesEveryPoint)
{
    const TextPath at_origin = font->capture_path(u'b', 0, 0);
    const TextPath moved = font->capture_path(u'b', 1800, 7);
    ASSERT_EQ(at_origin.points.size(), moved.points.size());
    ASSERT_GT(at_origin.points.size(), 4u);
    for (size_t i = 0; i < moved.points.size(); ++i)
        EXPECT_EQ(moved.points[i], at_origin.points[i] + QPoint(1800, 7)) << i;
    EXPECT_EQ(moved.types, at_origin.types);
}

TEST_F(PathCapture, BlankAndMissingCharacters)
{
    const TextPath space = font->capture_path(u' ', 0, 0);
    EXPECT_EQ(space.types, kBoxTypes); // a space has a box but no contours

    // A character the font lacks is drawn with its default glyph: .notdef, 500 units wide.
    const TextPath missing = font->capture_path(u'z', 0, 0);
    ASSERT_GE(missing.points.size(), 4u);
    EXPECT_EQ(missing.points[1], QPoint(1500, 0));
}
