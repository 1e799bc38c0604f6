/*
 * Chooses the Windows language identifier for the process from the POSIX locale environment or
 * from an explicit override, and maps an identifier to its Windows ANSI code page.
 * language_id_from_locale resolves a locale name through QLocale and the two tables: regional
 * exceptions first, then a primary language plus the default sublanguage. system_language_id
 * caches the first lookup in an atomic until set_system_language_id replaces it.
 */
#include "platform/system_language.h"

#include <QLocale>

#include <atomic>
#include <cstdlib>

namespace {

constexpr uint16_t kEnglishUS = 0x0409;
constexpr uint16_t kSubDefault = 0x0400;

// Each entry gives a language whose default identifier is kSubDefault | primary; French's 0x0C,
// for example, gives 0x040C.
struct PrimaryLanguage {
    QLocale::Language language;
    uint16_t primary;
};

// Windows primary language numbers; the default sublanguage is added to them.
constexpr PrimaryLanguage kPrimary[] = {
    { QLocale::Arabic, 0x01 }, { QLocale::Bulgarian, 0x02 }, { QLocale::Catalan, 0x03 },
    { QLocale::Chinese, 0x04 }, { QLocale::Czech, 0x05 }, { QLocale::Danish, 0x06 },
    { QLocale::German, 0x07 }, { QLocale::Greek, 0x08 }, { QLocale::English, 0x09 },
    { QLocale::Spanish, 0x0A }, { QLocale::Finnish, 0x0B }, { QLocale::French, 0x0C },
    { QLocale::Hebrew, 0x0D }, { QLocale::Hungarian, 0x0E }, { QLocale::Icelandic, 0x0F },
    { QLocale::Italian, 0x10 }, { QLocale::Japanese, 0x11 }, { QLocale::Korean, 0x12 },
    { QLocale::Dutch, 0x13 }, { QLocale::NorwegianBokmal, 0x14 }, { QLocale::Polish, 0x15 },
    { QLocale::Portuguese, 0x16 }, { QLocale::Romanian, 0x18 }, { QLocale::Russian, 0x19 },
    { QLocale::Croatian, 0x1A }, { QLocale::Slovak, 0x1B }, { QLocale::Albanian, 0x1C },
    { QLocale::Swedish, 0x1D }, { QLocale::Thai, 0x1E }, { QLocale::Turkish, 0x1F },
    { QLocale::Urdu, 0x20 }, { QLocale::Indonesian, 0x21 }, { QLocale::Ukrainian, 0x22 },
    { QLocale::Belarusian, 0x23 }, { QLocale::Slovenian, 0x24 }, { QLocale::Estonian, 0x25 },
    { QLocale::Latvian, 0x26 }, { QLocale::Lithuanian, 0x27 }, { QLocale::Persian, 0x29 },
    { QLocale::Vietnamese, 0x2A }, { QLocale::Armenian, 0x2B }, { QLocale::Azerbaijani, 0x2C },
    { QLocale::Basque, 0x2D }, { QLocale::Macedonian, 0x2F }, { QLocale::Afrikaans, 0x36 },
    { QLocale::Georgian, 0x37 }, { QLocale::Hindi, 0x39 }, { QLocale::Irish, 0x3C },
    { QLocale::Malay, 0x3E }, { QLocale::Kazakh, 0x3F }, { QLocale::Swahili, 0x41 },
    { QLocale::Uzbek, 0x43 }, { QLocale::Tatar, 0x44 }, { QLocale::Bengali, 0x45 },
    { QLocale::Tamil, 0x49 }, { QLocale::Mongolian, 0x50 }, { QLocale::Welsh, 0x52 },
    { QLocale::Galician, 0x56 },
};

struct RegionalLanguage {
    QLocale::Language language;
    QLocale::Territory territory;
    uint16_t id;
};

// Regions whose identifier is not the language's default one.
constexpr RegionalLanguage kRegional[] = {
    { QLocale::English, QLocale::UnitedKingdom, 0x0809 }, { QLocale::English, QLocale::Australia, 0x0C09 },
    { QLocale::English, QLocale::Canada, 0x1009 }, { QLocale::English, QLocale::NewZealand, 0x1409 },
    { QLocale::English, QLocale::Ireland, 0x1809 }, { QLocale::English, QLocale::SouthAfrica, 0x1C09 },
    { QLocale::English, QLocale::India, 0x4009 },
    { QLocale::German, QLocale::Switzerland, 0x0807 }, { QLocale::German, QLocale::Austria, 0x0C07 },
    { QLocale::German, QLocale::Luxembourg, 0x1007 }, { QLocale::German, QLocale::Liechtenstein, 0x1407 },
    { QLocale::French, QLocale::Belgium, 0x080C }, { QLocale::French, QLocale::Canada, 0x0C0C },
    { QLocale::French, QLocale::Switzerland, 0x100C }, { QLocale::French, QLocale::Luxembourg, 0x140C },
    { QLocale::Spanish, QLocale::Spain, 0x0C0A }, { QLocale::Spanish, QLocale::Mexico, 0x080A },
    { QLocale::Spanish, QLocale::Argentina, 0x2C0A },
    { QLocale::Portuguese, QLocale::Portugal, 0x0816 },
    { QLocale::Chinese, QLocale::China, 0x0804 }, { QLocale::Chinese, QLocale::HongKong, 0x0C04 },
    { QLocale::Chinese, QLocale::Singapore, 0x1004 }, { QLocale::Chinese, QLocale::Macao, 0x1404 },
    { QLocale::Italian, QLocale::Switzerland, 0x0810 }, { QLocale::Dutch, QLocale::Belgium, 0x0813 },
    { QLocale::Swedish, QLocale::Finland, 0x081D }, { QLocale::Russian, QLocale::Moldova, 0x0819 },
    { QLocale::Bosnian, QLocale::BosniaAndHerzegowina, 0x141A },
    { QLocale::NorwegianNynorsk, QLocale::Norway, 0x0814 },
};

// -1 means no language has been chosen yet; any stored identifier is in 0..0xFFFF, so it can never
// be mistaken for that.
std::atomic<int> chosen_language { -1 };

uint16_t locale_language_id()
{
    // The first non-empty variable wins, in POSIX precedence order, even if it names C; with none
    // set the result is en-US (0x0409).
    for (const char* var : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(var);
        if (value && *value)
            return language_id_from_locale(QString::fromLocal8Bit(value));
    }
    return kEnglishUS;
}

} // namespace

