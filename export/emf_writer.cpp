#include "export/emf_writer.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr uint32_t ENHMETA_SIGNATURE = 0x464D4520; // " EMF"
constexpr uint32_t kEmfVersion = 0x00010000;
// The stock black pen (one pixel wide): what a fresh device context strokes with. Selected
// explicitly so that no importer has to guess its default.
constexpr uint32_t BLACK_PEN = 0x80000007;
// Header with both extensions (pixel format, size in micrometres); readers take all three
// lengths, and the micrometres give the exact resolution.
constexpr uint32_t kHeaderSize = 108;
constexpr uint32_t kEofSize = 20;
constexpr uint32_t kEofPaletteOffset = 16;
// A 96-dpi reference screen whose size in millimetres is whole: 1920 x 1440 pixels are
// 508 x 381 mm.
constexpr int32_t kReferenceWidthPx = 1920;
constexpr int32_t kReferenceHeightPx = 1440;
constexpr int32_t kMicrometresPerMm = 1000;

int32_t clamp32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t px_to_hundredth_mm(int64_t px)
{
    return clamp32(px * kHundredthMmPerInch / kEmfReferenceDpi);
}

// Inclusive bounds; an empty one is written as (0, 0, -1, -1), as for a picture without ink.
struct Bounds {
    int32_t left = 0, top = 0, right = -1, bottom = -1;
    bool empty = true;

    void add(QPoint p)
    {
        if (empty) {
            left = right = p.x();
            top = bottom = p.y();
            empty = false;
            return;
        }
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    void add(const Bounds& b)
    {
        if (!b.empty) {
            add(QPoint(b.left, b.top));
            add(QPoint(b.right, b.bottom));
        }
    }
};

class EmfStream {
public:
    QByteArray data;
    uint32_t records = 0;

    void u32(uint32_t v)
    {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
    }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void u16(uint16_t v)
    {
        char b[2];
        qToLittleEndian(v, b);
        data.append(b, 2);
    }
    void point(QPoint p)
    {
        i32(p.x());
        i32(p.y());
    }
    void rect(const Bounds& b)
    {
        i32(b.left);
        i32(b.top);
        i32(b.right);
        i32(b.bottom);
    }

    // Opens a record; end() writes its size once its body is complete.
    qsizetype begin(uint32_t type)
    {
        const qsizetype at = data.size();
        u32(type);
        u32(0);
        ++records;
        return at;
    }
    void end(qsizetype at) { qToLittleEndian(uint32_t(data.size() - at), data.data() + at + 4); }

    void simple(uint32_t type) { end(begin(type)); }
    void with_point(uint32_t type, QPoint p)
    {
        const qsizetype at = begin(type);
        point(p);
        end(at);
    }
};

// Writes one character's path: its figures between BEGINPATH and ENDPATH, then STROKEPATH.
class PathWriter {
public:
    PathWriter(EmfStream& out, Bounds& ink) : out_(out), ink_(ink) { }

    void write(const TextPath& path)
    {
        const size_t n = std::min(path.points.size(), path.types.size());
        size_t i = 0;
        while (i < n) {
            const uint8_t kind = path.types[i] & ~PT_CLOSEFIGURE;
            if (kind == PT_MOVETO) {
                begin_path();
                out_.with_point(EMR_MOVETOEX, path.points[i]);
                add(path.points[i]);
                figure_ = true;
                ++i;
            } else if (!figure_ || (kind != PT_LINETO && kind != PT_BEZIERTO)) {
                ++i; // before the first move-to, or of no type we know
            } else if (kind == PT_LINETO) {
                line_to(path.points[i]);
                close_if(path.types[i]);
                ++i;
            } else {
                // A run of Bézier points up to the end of its figure, written as whole segments.
                size_t j = i;
                while (j < n && (path.types[j] & ~PT_CLOSEFIGURE) == PT_BEZIERTO) {
                    ++j;
                    if (path.types[j - 1] & PT_CLOSEFIGURE)
                        break;
                }
                const size_t whole = (j - i) / 3 * 3;
                if (whole > 0)
                    bezier_to(std::span(path.points).subspan(i, whole));
                // A segment cut short cannot be drawn as a curve; its points stay as lines.
                for (size_t k = i + whole; k < j; ++k)
                    line_to(path.points[k]);
                close_if(path.types[j - 1]);
                i = j;
            }
        }
        if (open_) {
            out_.simple(EMR_ENDPATH);
            const qsizetype at = out_.begin(EMR_STROKEPATH);
            out_.rect(path_bounds_);
            out_.end(at);
            ink_.add(path_bounds_);
        }
    }

private:
    void begin_path()
    {
        if (!open_) {
            out_.simple(EMR_BEGINPATH);
            open_ = true;
        }
    }
    void add(QPoint p)
    {
        path_bounds_.add(p);
        current_ = p;
    }
    void line_to(QPoint p)
    {
        out_.with_point(EMR_LINETO, p);
        add(p);
    }
    void bezier_to(std::span<const QPoint> pts)
    {
        Bounds b;
        b.add(current_); // a segment's box includes the point it starts from
        for (QPoint p : pts)
            b.add(p);
        const qsizetype at = out_.begin(EMR_POLYBEZIERTO);
        out_.rect(b);
        out_.u32(uint32_t(pts.size()));
        for (QPoint p : pts) {
            out_.point(p);
            add(p);
        }
        out_.end(at);
    }
    void close_if(uint8_t type)
    {
        if (type & PT_CLOSEFIGURE)
            out_.simple(EMR_CLOSEFIGURE);
    }

