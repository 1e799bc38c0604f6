/*
 * Converts single high bytes of several Windows code pages to Unicode and back with
 * ansi_to_unicode and unicode_to_ansi, and checks that characters a page lacks come out as
 * question marks.
 */
#include "platform/ansi_codepage.h"

#include <gtest/gtest.h>

TEST(AnsiCodePage, HighBytesOfEachPage)
{
    struct Case {
        int code_page;
        uint8_t byte;
        char16_t unicode;
    };
    const Case cases[] = {
        { 1250, 0x8A, u'\u0160' }, { 1251, 0xC0, u'\u0410' }, { 1251, 0xFF, u'\u044F' },
        { 1252, 0x80, u'\u20AC' }, { 1252, 0xE9, u'\u00E9' }, { 1253, 0xC1, u'\u0391' },
        { 1254, 0xD0, u'\u011E' }, { 1257, 0xC0, u'\u0104' }, { 1252, 0x81, u'\u0081' },
    };
    // Each byte must become exactly one UTF-16 unit with the listed value, and converting that
    // unit back must give the same single byte.
    for (const Case& c : cases) {
        const char byte = char(c.byte);
        const QString text = ansi_to_unicode(QByteArrayView(&byte, 1), c.code_page);
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), c.unicode) << c.code_page << " " << int(c.byte);
        EXPECT_EQ(unicode_to_ansi(text, c.code_page), QByteArray(1, byte)) << c.code_page;
    }
}

TEST(AnsiCodePage, CharactersOutsideThePageBecomeQuestionMarks)
{
    EXPECT_EQ(unicode_to_ansi(u"A\u0410\u4E2D", 1252), QByteArray("A??"));
    // On page 1251 the second character is on the page and becomes its own byte; the third is on
    // neither page and becomes '?'.
    EXPECT_EQ(unicode_to_ansi(u"A\u0410\u4E2D", 1251), QByteArray("A\xC0?"));
}
