#include "export/svg_writer.h"

#include "export/chain_points.h"
#include "export/number_text.h"
#include "fontfile/file_version.h"
#include "platform/ansi_codepage.h"

#include <algorithm>
#include <cmath>

namespace {

// Capture units per px: the 3000-unit em becomes 60 px.
constexpr double kUnitsPerPixel = 50;

constexpr const char* kGeneratorPrefix = "<!-- Generator: Letternest ";
constexpr const char* kGeneratorEnd = "  -->\r\n";
constexpr const char* kRootOpen = "<svg version=\"1.0\"\r\n";
constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* kXlinkNamespace = "http://www.w3.org/1999/xlink";
constexpr const char* kPathOpen = "<path fill=\"black\" d=\"";
constexpr const char* kPathClose = "\"/>\r\n";
constexpr const char* kRootClose = "</svg>\r\n";

struct Extent {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// Scales every point and finds the extent of the result; an outline without points has an
// empty extent at the origin.
Extent scale_and_measure(TArray_MultiCurves& mCurves)
{
    bool any = false;
    Extent e;
    for (TMultiCurves& c : mCurves) {
        c.ptsF.resize(c.pts.size());
        for (size_t j = 0; j < c.pts.size(); ++j) {
            // Divided in double precision, then stored: one rounding, also past 2^24.
            const TPointF p { float(c.pts[j].x() / kUnitsPerPixel), float(c.pts[j].y() / kUnitsPerPixel) };
            c.ptsF[j] = p;
            if (j >= chain_points_in_use(c))
                continue;
            if (!any) {
                e = { p.x, p.x, p.y, p.y };
                any = true;
            }
            e.minX = std::min(e.minX, p.x);
            e.maxX = std::max(e.maxX, p.x);
            e.minY = std::min(e.minY, p.y);
            e.maxY = std::max(e.maxY, p.y);
        }
    }
    return e;
}

// Rounded to the nearest whole pixel, ties to even (the default rounding mode).
QByteArray pixel_size(float lo, float hi)
{
    return QByteArray::number(qint64(std::nearbyint(std::fabs(double(hi) - double(lo)))));
}

} // namespace

void SVG_Prepare(QByteArray& ms, TArray_MultiCurves& mCurves)
{
    const Extent e = scale_and_measure(mCurves);

    ms += kGeneratorPrefix;
    ms += unicode_to_ansi(program_version());
    ms += kGeneratorEnd;
    ms += kRootOpen;
    ms += QByteArrayLiteral("xmlns=\"") + kSvgNamespace + "\" xmlns:xlink=\"" + kXlinkNamespace + "\""
        + " x=\"0px\" y=\"0px\" width=\"" + pixel_size(e.minX, e.maxX) + "px\" height=\""
        + pixel_size(e.minY, e.maxY) + "px\">\r\n";

    // A path element is written once the next character starts (or the outline ends), so each
    // character's contours share one element; contours are closed only before the next one.
    QByteArray pending;
    bool first = true;
    for (const TMultiCurves& c : mCurves) {
        const size_t n = chain_points_in_use(c);
        if (n == 0)
            continue;
        // The first contour always opens an element, even in a hand-made outline that does not
        // mark it as a character's start.
        const bool starts_char = first || c.is_Start_New_Char;
        if (!first) {
            pending += 'z';
            if (starts_char) {
                pending += kPathClose;
                ms += pending;
            }
        }
        if (starts_char)
            pending = kPathOpen;
        first = false;
        pending += "\r\nM ";
        for (size_t j = 0; j < n; ++j) {
            if (j % 3 == 1)
                pending += " C ";
            else if (j > 0)
                pending += ", ";
            pending += export_number(double(c.ptsF[j].x) - double(e.minX));
            pending += ", ";
            pending += export_number(double(c.ptsF[j].y) - double(e.minY));
        }
    }
    if (!first) {
        pending += kPathClose;
        ms += pending;
    }
    ms += kRootClose;
}
