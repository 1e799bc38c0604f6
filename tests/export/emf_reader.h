#pragma once
// Walks an enhanced metafile the way an importer does, so the tests check what a reader meets.

#include "export/emf_writer.h"

#include <QByteArray>
#include <QPoint>

#include <optional>
#include <vector>

struct EmfRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const EmfRect&) const = default;
};

struct ParsedEmf {
    EmfRect bounds, frame;
    uint32_t nBytes = 0, nRecords = 0;
    uint16_t nHandles = 0;
    int32_t device_w = 0, device_h = 0, mm_w = 0, mm_h = 0;
    std::vector<uint32_t> types; // every record's type, in order
    std::vector<QPoint> points;  // every point of the drawing records
    std::vector<std::vector<QPoint>> beziers; // the points of each POLYBEZIERTO
};

// nullopt, with `why`, for a file a reader would refuse.
inline std::optional<ParsedEmf> parse_emf(const QByteArray& emf, std::string* why = nullptr)
{
    auto fail = [&](const char* what) {
        if (why)
            *why = what;
        return std::nullopt;
    };
    // Byte by byte, and zero past the end: every caller checks the size first, but a reader of
    // broken files never reads outside them.
    const auto u32 = [&](qsizetype at) {
        uint32_t v = 0;
        for (qsizetype k = 3; k >= 0; --k)
            v = v << 8 | (at + k < emf.size() ? uint8_t(emf.at(at + k)) : 0u);
        return v;
    };
    const auto i32 = [&](qsizetype at) { return int32_t(u32(at)); };
    const auto rect = [&](qsizetype at) { return EmfRect { i32(at), i32(at + 4), i32(at + 8), i32(at + 12) }; };
    if (emf.size() < 108 || u32(0) != EMR_HEADER || u32(40) != 0x464D4520)
        return fail("no header");
    ParsedEmf p;
    p.bounds = rect(8);
    p.frame = rect(24);
    p.nBytes = u32(48);
    p.nRecords = u32(52);
    p.nHandles = uint16_t(u32(56) & 0xFFFF);
    p.device_w = i32(72);
    p.device_h = i32(76);
    p.mm_w = i32(80);
    p.mm_h = i32(84);
    qsizetype at = 0;
    while (at < emf.size()) {
        if (emf.size() - at < 8)
            return fail("record header cut off");
        const uint32_t type = u32(at), size = u32(at + 4);
        if (size < 8 || size % 4 != 0 || size > uint64_t(emf.size() - at))
            return fail("bad record size");
        p.types.push_back(type);
        if (type == EMR_MOVETOEX || type == EMR_LINETO) {
            if (size != 16)
                return fail("bad point record");
            p.points.push_back({ i32(at + 8), i32(at + 12) });
        } else if (type == EMR_POLYBEZIERTO) {
            const uint32_t n = u32(at + 24);
            if (size != 28 + 8 * n || n % 3 != 0)
                return fail("bad curve record");
            std::vector<QPoint> pts;
            for (uint32_t k = 0; k < n; ++k)
                pts.push_back({ i32(at + 28 + 8 * k), i32(at + 32 + 8 * k) });
            p.points.insert(p.points.end(), pts.begin(), pts.end());
            p.beziers.push_back(pts);
        }
        at += size;
        if (type == EMR_EOF)
            break;
    }
    if (p.types.empty() || p.types.back() != EMR_EOF || at != emf.size())
        return fail("no end record at the end");
    return p;
}
