// Random outlines (any number of contours and points, empty ones, huge coordinates) written as
// SVG, and as an Illustrator document, which reads the same outlines: the SVG must be
// well-formed XML with one path element per character, the Illustrator document complete and
// its compound paths balanced.
#include "export/ai3_writer.h"
#include "export/svg_writer.h"

#include "fuzz/fuzz_bytes.h"

#include <QXmlStreamReader>

#include <cstdlib>

namespace {

constexpr uint8_t kStartsChar = 0x01;
constexpr uint8_t kHugeCoordinates = 0x02;

TArray_MultiCurves outline_from(FuzzBytes& in)
{
    TArray_MultiCurves out;
    while (!in.empty()) {
        const uint8_t flags = in.byte();
        const uint8_t count = in.byte();
        TMultiCurves c;
        c.is_Closed = true;
        c.is_Start_New_Char = flags & kStartsChar;
        for (int i = 0; i < count && !in.empty(); ++i) {
            const int32_t x = in.coordinate(flags & kHugeCoordinates);
            const int32_t y = in.coordinate(flags & kHugeCoordinates);
            c.pts.emplace_back(x, y);
        }
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    TArray_MultiCurves outline = outline_from(in);

    QByteArray ai;
    AI3_Prepare(ai, outline);
    if (!ai.startsWith("%!PS-Adobe-3.0\r\n") || !ai.endsWith("%%EOF\r\n") || ai.count("*u\r\n") != ai.count("*U\r\n"))
        std::abort();

    QByteArray svg;
    SVG_Prepare(svg, outline);
    QXmlStreamReader xml(svg);
    qsizetype paths = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"path")
            ++paths;
    if (xml.hasError())
        std::abort();
    // One element per character: the first drawn contour and every later one that starts a
    // character open one.
    qsizetype chars = 0;
    bool first = true;
    for (const TMultiCurves& c : outline) {
        if (c.pts.empty())
            continue;
        chars += first || c.is_Start_New_Char;
        first = false;
    }
    if (paths != chars)
        std::abort();
    return 0;
}
