#pragma once
// One font of the catalogue. Records are created by the loaders (every field zero, then where
// the font is) and filled by the per-font workers.

#include "platform/logfont.h"
#include "records/tags_switches.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

struct TFont_Props {
    uint32_t Styles = 0;    // selection bits: 1 italic, 2 underscore, 4 negative, 8 outlined, 16 strikeout, 32 bold
    uint32_t Font_Type = 0; // 0 unknown, 1 TrueType, 2 vector, 3 raster, 4 device, 5 OpenType TT, 6 OpenType PS
    QString FamilyName;
    QString FaceName;
    QString StyleName;
    QString FullName;
    bool Is_Cyrillic = false;
    uint8_t Embeddable = 0; // 0, 1 or 2 from the embedding flags
};

struct TFontRec {
    int32_t idx_Showing = -1;
    int32_t idx_MatrixOrig = -1;
    QString Dir;   // folder without trailing delimiter; empty for a name-only record
    QString FName; // file name with extension; empty for a name-only record
    QString FontName;
    // The loading state. A worker writes every other field it fills before it sets FontLoaded
    // or Load_Error, so a reader that sees either set also sees those fields complete.
    std::atomic<bool> FontLoadQuery { false };
    std::atomic<bool> FontLoaded { false };
    int32_t AddFontResource_Count = 0;
    std::atomic<bool> Load_Error { false };
    TTagsSwithes Categories;
    bool Sel = false;
    int32_t Offs_X = 0;
    int32_t Font_Width_Curr = 0;
    int32_t GlyphsCount = 0;
    uint32_t GlyphsCountReal = 0;
    QString FFName_Corrected;
    LOGFONTW LFontW;
    int32_t Glyphseek_Match = 0;
    float Glyphseek_Percent = 0;
    float Glyphseek_Aspect = 0;
    bool F_is_Installed_Font = false;
    bool F_is_System_Font = false;
    TFont_Props Font_Props;
    QString Template_Text_from_Font;
    std::vector<uint32_t> a_low_byte;
    bool Rereaded_props = false;

    // A name-only record (installed-fonts mode) knows its face name and no file.
    bool is_name_only() const { return !FontName.isEmpty() && Dir.isEmpty() && FName.isEmpty(); }
    bool is_file_record() const { return !Dir.isEmpty() && !FName.isEmpty() && !FFName_Corrected.isEmpty(); }
};

using PFontRec = TFontRec*;

// A record of a font file as the loaders make it: the folder (without a trailing delimiter but
// for the root itself), the file name, and the resource name worked out from the file's path
// (the folder and the name joined, which the folder search has at hand already).
void init_file_record(TFontRec& fr, QString dir, QString name, const QString& path);
// The same for a path, made absolute and clean first (plain string work: loaders make
// thousands of records and need no file system query here).
void init_file_record(TFontRec& fr, const QString& path);

// Where a file record's font is: Dir, "/" and FName.
QString record_file_path(const TFontRec& fr);