uint16_t language_id_from_locale(const QString& locale_name)
{
    // language[_territory][.codeset][@modifier]; the modifier may name the script
    const QString name = locale_name.section(u'@', 0, 0).section(u'.', 0, 0);
    // For "sr_RS.UTF-8@latin", name becomes "sr_RS" and modifier "latin"; with no '@' the modifier
    // is empty.
    const QString modifier = locale_name.section(u'@', 1);
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return kEnglishUS;
    const QLocale locale(name);
    // Names that QLocale cannot place in a language come back as the C locale and fall back to
    // en-US.
    if (locale.language() == QLocale::C)
        return kEnglishUS;
    // Serbian is decided by script, not territory: a "latin" modifier, or no modifier and a
    // Latin-script locale, gives 0x081A, and anything else gives 0x0C1A.
    if (locale.language() == QLocale::Serbian) {
        const bool latin = modifier == u"latin" || (modifier.isEmpty() && locale.script() == QLocale::LatinScript);
        return latin ? 0x081A : 0x0C1A;
    }
    // Regional entries are tried before the primary table, so that de_CH, for example, gives
    // 0x0807 instead of German's default 0x0407.
    for (const auto& r : kRegional)
        if (r.language == locale.language() && r.territory == locale.territory())
            return r.id;
    // Chinese outside the listed territories goes by script: a Traditional-script locale such as
    // zh_TW gives 0x0404, and any other gives 0x0804.
    if (locale.language() == QLocale::Chinese)
        return locale.script() == QLocale::TraditionalChineseScript ? 0x0404 : 0x0804;
    for (const auto& p : kPrimary)
        if (p.language == locale.language())
            return kSubDefault | p.primary;
    return kEnglishUS;
}

uint16_t system_language_id()
{
    // Relaxed order is enough because this one value is all that is shared; two racing first calls
    // may each compute it from the environment and store it.
    int id = chosen_language.load(std::memory_order_relaxed);
    if (id < 0) {
        id = locale_language_id();
        chosen_language.store(id, std::memory_order_relaxed);
    }
    return uint16_t(id);
}

void set_system_language_id(uint16_t lang_id)
{
    // Replaces the cached choice, so later calls skip the environment.
    chosen_language.store(lang_id, std::memory_order_relaxed);
}

int ansi_code_page_for(uint16_t lang_id)
{
    // Only the low ten bits, the primary language, choose the page; 0x0419 and 0x0819, for
    // example, both give 1251, while the 0x1A family needs the full value.
    switch (lang_id & 0x3FF) {
    case 0x02: case 0x19: case 0x22: case 0x23: case 0x2F: case 0x3F: case 0x44: case 0x50:
        return 1251;
    case 0x08:
        return 1253;
    case 0x1F: case 0x2C:
        return 1254;
    case 0x25: case 0x26: case 0x27:
        return 1257;
    case 0x05: case 0x0E: case 0x15: case 0x18: case 0x1B: case 0x1C: case 0x24:
        return 1250;
    case 0x1A: // Croatian and Serbian Latin use the Central European page, Serbian and Bosnian Cyrillic the Cyrillic one
        // For example, 0x0C1A, the non-Latin Serbian id above, gives 1251, while 0x081A and 0x041A
        // give 1250.
        return lang_id == 0x0C1A || lang_id == 0x201A ? 1251 : 1250;
    default:
        // Every primary language not listed, English included, falls to 1252.
        return 1252;
    }
}
