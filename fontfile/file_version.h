#pragma once
// Version text of a program file: "major.minor", then ".release" and ".build" where present.

#include <QString>

#include <cstdint>

// Our own executable reports the version it was built as; another file its PE version block.
// Empty when the file is missing or has no version.
QString Get_File_Version(const QString& FileName);

// The version as upper-case hex, two digits per part for the first four parts ("2.15.1" →
// "020F0100"); empty when there is no version.
QString Get_File_Version_Hex(const QString& FileName);

// The version this program was built as, in the same form.
QString program_version();

// The formatting rule: 5.2, 5.2.3, 5.2.0.17, 5.2.3.17.
QString format_file_version(uint16_t major, uint16_t minor, uint16_t release, uint16_t build);
// The hex rule applied to a version text; a bad number counts as 0.
QString version_text_to_hex(const QString& version);
