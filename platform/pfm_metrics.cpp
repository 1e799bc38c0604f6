#include "platform/pfm_metrics.h"

#include "platform/byte_reader.h"

namespace {

// Offsets in the PFMHEADER (all numbers little-endian).
constexpr size_t kItalic = 80;
constexpr size_t kWeight = 83;
constexpr size_t kCharSet = 85;
constexpr size_t kFaceOffset = 105;
constexpr size_t kHeaderSize = 117;

} // namespace

std::optional<PfmMetrics> read_pfm_metrics(std::span<const uint8_t> b)
{
    if (b.size() < kHeaderSize)
        return std::nullopt;
    ByteReader header(b);
    const size_t face_at = header.le32(kFaceOffset);
    if (face_at < kHeaderSize || face_at >= b.size())
        return std::nullopt;
    PfmMetrics m;
    size_t end = face_at;
    while (end < b.size() && b[end] != 0)
        ++end;
    // Face names of PFM files are in the Windows ANSI set; Latin-1 covers the names seen in practice.
    m.face_name = QString::fromLatin1(reinterpret_cast<const char*>(b.data() + face_at), qsizetype(end - face_at));
    m.weight = header.le16(kWeight);
    m.italic = header.u8(kItalic) != 0;
    m.char_set = header.u8(kCharSet);
    if (!header.ok() || m.face_name.isEmpty())
        return std::nullopt;
    return m;
}
