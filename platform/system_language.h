#pragma once
// The user's language as a Windows language identifier, which font name tables use to tag
// their strings, and the Windows ANSI code page that goes with it.

#include <QString>

#include <cstdint>

// The identifier of a POSIX locale name such as "de_DE.UTF-8" (0x0407); "C", "POSIX" and
// unknown languages give US English, 0x0409.
uint16_t language_id_from_locale(const QString& locale_name);

// The identifier of the locale in LC_ALL, LC_MESSAGES or LANG (the first one set), unless
// set_system_language_id chose another.
uint16_t system_language_id();
void set_system_language_id(uint16_t lang_id);

// The Windows ANSI code page of a language: 1250 Central European, 1251 Cyrillic, 1253 Greek,
// 1254 Turkish, 1257 Baltic, otherwise 1252.
int ansi_code_page_for(uint16_t lang_id);
