// The bounds-checked reader the binary parsers share.

#include "platform/byte_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

const std::array<uint8_t, 6> kBytes = { 0x12, 0x34, 0x56, 0x78, 0xFE, 0xFF };

} // namespace

TEST(ByteReader, ReadsBothByteOrdersAndSignsInsideTheBytes)
{
    ByteReader in(kBytes);
    EXPECT_EQ(in.u8(0), 0x12);
    EXPECT_EQ(in.u8(5), 0xFF);
    EXPECT_EQ(in.le16(0), 0x3412);
    EXPECT_EQ(in.be16(0), 0x1234);
    EXPECT_EQ(in.le32(0), 0x78563412u);
    EXPECT_EQ(in.be32(0), 0x12345678u);
    EXPECT_EQ(in.le32(2), 0xFFFE7856u); // the last four bytes
    EXPECT_EQ(in.le_i16(4), -2);
    EXPECT_EQ(in.le_i32(2), int32_t(0xFFFE7856u));
    EXPECT_EQ(in.be16(4), 0xFEFF);
    EXPECT_TRUE(in.ok());
}

// A read that would pass the end gives 0, reads no byte outside and leaves the reader failed,
// also when the offset is so large that offset + size would wrap.
TEST(ByteReader, ReadsPastTheEndFailAndStayFailed)
{
    struct Case {
        const char* what;
        size_t size;
        size_t at;
        int width; // bytes read
    };
    constexpr size_t kHuge = std::numeric_limits<size_t>::max();
    const Case cases[] = {
        { "one byte short", 6, 3, 4 },
        { "at the end", 6, 6, 1 },
        { "an empty view", 0, 0, 1 },
        { "two of one byte", 1, 0, 2 },
        { "wrapping offset", 6, kHuge - 1, 4 },
        { "largest offset", 6, kHuge, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ByteReader in(std::span<const uint8_t>(kBytes.data(), c.size));
        EXPECT_FALSE(in.has(c.at, size_t(c.width)));
        const uint32_t v = c.width == 1 ? in.u8(c.at) : c.width == 2 ? in.be16(c.at) : in.le32(c.at);
        EXPECT_EQ(v, 0u);
        EXPECT_FALSE(in.ok());
        if (c.size > 0) {
            EXPECT_EQ(in.u8(0), 0x12); // later reads inside still read
            EXPECT_FALSE(in.ok());      // but the failure stays
        }
    }
}

TEST(ByteReader, ReadsCharBytesAsUnsigned)
{
    const char text[] = { '\x80', '\x01' };
    ByteReader in { std::span<const char>(text) };
    EXPECT_EQ(in.be16(0), 0x8001);
    EXPECT_EQ(in.u8(0), 0x80);
}
