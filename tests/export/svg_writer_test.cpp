// The SVG document: header, one path element per character, z between contours, float rounding.

#include "export/svg_writer.h"

#include "catalogue/catalogue.h"
#include "catalogue/record_reading.h"
#include "fontfile/file_version.h"
#include "outline/text_capture.h"
#include "platform/text_mode.h"

#include "hand_outline.h"
#include "test_paths.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The fixed opening of every document: a generator comment with the program version (two spaces
// before its end), then an svg element whose width and height are whole pixels.
QByteArray head(int width, int height)
{
    return "<!-- Generator: Letternest " + program_version().toLatin1() + "  -->\r\n<svg version=\"1.0\"\r\n"
        + "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" x=\"0px\" y=\"0px\" width=\""
        + QByteArray::number(width) + "px\" height=\"" + QByteArray::number(height) + "px\">\r\n";
}

// Reads to the end with Qt's XML reader; an unbalanced element or a broken attribute leaves an
// error.
bool well_formed(const QByteArray& doc)
{
    QXmlStreamReader xml(doc);
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

} // namespace

TEST(SVGWriter, TwoCharactersByteExact)
{
    // The em of 3000 units becomes 60 px: 7 → 0.14 and 2416 → 48.32 as 32-bit floats, printed
    // with their rounding. The last contour of the document has no z.
    TArray_MultiCurves outline = two_characters();
    QByteArray ms = "kept";
    SVG_Prepare(ms, outline);
    const QByteArray body = "<path fill=\"black\" d=\"\r\n"
                            "M 0, 60 C 0.140000000596046, 60, 3, 40, 3, 20z\r\n"
                            "M 48.3199996948242, 0 C 48.3199996948242, 0, 0, 0, 0, 0"
                            " C 24.1599998474121, 2, 24.1599998474121, 2, 48.3199996948242, 0z\"/>\r\n"
                            "<path fill=\"black\" d=\"\r\n"
                            "M 63, 30 C 63, 30, 60, 30, 60, 30\"/>\r\n"
                            "</svg>\r\n";
    // The "kept" prefix shows that SVG_Prepare appends to ms. The size 63 x 60 is 3150 and 3000
    // units divided by 50.
    EXPECT_EQ(ms, "kept" + head(63, 60) + body);
    EXPECT_TRUE(well_formed(ms.sliced(4)));
    // SVG_Prepare rescales the outline in place, so the float points now hold 2416 / 50 = 48.32.
    EXPECT_EQ(outline[1].ptsF[0], (TPointF { 48.32f, 0 }));
}

// At 50 units to the pixel, 125 units is 2.5 px and becomes 2, while 175 is 3.5 and becomes 4:
// halves go to the even neighbour. 124 and 126 round normally, and 25 (0.5 px) goes to 0.
TEST(SVGWriter, SizeIsRoundedTiesToEven)
{
    const struct {
        int units; // the extent in capture units, 50 to the pixel
        int px;
    } cases[] = { { 125, 2 }, { 175, 4 }, { 124, 2 }, { 126, 3 }, { 25, 0 }, { 0, 0 } };
    for (const auto& tc : cases) {
        // x spans -units..0 and y spans 0..units, so both sides equal units; the negative start
        // shows the size follows the extent, not the largest coordinate.
        TArray_MultiCurves outline { contour({ { -tc.units, 0 }, { 0, 0 }, { 0, 0 }, { 0, tc.units } }, true) };
        QByteArray ms;
        SVG_Prepare(ms, outline);
        EXPECT_TRUE(ms.startsWith(head(tc.px, tc.px))) << tc.units;
    }
}

TEST(SVGWriter, EmptyOutlineIsAZeroSizeDocumentWithoutPaths)
{
    // Covers an empty outline and two contours without points: both give size 0 and no path
    // element.
    for (TArray_MultiCurves outline : { TArray_MultiCurves {}, TArray_MultiCurves(2) }) {
        QByteArray ms;
        SVG_Prepare(ms, outline);
        EXPECT_EQ(ms, head(0, 0) + "</svg>\r\n");
        EXPECT_TRUE(well_formed(ms));
    }
}

TEST(SVGWriter, FirstContourOpensAnElementEvenWithoutTheCharacterMark)
{
    TArray_MultiCurves outline { contour({ { 0, 0 }, { 50, 0 }, { 50, 0 }, { 50, 50 } }, false) };
    QByteArray ms;
    SVG_Prepare(ms, outline);
    // 50 units is 1 px. The single contour is also the last, so it ends without z.
    EXPECT_EQ(ms, head(1, 1) + "<path fill=\"black\" d=\"\r\nM 0, 0 C 1, 0, 1, 0, 1, 1\"/>\r\n</svg>\r\n");
}

TEST(SVGWriter, LongTextOfARealFontIsAValidDocumentOfSaneSize)
{
    const QString path = system_font("dejavu/DejaVuSans.ttf");
    SKIP_UNLESS_EXISTS(path);
    TFontRec fr;
    init_file_record(fr, path);
    read_catalogue_record(fr, false);
    const Catalogue catalogue;
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += QChar(u'!' + i % 94);
    TArray_MultiCurves outline;
    ASSERT_TRUE(capture_record_curves(&fr, text, TEXT_UNICODE, catalogue, outline));
    QByteArray ms;
    SVG_Prepare(ms, outline);
    EXPECT_TRUE(well_formed(ms));
    // '!' plus i modulo 94 runs through '!'..'~', all printable and inked, so each character
    // yields exactly one path element.
    EXPECT_EQ(ms.count("<path "), 10000);
    EXPECT_LT(ms.size(), 64 * 1024 * 1024);
}
