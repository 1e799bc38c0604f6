/*
 * Checks three parts of the system language module: locale names map to Windows language ids, each
 * id maps to an ANSI code page, and an id that has been set is what system_language_id returns.
 */
#include "platform/system_language.h"

#include <gtest/gtest.h>

TEST(SystemLanguage, LocaleNamesGiveWindowsLanguageIds)
{
    struct Case {
        const char* locale;
        uint16_t id;
    };
    // Suffixes such as ".UTF-8" and "@latin" are part of the names tested, and "C", "POSIX", an
    // empty name and an unknown one all give 0x0409, the id en_US gives.
    const Case cases[] = {
        { "de_DE.UTF-8", 0x0407 }, { "ru_RU.UTF-8", 0x0419 }, { "en_US.UTF-8", 0x0409 },
        { "en_GB", 0x0809 }, { "fr_FR", 0x040C }, { "fr_CA.UTF-8", 0x0C0C }, { "de_AT", 0x0C07 },
        { "pt_BR", 0x0416 }, { "pt_PT", 0x0816 }, { "zh_CN.UTF-8", 0x0804 }, { "zh_TW", 0x0404 },
        { "sr_RS@latin", 0x081A }, { "uk_UA", 0x0422 }, { "C", 0x0409 }, { "POSIX", 0x0409 },
        { "C.UTF-8", 0x0409 }, { "", 0x0409 }, { "xx_YY", 0x0409 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(language_id_from_locale(QString::fromLatin1(c.locale)), c.id) << c.locale;
}

TEST(SystemLanguage, AnsiCodePageFollowsTheLanguage)
{
    struct Case {
        uint16_t id;
        int code_page;
    };
    // 0x041A, 0x0C1A and 0x081A give 1250, 1251 and 1250, so the code page depends on the whole
    // id.
    const Case cases[] = {
        { 0x0419, 1251 }, { 0x0422, 1251 }, { 0x0408, 1253 }, { 0x041F, 1254 }, { 0x0405, 1250 },
        { 0x0415, 1250 }, { 0x0425, 1257 }, { 0x0407, 1252 }, { 0x0409, 1252 }, { 0x041A, 1250 },
        { 0x0C1A, 1251 }, { 0x081A, 1250 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ansi_code_page_for(c.id), c.code_page) << std::hex << c.id;
}

TEST(SystemLanguage, ChosenIdOverridesTheLocale)
{
    set_system_language_id(0x0407);
    EXPECT_EQ(system_language_id(), 0x0407);
    set_system_language_id(0x0419);
    EXPECT_EQ(system_language_id(), 0x0419);
}
