/*
 * Tests that LOGFONTW converts to and from the 92-byte little-endian Windows record, and how its
 * face name is bounded.
 */
#include "platform/logfont.h"

#include <gtest/gtest.h>

TEST(Logfont, BytesFollowTheWindowsLayout)
{
    LOGFONTW lf;
    lf.lfHeight = -16;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = PROOF_QUALITY;
    set_logfont_face_name(lf, QStringLiteral("Ab"));
    const auto b = logfont_to_bytes(lf);
    // 92 bytes is 28 bytes of fields plus 32 UTF-16 face-name units. So -16 is stored as F0 FF FF
    // FF, weight 700 as its low two bytes, and "Ab" from byte 28 with a zero unit after it.
    ASSERT_EQ(b.size(), 92u);
    EXPECT_EQ((std::array<uint8_t, 4> { b[0], b[1], b[2], b[3] }), (std::array<uint8_t, 4> { 0xF0, 0xFF, 0xFF, 0xFF }));
    EXPECT_EQ(b[16] | b[17] << 8, 700);
    EXPECT_EQ(b[20], 1);
    EXPECT_EQ(b[23], 1);
    EXPECT_EQ(b[26], 2);
    EXPECT_EQ(b[28], 'A');
    EXPECT_EQ(b[29], 0);
    EXPECT_EQ(b[30], 'b');
    EXPECT_EQ(b[32], 0);
    EXPECT_EQ(logfont_from_bytes(b), lf);
}

TEST(Logfont, FaceNameKeepsRoomForItsTerminator)
{
    LOGFONTW lf;
    // Names are cut to 31 units so the last of the 32 stays a terminator.
    set_logfont_face_name(lf, QString(40, u'x'));
    EXPECT_EQ(logfont_face_name(lf).size(), 31);
    EXPECT_EQ(lf.lfFaceName[31], 0);

    // A stored record may fill all 32 units; the name then ends at the array's end.
    lf.lfFaceName.fill(u'y');
    EXPECT_EQ(logfont_face_name(lf), QString(32, u'y'));
}

TEST(Logfont, ShortInputGivesAnEmptyRecord)
{
    const std::array<uint8_t, 91> short_bytes {};
    // A record one byte short of 92 decodes to an all-default LOGFONTW.
    EXPECT_EQ(logfont_from_bytes(short_bytes), LOGFONTW {});
}
