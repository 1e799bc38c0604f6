// ft_bare_loop: the floor that `letternest-cli info` is measured against.
//
// One thread, one FT_Library, and per file only the FreeType calls needed to
// gather what `info` reports: face 0, name IDs 1..4 (Windows records, US
// English preferred), OS/2 weight/fsSelection/fsType, maxp glyph count, the
// number of BMP code points in the Unicode cmap and two Cyrillic lookups.
// Each file gets one short line on stdout so none of the work can be skipped.
//
// Usage: ft_bare_loop FILE...
// Output, tab separated:
//   PATH  FAMILY  SUBFAMILY  UNIQUE_ID  FULL_NAME  WEIGHT  FS_SELECTION  FS_TYPE
//         GLYPHS  BMP_CODEPOINTS  GID(U+0410)  GID(U+044F)
//   or, for a file FreeType cannot open:
//   PATH  error  FT_ERROR_CODE  MESSAGE
// Exit status is 1 if any file failed to open, 0 otherwise.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr FT_UShort kLangEnUs = 0x0409;

void appendUtf8(std::string &out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Windows name records are UTF-16BE. Unpaired surrogates and a trailing odd
// byte become U+FFFD; tabs and line breaks become spaces so a name can never
// split our one-line-per-file output.
std::string utf16beToUtf8(const FT_Byte *data, FT_UInt len) {
  std::string out;
  out.reserve(len / 2);
  FT_UInt i = 0;
  while (i + 1 < len) {
    std::uint32_t unit = (std::uint32_t{data[i]} << 8) | data[i + 1];
    i += 2;
    std::uint32_t cp = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      cp = 0xFFFD;
      if (i + 1 < len) {
        const std::uint32_t low = (std::uint32_t{data[i]} << 8) | data[i + 1];
        if (low >= 0xDC00 && low <= 0xDFFF) {
          cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      }
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      cp = 0xFFFD;
    } else if (unit < 0x20 || unit == 0x7F) {
      cp = ' ';
    }
    appendUtf8(out, cp);
  }
  if (i < len)
    appendUtf8(out, 0xFFFD);
  return out;
}

// Name IDs 1..4 from the Windows platform: the 0x0409 record if there is one,
// else the first Windows record seen for that ID.
std::array<std::string, 4> readNames(FT_Face face) {
  std::array<std::string, 4> names;
  std::array<bool, 4> haveEnUs{};
  std::array<bool, 4> haveAny{};
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt idx = 0; idx < count; ++idx) {
    FT_SfntName rec;
    if (FT_Get_Sfnt_Name(face, idx, &rec) != 0)
      continue;
    if (rec.platform_id != TT_PLATFORM_MICROSOFT || rec.name_id < 1 || rec.name_id > 4)
      continue;
    // Symbol (0), Unicode BMP (1) and UCS-4 (10) encodings all store UTF-16BE.
    if (rec.encoding_id != TT_MS_ID_SYMBOL_CS && rec.encoding_id != TT_MS_ID_UNICODE_CS &&
        rec.encoding_id != TT_MS_ID_UCS_4)
      continue;
    const std::size_t slot = rec.name_id - 1;
    const bool enUs = rec.language_id == kLangEnUs;
    if (haveEnUs[slot] || (haveAny[slot] && !enUs))
      continue;
    names[slot] = utf16beToUtf8(rec.string, rec.string_len);
    haveAny[slot] = true;
    haveEnUs[slot] = enUs;
  }
  return names;
}

// Code points <= U+FFFF that the Unicode cmap maps to a glyph.
unsigned long countBmpCodepoints(FT_Face face) {
  unsigned long n = 0;
  FT_UInt gid = 0;
  FT_ULong code = FT_Get_First_Char(face, &gid);
  while (gid != 0 && code <= 0xFFFF) {
    ++n;
    code = FT_Get_Next_Char(face, code, &gid);
  }
  return n;
}

void putField(std::FILE *out, const std::string &s) {
  std::fputc('\t', out);
  std::fwrite(s.data(), 1, s.size(), out);
}

// Returns false if FreeType could not open the file.
bool describe(FT_Library lib, const char *path, std::FILE *out) {
  FT_Face face = nullptr;
  const FT_Error err = FT_New_Face(lib, path, 0, &face);
  if (err != 0) {
    const char *msg = FT_Error_String(err);
    std::fprintf(out, "%s\terror\t%d\t%s\n", path, err, msg ? msg : "cannot open font");
    return false;
  }

  const std::array<std::string, 4> names = readNames(face);

  int weight = -1, fsSelection = -1, fsType = -1;
  if (const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 && os2->version != 0xFFFF) {
    weight = os2->usWeightClass;
    fsSelection = os2->fsSelection;
    fsType = os2->fsType;
  }

  long glyphs = face->num_glyphs;
  if (const auto *maxp = static_cast<const TT_MaxProfile *>(FT_Get_Sfnt_Table(face, FT_SFNT_MAXP)))
    glyphs = maxp->numGlyphs;

  // FT_New_Face already picks a Unicode cmap when the font has one; only ask
  // again if it settled on something else.
  bool unicode = face->charmap && face->charmap->encoding == FT_ENCODING_UNICODE;
  if (!unicode)
    unicode = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
  unsigned long bmp = 0;
  FT_UInt gidA = 0, gidYa = 0;
  if (unicode) {
    bmp = countBmpCodepoints(face);
    gidA = FT_Get_Char_Index(face, 0x0410);
    gidYa = FT_Get_Char_Index(face, 0x044F);
  }

  std::fputs(path, out);
  for (const std::string &s : names)
    putField(out, s);
  std::fprintf(out, "\t%d\t%d\t%d\t%ld\t%lu\t%u\t%u\n", weight, fsSelection, fsType, glyphs, bmp,
               gidA, gidYa);

  FT_Done_Face(face);
  return true;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE...\n", argc > 0 ? argv[0] : "ft_bare_loop");
    return 2;
  }

  FT_Library lib = nullptr;
  if (const FT_Error err = FT_Init_FreeType(&lib); err != 0) {
    std::fprintf(stderr, "ft_bare_loop: FT_Init_FreeType failed (%d)\n", err);
    return 2;
  }

  // Fully buffered: thousands of short lines should not cost thousands of writes.
  static char buf[1 << 16];
  std::setvbuf(stdout, buf, _IOFBF, sizeof buf);

  bool allOk = true;
  for (int i = 1; i < argc; ++i)
    allOk = describe(lib, argv[i], stdout) && allOk;

  FT_Done_FreeType(lib);
  if (std::fflush(stdout) != 0)
    return 2;
  return allOk ? 0 : 1;
}
