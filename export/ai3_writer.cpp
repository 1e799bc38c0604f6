/*
 * Writes contours as an Illustrator 3 PostScript document: a fixed header with a bounding box
 * worked out from the points, one filled path per contour with points, and a fixed trailer. Every
 * line ends in CR LF. Coordinates are shifted so the box starts at 0 0, divided by 100 units per
 * point, and flipped so y rises.
 */
#include "export/ai3_writer.h"

#include "export/chain_points.h"
#include "export/number_text.h"
#include "fontfile/file_version.h"
#include "platform/ansi_codepage.h"

#include <algorithm>
#include <cstdint>

namespace {

// One capture unit (the em is 3000 units) is 1/100 point: the em is 30 points high.
constexpr double kUnitsPerPoint = 100;

constexpr const char* kHeadBeforeCreator = "%!PS-Adobe-3.0";
constexpr const char* kCreatorPrefix = "%%Creator: Letternest ";

constexpr const char* kHeadBeforeBox[] = {
    "%%For: (Tovrim91) ()",
    "%%Title: (Letternest Exported)",
    "%%CreationDate: 6/22/2009 12:04 AM",
};

constexpr const char* kHeadAfterBox[] = {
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
};

constexpr const char* kTrailer[] = {
    "%%PageTrailer",
    "gsave annotatepage grestore showpage",
    "%%Trailer",
    "Adobe_IllustratorA_AI3 /terminate get exec",
    "Adobe_customcolor /terminate get exec",
    "Adobe_cshow /terminate get exec",
    "Adobe_packedarray /terminate get exec",
    "%%EOF",
};

// Appends the text and CR LF; every line of the document goes through here or ends with a call to
// it.
void line(QByteArray& ms, QByteArrayView text)
{
    ms += text;
    ms += "\r\n";
}

struct Extent {
    int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// An outline without points has no extent: its box is empty at the origin.
Extent extent_of(const TArray_MultiCurves& mCurves)
{
    // The first point seeds all four bounds, so the box is tight even when every coordinate lies
    // far from zero.
    bool any = false;
    Extent e;
    for (const TMultiCurves& c : mCurves) {
        for (size_t j = 0; j < chain_points_in_use(c); ++j) {
            const QPoint p = c.pts[j];
            if (!any) {
                e = { p.x(), p.x(), p.y(), p.y() };
                any = true;
            }
            e.minX = std::min<int64_t>(e.minX, p.x());
            e.maxX = std::max<int64_t>(e.maxX, p.x());
            e.minY = std::min<int64_t>(e.minY, p.y());
            e.maxY = std::max<int64_t>(e.maxY, p.y());
        }
    }
    return e;
}

} // namespace

void AI3_Prepare(QByteArray& ms, const TArray_MultiCurves& mCurves)
{
    const Extent e = extent_of(mCurves);
    const int64_t W = e.maxX - e.minX;
    const int64_t H = e.maxY - e.minY;

    line(ms, kHeadBeforeCreator);
    line(ms, kCreatorPrefix + unicode_to_ansi(program_version()));
    for (const char* s : kHeadBeforeBox)
        line(ms, s);
    // The integer box truncates: a width of 12345 units gives 123 here, while the high-resolution
    // line below keeps the fraction.
    line(ms, "%%BoundingBox: 0 0 " + QByteArray::number(W / int64_t(kUnitsPerPoint)) + ' '
            + QByteArray::number(H / int64_t(kUnitsPerPoint)));
    line(ms, "%%HiResBoundingBox: 0 0 " + export_number(double(W) / kUnitsPerPoint) + ' '
            + export_number(double(H) / kUnitsPerPoint));
    for (const char* s : kHeadAfterBox)
        line(ms, s);

    // Dash state alternates over the whole document, not per character.
    bool flag = false;
    bool first = true;
    for (const TMultiCurves& c : mCurves) {
        const size_t n = chain_points_in_use(c);
        // A contour without points is skipped before anything is written, so it neither opens a
        // path nor flips the dash alternation.
        if (n == 0)
            continue;
        line(ms, flag ? "0 D" : "1 D");
        flag = !flag;
        // Each character is one compound path: close the previous one, open the next.
        if (!first && c.is_Start_New_Char) {
            line(ms, "*U");
            line(ms, "*u");
        }
        first = false;
        for (size_t j = 0; j < n; ++j) {
            // Example: with minX 100 and maxY 3000, the point (400, 1000) is written as 3 20.
            const double x = (double(c.pts[j].x()) - double(e.minX)) / kUnitsPerPoint;
            const double y = (double(e.maxY) - double(c.pts[j].y())) / kUnitsPerPoint;
            ms += export_number(x);
            ms += ' ';
            ms += export_number(y);
            ms += ' ';
            // Point 0 is the start and ends with m, and each later group of three ends with c at
            // its third point (j = 3, 6, 9…), so a contour of 7 points gives one m and two c.
            if (j == 0)
                line(ms, "m");
            else if (j % 3 == 0)
                line(ms, "c");
        }
        line(ms, "f");
    }
    // Closes the compound path opened by the header's *u or by the last new character; it is
    // written even when no contour had points, which matches the header's unconditional *u.
    line(ms, "*U");
    for (const char* s : kTrailer)
        line(ms, s);
}
