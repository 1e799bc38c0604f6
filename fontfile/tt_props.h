#pragma once
// The strings of a font file's 'name' table, read from the file itself.

#include <QIODevice>
#include <QString>

#include <array>
#include <cstdint>

struct TT_Props_Rec {
    std::array<uint16_t, 21> LangID{}; // language of the string kept for each name ID; 0 when none
    std::array<QString, 21> Text;
};

// Name IDs 0..20 of the Windows-platform records: a string in the system language wins, US
// English comes next, and among other languages the last one read wins. Never fails: a file
// that cannot be opened or parsed gives empty strings, a damaged one what was read before the damage.
TT_Props_Rec Read_TT_Props(const QString& FileName);
TT_Props_Rec Read_TT_Props(const QString& FileName, uint16_t SysLang);
// The same over any readable, seekable device.
TT_Props_Rec Read_TT_Props(QIODevice& file, uint16_t SysLang);
