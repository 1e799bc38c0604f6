#pragma once
// The logical-font description of the Windows font API. Stored files and caches hold it in
// its in-memory little-endian layout of exactly 92 bytes, so the field order and sizes are fixed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include <QString>

struct LOGFONTW {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    std::array<char16_t, 32> lfFaceName{};

    bool operator==(const LOGFONTW&) const = default;
};
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW must keep the Windows layout");
static_assert(offsetof(LOGFONTW, lfItalic) == 20 && offsetof(LOGFONTW, lfFaceName) == 28);

constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t DRAFT_QUALITY = 1;
constexpr uint8_t PROOF_QUALITY = 2;
constexpr uint8_t ANTIALIASED_QUALITY = 4;
constexpr size_t LOGFONTW_SIZE = sizeof(LOGFONTW);

// The face name up to its first NUL (at most 32 units).
QString logfont_face_name(const LOGFONTW& lf);
// Copies `name` into lfFaceName, cut to 31 units so a terminating NUL always remains.
void set_logfont_face_name(LOGFONTW& lf, const QString& name);

// The 92-byte little-endian form, independent of the host's byte order.
std::array<uint8_t, LOGFONTW_SIZE> logfont_to_bytes(const LOGFONTW& lf);
// Reads the first 92 bytes; fewer bytes give an all-zero record.
LOGFONTW logfont_from_bytes(std::span<const uint8_t> bytes);
