/*
 * Converts the logical-font description to and from its fixed 92-byte little-endian form, and
 * reads and writes its NUL-terminated UTF-16 face name; the byte offsets used here must match the
 * layout that the header's static_asserts pin down.
 */
#include "platform/logfont.h"

#include "platform/byte_reader.h"

#include <algorithm>

namespace {

void put32(uint8_t* p, int32_t v)
{
    // Going through uint32_t writes a negative value in two's complement, so a height of -12
    // becomes the bytes F4 FF FF FF.
    const auto u = static_cast<uint32_t>(v);
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
    p[3] = uint8_t(u >> 24);
}

} // namespace

QString logfont_face_name(const LOGFONTW& lf)
{
    // With no NUL in the array, all 32 units form the name.
    const auto end = std::find(lf.lfFaceName.begin(), lf.lfFaceName.end(), u'\0');
    return QString(reinterpret_cast<const QChar*>(lf.lfFaceName.data()), end - lf.lfFaceName.begin());
}

void set_logfont_face_name(LOGFONTW& lf, const QString& name)
{
    // Clearing first leaves no tail of a longer earlier name behind the new one.
    lf.lfFaceName.fill(0);
    const auto n = std::min<qsizetype>(name.size(), qsizetype(lf.lfFaceName.size()) - 1);
    for (qsizetype i = 0; i < n; ++i)
        lf.lfFaceName[size_t(i)] = name[i].unicode();
}

std::array<uint8_t, LOGFONTW_SIZE> logfont_to_bytes(const LOGFONTW& lf)
{
    std::array<uint8_t, LOGFONTW_SIZE> b{};
    put32(&b[0], lf.lfHeight);
    put32(&b[4], lf.lfWidth);
    put32(&b[8], lf.lfEscapement);
    put32(&b[12], lf.lfOrientation);
    put32(&b[16], lf.lfWeight);
    b[20] = lf.lfItalic;
    b[21] = lf.lfUnderline;
    b[22] = lf.lfStrikeOut;
    b[23] = lf.lfCharSet;
    b[24] = lf.lfOutPrecision;
    b[25] = lf.lfClipPrecision;
    b[26] = lf.lfQuality;
    b[27] = lf.lfPitchAndFamily;
    // Each UTF-16 unit is written low byte first, filling bytes 28 through 91, which end the
    // record.
    for (size_t i = 0; i < lf.lfFaceName.size(); ++i) {
        b[28 + 2 * i] = uint8_t(lf.lfFaceName[i]);
        b[29 + 2 * i] = uint8_t(lf.lfFaceName[i] >> 8);
    }
    return b;
}

LOGFONTW logfont_from_bytes(std::span<const uint8_t> b)
{
    LOGFONTW lf;
    if (b.size() < LOGFONTW_SIZE)
        return lf;
    ByteReader in(b);
    lf.lfHeight = in.le_i32(0);
    lf.lfWidth = in.le_i32(4);
    lf.lfEscapement = in.le_i32(8);
    lf.lfOrientation = in.le_i32(12);
    lf.lfWeight = in.le_i32(16);
    lf.lfItalic = in.u8(20);
    lf.lfUnderline = in.u8(21);
    lf.lfStrikeOut = in.u8(22);
    lf.lfCharSet = in.u8(23);
    lf.lfOutPrecision = in.u8(24);
    lf.lfClipPrecision = in.u8(25);
    lf.lfQuality = in.u8(26);
    lf.lfPitchAndFamily = in.u8(27);
    // Bytes past the first 92 are never read.
    for (size_t i = 0; i < lf.lfFaceName.size(); ++i)
        lf.lfFaceName[i] = in.le16(28 + 2 * i);
    return lf;
}
