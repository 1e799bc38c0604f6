// Random character paths (any point types, points before a move-to, cut-off Bézier runs, huge
// coordinates, any picture size) written as a metafile, which is then walked as an importer
// walks it: record sizes add up to the header's byte count, the record count is right, the
// last record ends the file, every drawing record is well formed and its points lie in the
// header's bounds.
#include "export/emf_writer.h"

#include "fuzz/fuzz_bytes.h"

#include <QtEndian>

#include <cstdlib>
#include <vector>

namespace {

constexpr uint8_t kHugeCoordinates = 0x80;

std::vector<TextPath> paths_from(FuzzBytes& in, QSize& size)
{
    size = QSize(in.i32(), in.i32());
    std::vector<TextPath> out;
    while (!in.empty()) {
        const uint8_t count = in.byte();
        TextPath p;
        for (int i = 0; i < count && !in.empty(); ++i) {
            const uint8_t type = in.byte();
            p.types.push_back(type & ~kHugeCoordinates);
            const int32_t x = in.coordinate(type & kHugeCoordinates);
            const int32_t y = in.coordinate(type & kHugeCoordinates);
            p.points.emplace_back(x, y);
        }
        out.push_back(std::move(p));
    }
    return out;
}

uint32_t u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<uint32_t>(b.constData() + at);
}

int32_t i32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<int32_t>(b.constData() + at);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    QSize picture;
    const std::vector<TextPath> paths = paths_from(in, picture);
    const QByteArray emf = write_emf(paths, picture);

    if (emf.size() < 108 || u32(emf, 0) != EMR_HEADER || u32(emf, 48) != uint32_t(emf.size()))
        std::abort();
    const int32_t left = i32(emf, 8), top = i32(emf, 12), right = i32(emf, 16), bottom = i32(emf, 20);
    const auto check_point = [&](qsizetype at) {
        const int32_t x = i32(emf, at), y = i32(emf, at + 4);
        if (x < left || x > right || y < top || y > bottom)
            std::abort();
    };
    uint32_t records = 0;
    qsizetype at = 0;
    uint32_t last = 0;
    while (at < emf.size()) {
        if (emf.size() - at < 8)
            std::abort();
        const uint32_t type = u32(emf, at), bytes = u32(emf, at + 4);
        if (bytes < 8 || bytes % 4 != 0 || bytes > uint64_t(emf.size() - at))
            std::abort();
        if (type == EMR_MOVETOEX || type == EMR_LINETO) {
            if (bytes != 16)
                std::abort();
            check_point(at + 8);
        } else if (type == EMR_POLYBEZIERTO) {
            const uint32_t n = u32(emf, at + 24);
            if (n == 0 || n % 3 != 0 || bytes != 28 + 8 * uint64_t(n))
                std::abort();
            for (uint32_t k = 0; k < n; ++k)
                check_point(at + 28 + 8 * qsizetype(k));
        }
        last = type;
        ++records;
        at += bytes;
    }
    if (last != EMR_EOF || records != u32(emf, 52))
        std::abort();
    return 0;
}
