#pragma once
// Integers stored in a file's bytes, read at an offset with the range checked first. A read that
// would pass the end reads nothing, gives 0 and marks the reader failed, so a parser reads a run
// of fields and asks ok() once. Little-endian for the Windows structures (PE images, PFM files,
// LOGFONT), big-endian for sfnt tables.

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

class ByteReader {
public:
    constexpr explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) { }
    explicit ByteReader(std::span<const char> bytes)
        : bytes_(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())
    {
    }

    // False once a read went past the end.
    constexpr bool ok() const { return ok_; }
    constexpr size_t size() const { return bytes_.size(); }
    // Whether the `count` bytes from `at` are all there; written so that no sum can wrap.
    constexpr bool has(size_t at, size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }

    constexpr uint8_t u8(size_t at) { return read<uint8_t, Order::Little>(at); }
    constexpr uint16_t le16(size_t at) { return read<uint16_t, Order::Little>(at); }
    constexpr uint32_t le32(size_t at) { return read<uint32_t, Order::Little>(at); }
    constexpr int16_t le_i16(size_t at) { return read<int16_t, Order::Little>(at); }
    constexpr int32_t le_i32(size_t at) { return read<int32_t, Order::Little>(at); }
    constexpr uint16_t be16(size_t at) { return read<uint16_t, Order::Big>(at); }
    constexpr uint32_t be32(size_t at) { return read<uint32_t, Order::Big>(at); }

private:
    enum class Order { Little, Big };

    template <typename T, Order order>
    constexpr T read(size_t at)
    {
        if (!has(at, sizeof(T))) {
            ok_ = false;
            return 0;
        }
        uint32_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v = v << 8 | bytes_[at + (order == Order::Big ? i : sizeof(T) - 1 - i)];
        // The cast to the unsigned type first keeps the bits; the signed one is then two's complement.
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(v));
    }

    std::span<const uint8_t> bytes_;
    bool ok_ = true;
};
