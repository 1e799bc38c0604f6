#pragma once
// How the characters of a text reach a font: as UTF-16 units to the wide-character calls, or
// converted to the system ANSI code page, the bytes going to the byte calls or passed on as
// the wide characters U+0000..U+00FF.

#include <cstdint>

enum TextMode : uint8_t {
    TEXT_ANSI_ADVANCED = 0, // ANSI bytes passed as the wide characters U+0000..U+00FF
    TEXT_ANSI = 1,          // ANSI bytes passed to the byte functions
    TEXT_UNICODE = 2,
};
