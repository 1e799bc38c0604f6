#pragma once
// Reads a fuzz input as a stream of small values; past the end every value is 0, so any input
// describes some complete structure.

#include <cstddef>
#include <cstdint>
#include <cstring>

class FuzzBytes {
public:
    FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) { }

    bool empty() const { return at_ >= size_; }

    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

    int32_t i32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(byte()) << (8 * i);
        return int32_t(v);
    }

    // A coordinate: usually of glyph size, the full 32-bit range when `huge`.
    int32_t coordinate(bool huge)
    {
        if (huge)
            return i32();
        const int16_t v = int16_t(byte() | byte() << 8);
        return v;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};
