#pragma once

#include <cstdint>

// A run of consecutive BMP characters a font maps.
struct UnicodeRange {
    char16_t first = 0;
    uint16_t count = 0; // a full-BMP font needs more than one range

    bool operator==(const UnicodeRange&) const = default;
};
