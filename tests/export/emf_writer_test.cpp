// The metafile writer read back as an importer reads it, and the metafile export of real and
// broken fonts.

#include "export/emf_writer.h"
#include "export/wmf_prepare.h"

#include "catalogue/catalogue.h"
#include "catalogue/record_reading.h"
#include "platform/font_registry.h"

#include "emf_reader.h"
#include "test_paths.h"

#include <gtest/gtest.h>

namespace {

TextPath path(std::vector<QPoint> pts, std::vector<uint8_t> types)
{
    return { std::move(pts), std::move(types) };
}

constexpr uint8_t MOVE = PT_MOVETO, LINE = PT_LINETO, BEZ = PT_BEZIERTO, CLOSE = PT_CLOSEFIGURE;

void expect_consistent(const QByteArray& emf)
{
    std::string why;
    const auto p = parse_emf(emf, &why);
    ASSERT_TRUE(p) << why;
    EXPECT_EQ(p->nBytes, uint32_t(emf.size()));
    EXPECT_EQ(p->nRecords, uint32_t(p->types.size()));
    EXPECT_GE(p->nHandles, 1);
    for (QPoint q : p->points) {
        EXPECT_TRUE(q.x() >= p->bounds.left && q.x() <= p->bounds.right && q.y() >= p->bounds.top
            && q.y() <= p->bounds.bottom)
            << q.x() << "," << q.y();
    }
}

} // namespace

TEST(EmfWriter, StrokedPathPerCharacterReadsBack)
{
    // A square-ish figure with a curve, and a second character far right (past 16 bits).
    const std::vector<TextPath> chars {
        path({ { 0, 0 }, { 100, 0 }, { 100, 50 }, { 50, 100 }, { 0, 100 } }, { MOVE, LINE, BEZ, BEZ, BEZ | CLOSE }),
        path({ { 100000, -5 }, { 100010, 120 } }, { MOVE, LINE | CLOSE }),
    };
    const QByteArray emf = write_emf(chars, QSize(200, 120));
    expect_consistent(emf);
    const auto p = parse_emf(emf);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->types, (std::vector<uint32_t> { EMR_HEADER, EMR_SELECTOBJECT, EMR_BEGINPATH, EMR_MOVETOEX, EMR_LINETO,
                            EMR_POLYBEZIERTO, EMR_CLOSEFIGURE, EMR_ENDPATH, EMR_STROKEPATH, EMR_BEGINPATH,
                            EMR_MOVETOEX, EMR_LINETO, EMR_CLOSEFIGURE, EMR_ENDPATH, EMR_STROKEPATH, EMR_EOF }));
    EXPECT_EQ(p->beziers, (std::vector<std::vector<QPoint>> { { { 100, 50 }, { 50, 100 }, { 0, 100 } } }));
    EXPECT_EQ(p->points.back(), QPoint(100010, 120));
    EXPECT_EQ(p->bounds, (EmfRect { 0, -5, 100010, 120 }));
    // The frame covers the 200 x 120 px picture and the ink past it, at 96 dpi in 0.01 mm.
    EXPECT_EQ(p->frame, (EmfRect { 0, -5 * 2540 / 96, 100011 * 2540 / 96, 121 * 2540 / 96 }));
    // The reference device is 96 dpi.
    EXPECT_EQ(p->device_w * 254, p->mm_w * 960);
    EXPECT_EQ(p->device_h * 254, p->mm_h * 960);
}

TEST(EmfWriter, PointsThatCannotBeDrawnAreLeftOut)
{
    // Lines before any move-to, an unknown type, and a Bézier run of four points: one whole
    // segment and one point drawn as a line.
    const std::vector<TextPath> chars {
        path({ { 9, 9 }, { 0, 0 }, { 7, 7 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 } },
            { LINE, MOVE, 0x40, BEZ, BEZ, BEZ, BEZ | CLOSE }),
        path({ { 1, 1 } }, { LINE }), // nothing to draw: no path at all
        path({ { 5, 5 }, { 6, 6 } }, { MOVE }), // types shorter than points: read to the shorter
    };
    const QByteArray emf = write_emf(chars, QSize(10, 10));
    expect_consistent(emf);
    const auto p = parse_emf(emf);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->types, (std::vector<uint32_t> { EMR_HEADER, EMR_SELECTOBJECT, EMR_BEGINPATH, EMR_MOVETOEX,
                            EMR_POLYBEZIERTO, EMR_LINETO, EMR_CLOSEFIGURE, EMR_ENDPATH, EMR_STROKEPATH, EMR_BEGINPATH,
                            EMR_MOVETOEX, EMR_ENDPATH, EMR_STROKEPATH, EMR_EOF }));
    EXPECT_EQ(p->points, (std::vector<QPoint> { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 } }));
}

