// The Illustrator 3 document: fixed lines, box, compound paths per character, coordinates.

#include "export/ai3_writer.h"

#include "fontfile/file_version.h"

#include "hand_outline.h"

#include <gtest/gtest.h>

namespace {

QByteArray lines(std::initializer_list<const char*> ls)
{
    QByteArray out;
    for (const char* l : ls)
        out += QByteArray(l) + "\r\n";
    return out;
}

QByteArray head(const char* box, const char* hires_box)
{
    return lines({ "%!PS-Adobe-3.0" }) + "%%Creator: Letternest " + program_version().toLatin1() + "\r\n"
        + lines({ "%%For: (Tovrim91) ()", "%%Title: (Letternest Exported)", "%%CreationDate: 6/22/2009 12:04 AM" })
        + "%%BoundingBox: " + box + "\r\n" + "%%HiResBoundingBox: " + hires_box + "\r\n"
        + lines({
            "%%DocumentProcessColors: Black",
            "%%DocumentNeededResources: procset Adobe_packedarray 2.0 0",
            "%%+ procset Adobe_cshow 1.1 0",
            "%%+ procset Adobe_customcolor 1.0 0",
            "%%+ procset Adobe_IllustratorA_AI3 1.0 1",
            "%AI3_ColorUsage: Color",
            "%AI3_TemplateBox: -0.5 0.5 -0.5 0.5",
            "%AI3_DocumentPreview: None",
            "%%PageOrigin:0 0",
            "%AI7_GridSettings: 72 8 72 8 1 0 0.8 0.8 0.8 0.9 0.9 0.9",
            "%AI9_Flatten: 1",
            "%AI12_CMSettings: 00.MS",
            "%%EndComments",
            "%%BeginProlog",
            "%%IncludeResource: procset Adobe_packedarray 2.0 0",
            "Adobe_packedarray /initialize get exec",
            "%%IncludeResource: procset Adobe_cshow 1.1 0",
            "%%IncludeResource: procset Adobe_customcolor 1.0 0",
            "%%IncludeResource: procset Adobe_IllustratorA_AI3 1.0 1",
            "%%EndProlog",
            "%%BeginSetup",
            "Adobe_cshow /initialize get exec",
            "Adobe_customcolor /initialize get exec",
            "Adobe_IllustratorA_AI3 /initialize get exec",
            "%%EndSetup",
            "0 A",
            "*u",
            "0 O",
            "0 g",
            "0 J 0 j 1 w 4 M []0 d",
        });
}

const QByteArray kTrailer = lines({
    "%%PageTrailer",
    "gsave annotatepage grestore showpage",
    "%%Trailer",
    "Adobe_IllustratorA_AI3 /terminate get exec",
    "Adobe_customcolor /terminate get exec",
    "Adobe_cshow /terminate get exec",
    "Adobe_packedarray /terminate get exec",
    "%%EOF",
});

} // namespace

TEST(AI3Writer, TwoCharactersByteExact)
{
    // W = 3150 and H = 3000 units: the box truncates 31.5 points, the fine box keeps it. y is
    // measured up from the lowest point, so the top-most point (y 0) is at H / 100 = 30.
    // Dash states alternate over the document; the second character closes the first's
    // compound path and opens its own.
    const QByteArray body = lines({
        "1 D",
        "0 0 m",
        "0.07 0 1.5 10 1.5 20 c",
        "f",
        "0 D",
        "24.16 30 m",
        "24.16 30 0 30 0 30 c",
        "12.08 29 12.08 29 24.16 30 c",
        "f",
        "1 D",
        "*U",
        "*u",
        "31.5 15 m",
        "31.5 15 30 15 30 15 c",
        "f",
        "*U",
    });
    QByteArray ms = "kept";
    AI3_Prepare(ms, two_characters());
    EXPECT_EQ(ms, "kept" + head("0 0 31 30", "0 0 31.5 30") + body + kTrailer);
}

TEST(AI3Writer, EmptyOutlineIsASmallBalancedDocument)
{
    // Contours without points draw nothing and count as absent.
    for (const TArray_MultiCurves& outline : { TArray_MultiCurves {}, TArray_MultiCurves(2) }) {
        QByteArray ms;
        AI3_Prepare(ms, outline);
        EXPECT_EQ(ms, head("0 0 0 0", "0 0 0 0") + lines({ "*U" }) + kTrailer);
    }
}

TEST(AI3Writer, GroupCutShortIsLeftOut)
{
    // A contour of 1 + 3k + 2 points (capture never makes one) keeps its whole groups only.
    QByteArray ms;
    AI3_Prepare(ms, { contour({ { 0, 0 }, { 100, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 }, { 0, 50 } }, true) });
    const QByteArray body = lines({ "1 D", "0 1 m", "1 1 1 1 1 0 c", "f", "*U" });
    EXPECT_EQ(ms, head("0 0 1 1", "0 0 1 1") + body + kTrailer);
}
