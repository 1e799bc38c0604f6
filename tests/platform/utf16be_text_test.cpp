// The UTF-16BE decoder of name records, shared by the font services and the 'name' table reader.

#include "platform/utf16be_text.h"

#include <gtest/gtest.h>

// Name records are decoded unit by unit, as the font holds them: a record that is no clean
// UTF-16 still gives every unit, and a cut one what it holds whole.
TEST(Utf16beText, EveryUnitAsItIsAndNoHalfUnit)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        { "empty", QByteArray(), QString() },
        { "Latin", QByteArray("\0L\0N", 4), QStringLiteral("LN") },
        { "Cyrillic", QByteArray("\x04\x10\x04\x4F", 4), QString::fromUtf16(u"\u0410\u044F") },
        { "odd length drops the last byte", QByteArray("\0L\0N\0", 5), QStringLiteral("LN") },
        { "a single byte", QByteArray("\0", 1), QString() },
        { "embedded NUL", QByteArray("\0A\0\0\0B", 6), QString::fromUtf16(u"A\0B", 3) },
        { "surrogate pair", QByteArray("\xD8\x3D\xDE\x00", 4), QString::fromUtf16(u"\U0001F600") },
        { "unpaired high surrogate", QByteArray("\xD8\x3D\0A", 4), QString(QChar(0xD83D)) + u'A' },
        { "unpaired low surrogate", QByteArray("\xDE\x00", 2), QString(QChar(0xDE00)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf16be_text(c.bytes), c.text);
    }
}