TEST(EmfWriter, EmptyOutlineIsHeaderAndEnd)
{
    for (QSize size : { QSize(0, 0), QSize(600, 1164) }) {
        const QByteArray emf = write_emf({}, size);
        expect_consistent(emf);
        const auto p = parse_emf(emf);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->types, (std::vector<uint32_t> { EMR_HEADER, EMR_SELECTOBJECT, EMR_EOF }));
        EXPECT_EQ(p->bounds, (EmfRect { 0, 0, -1, -1 }));
        EXPECT_EQ(p->frame, (EmfRect { 0, 0, size.width() * 2540 / 96, size.height() * 2540 / 96 }));
        EXPECT_LT(emf.size(), 200);
    }
}

namespace {

class WmfPrepare : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_UNLESS_EXISTS(path);
        init_file_record(fr, path);
        read_catalogue_record(fr, false);
        ASSERT_TRUE(fr.FontLoaded);
    }

    const QString path = system_font("dejavu/DejaVuSans.ttf");
    TFontRec fr;
    Catalogue catalogue;
};

} // namespace

TEST_F(WmfPrepare, RecordsTheTextAtAThousandPixelEm)
{
    QByteArray emf;
    ASSERT_TRUE(WMF_Prepare(&fr, QStringLiteral("Ab "), TEXT_UNICODE, catalogue, emf));
    EXPECT_EQ(font_resource_load_count(path), 0);
    EXPECT_EQ(fr.LFontW.lfHeight, -1000);
    EXPECT_EQ(fr.LFontW.lfQuality, ANTIALIASED_QUALITY);

    expect_consistent(emf);
    const auto p = parse_emf(emf);
    ASSERT_TRUE(p);
    // A and b have two contours each (outline and counter): two stroked paths, the space none.
    EXPECT_EQ(std::count(p->types.begin(), p->types.end(), EMR_STROKEPATH), 2);
    EXPECT_EQ(std::count(p->types.begin(), p->types.end(), EMR_MOVETOEX), 4);
    // DejaVu Sans at an em of 1000: the capitals stand about 730 px tall, the text is about
    // 684 + 635 + 318 px wide; the frame is the whole text box.
    EXPECT_NEAR(p->bounds.bottom - p->bounds.top, 760, 40);
    EXPECT_NEAR(p->frame.right * 96 / 2540, 684 + 635 + 318, 10);
}

TEST_F(WmfPrepare, FontThatCannotBeMadeAvailableLeavesTheMetafile)
{
    // FreeType opens the cut-off file, but its reading fails as the list's workers read it.
    TFontRec broken;
    init_file_record(broken, fixture("truncated.ttf"));
    read_catalogue_record(broken, false);
    ASSERT_TRUE(broken.Load_Error);
    for (TFontRec* r : { &broken, static_cast<TFontRec*>(nullptr) }) {
        QByteArray emf = "untouched";
        EXPECT_FALSE(WMF_Prepare(r, QStringLiteral("A"), TEXT_UNICODE, catalogue, emf));
        EXPECT_EQ(emf, "untouched");
    }
    EXPECT_EQ(font_resource_load_count(fixture("truncated.ttf")), 0);
    QByteArray emf = "untouched";
    EXPECT_FALSE(WMF_Prepare(&fr, QStringLiteral("A"), 7, catalogue, emf)); // no such text mode
    EXPECT_EQ(emf, "untouched");
}

TEST_F(WmfPrepare, LongTextGivesAValidFileOfSaneSize)
{
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += QChar(u'!' + i % 94);
    QByteArray emf;
    ASSERT_TRUE(WMF_Prepare(&fr, text, TEXT_UNICODE, catalogue, emf));
    expect_consistent(emf);
    EXPECT_LT(emf.size(), 20 * 1024 * 1024);
    EXPECT_GT(parse_emf(emf)->frame.right, int64_t(10000) * 300 * 2540 / 96);
}