    EmfStream& out_;
    Bounds& ink_;
    Bounds path_bounds_;
    QPoint current_;
    bool open_ = false;
    bool figure_ = false;
};

void write_header(EmfStream& out, const Bounds& ink, QSize size)
{
    // The frame covers the picture and any ink outside it.
    Bounds box;
    box.add(QPoint(0, 0));
    box.add(QPoint(std::max(size.width(), 0), std::max(size.height(), 0)));
    if (!ink.empty) {
        box.add(QPoint(ink.left, ink.top));
        box.add(QPoint(clamp32(int64_t(ink.right) + 1), clamp32(int64_t(ink.bottom) + 1)));
    }
    const Bounds frame { px_to_hundredth_mm(box.left), px_to_hundredth_mm(box.top), px_to_hundredth_mm(box.right),
        px_to_hundredth_mm(box.bottom), false };
    const int32_t width_mm = kReferenceWidthPx * kHundredthMmPerInch / kEmfReferenceDpi / 100;
    const int32_t height_mm = kReferenceHeightPx * kHundredthMmPerInch / kEmfReferenceDpi / 100;

    const qsizetype at = out.begin(EMR_HEADER);
    out.rect(ink);
    out.rect(frame);
    out.u32(ENHMETA_SIGNATURE);
    out.u32(kEmfVersion);
    out.u32(0); // nBytes, set when the file is complete
    out.u32(0); // nRecords, likewise
    out.u16(1); // nHandles: only the reserved handle 0, the writer creates no objects
    out.u16(0); // sReserved
    out.u32(0); // nDescription
    out.u32(0); // offDescription
    out.u32(0); // nPalEntries
    out.i32(kReferenceWidthPx);
    out.i32(kReferenceHeightPx);
    out.i32(width_mm);
    out.i32(height_mm);
    out.u32(0); // cbPixelFormat
    out.u32(0); // offPixelFormat
    out.u32(0); // bOpenGL
    out.i32(width_mm * kMicrometresPerMm);
    out.i32(height_mm * kMicrometresPerMm);
    out.end(at);
}

} // namespace

QByteArray write_emf(std::span<const TextPath> chars, QSize size)
{
    // The body goes first, the header (which holds its totals) is put in front of it after.
    EmfStream body;
    Bounds ink;
    {
        const qsizetype at = body.begin(EMR_SELECTOBJECT);
        body.u32(BLACK_PEN);
        body.end(at);
    }
    for (const TextPath& path : chars)
        PathWriter(body, ink).write(path);
    {
        const qsizetype at = body.begin(EMR_EOF);
        body.u32(0); // nPalEntries
        body.u32(kEofPaletteOffset);
        body.u32(kEofSize); // nSizeLast: this record's size
        body.end(at);
    }

    EmfStream head;
    write_header(head, ink, size);
    Q_ASSERT(head.data.size() == qsizetype(kHeaderSize));
    QByteArray emf = head.data + body.data;
    constexpr qsizetype kBytesAt = 48, kRecordsAt = 52;
    qToLittleEndian(uint32_t(emf.size()), emf.data() + kBytesAt);
    qToLittleEndian(head.records + body.records, emf.data() + kRecordsAt);
    return emf;
}
