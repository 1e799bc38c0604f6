#pragma once
// Reading a catalogue record's properties through the font services, with the font already
// loaded (or, for a name-only record, installed).

#include "records/font_rec.h"

#include <QString>

#include <stdexcept>

// Raised when a font's table data cannot be read; the text is the one users have seen for years.
class FontDataError : public std::runtime_error {
public:
    FontDataError() : std::runtime_error("Cannot recieve data from font") { }
};

// Fills names, style bits, embedding, character count, the Cyrillic flag, the type and, for
// TrueType outlines, the glyph count. False when the font cannot be created or has no outline
// metrics; what was read before a failure stays in the record.
bool Read_Font_Props(PFontRec fr);

// The glyph count of the font's 'maxp' table; throws FontDataError when it cannot be read.
int Get_Glyphs_Count_Real(PFontRec fr);

// The number of characters the font supports; 0 when anything fails.
int Get_Glyphs_Count(PFontRec fr);

// The short Cyrillic test: the font has U+0410. False for no record or no font.
bool Get_Check_Font_Cyrillic(PFontRec fr);

// The type code for one enumerated face from its font-type bits and flags.
uint32_t Font_Type_Enum_Proc(uint32_t FontType, uint32_t ntmFlags);

// The description text of a font file (its full name); empty when it cannot be read.
QString Get_Font_Description(const QString& FileName);

// `s` without the characters below U+0020.
QString Strip_Control_Chars(const QString& s);
