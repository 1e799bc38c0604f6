#pragma once
// Conversions between Unicode and the Windows ANSI code page of the user's language, for the
// byte-oriented text modes and exports.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The code page in use: that of system_language_id().
int system_ansi_code_page();

// Bytes of `code_page` (1250, 1251, 1252, 1253, 1254 or 1257; any other is taken as 1252).
QString ansi_to_unicode(QByteArrayView bytes, int code_page = system_ansi_code_page());
// Characters the code page lacks become '?', as Windows writes them.
QByteArray unicode_to_ansi(QStringView text, int code_page = system_ansi_code_page());
