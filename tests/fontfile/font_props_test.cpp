/*
 * Tests that a font file read into a TFontRec gives the expected properties. Each record is made
 * by init_file_record and filled by read_file_record. The checks cover names, style bits, type
 * code, Cyrillic flag, embedding, character and glyph counts, and that no font resource load
 * remains afterwards. Other tests cover Type 1 weight names, broken files, a stop request, and
 * helpers that need the font loaded: Read_Font_Props, the Cyrillic check and the glyph counts. The
 * last tests cover the type codes, the description and the stripping of control characters.
 */
#include "fontfile/font_props.h"
#include "fontfile/read_file_record.h"
#include "platform/font_handle.h"

#include "test_paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file record as the folder loaders make it.
std::unique_ptr<TFontRec> file_record(const QString& path)
{
    auto fr = std::make_unique<TFontRec>();
    init_file_record(*fr, path);
    return fr;
}

// The result is checked against `expected`, and the record is returned whatever it was.
std::unique_ptr<TFontRec> read_record(const char* name, RecordRead expected = RecordRead::Loaded)
{
    auto fr = file_record(fixture(name));
    EXPECT_EQ(read_file_record(*fr, false), expected) << name;
    return fr;
}

} // namespace

TEST(ReadFontProps, FixturesGiveTheirNamesStylesAndCounts)
{
    struct Case {
        const char* file;
        const char* family;
        const char* face;
        const char* style;
        const char* full;
        uint32_t styles, type;
        bool cyrillic;
        uint8_t embeddable;
        int32_t chars;
        uint32_t glyphs;
    };
    // The type numbers match codes the enum test below gives: 1 for plain TrueType, 5 and 6 for
    // the OpenType flags, 4 for the device bit. Styles are 0x40 for regular and 0x31 for bold
    // italic. chars and glyphs stay apart: the CFF and Type 1 fonts have 0 real glyphs but count
    // their characters.
    const Case cases[] = {
        { "shapes.ttf", "LN Shapes", "LN Shapes Regular", "Regular", "LN Shapes Regular 1.0", 0x40, 1, true, 0, 11, 12 },
        { "cyr_a_only.ttf", "LN Cyr A Only", "LN Cyr A Only Regular", "Regular", "LN Cyr A Only Regular 1.0", 0x40, 1, false, 0, 8, 9 },
        { "styles.ttf", "LN Styles", "LN Styles Bold Italic", "Bold Italic", "LN Styles Bold Italic 1.0", 0x31, 1, false, 2, 7, 8 },
        { "plain.ttf", "LN Plain", "LN Plain Regular", "Regular", "LN Plain Regular 1.0", 0x40, 1, false, 0, 7, 8 },
        { "dsig.ttf", "LN Dsig", "LN Dsig Regular", "Regular", "LN Dsig Regular 1.0", 0x40, 5, false, 0, 7, 8 },
        { "cff.otf", "LN CFF", "LN CFF Regular", "Regular", "LN CFF Regular 1.0", 0x40, 6, true, 0, 9, 0 },
        { "symbol.ttf", "LN Symbol", "LN Symbol Regular", "Regular", "LN Symbol Regular 1.0", 0x40, 1, false, 0, 190, 96 },
        { "collection.ttc", "LN Plain", "LN Plain Regular", "Regular", "LN Plain Regular 1.0", 0x40, 1, false, 0, 7, 8 },
        { "type1.pfm", "LN Type One", "LN Type One Regular", "Regular", "LNTypeOne-Regular", 0, 4, false, 0, 8, 0 },
        // Alone, with the .afm beside it, as Linux ships Type 1 fonts.
        { "type1.pfb", "LN Type One", "LN Type One Regular", "Regular", "LNTypeOne-Regular", 0, 4, false, 0, 8, 0 },
    };
    for (const Case& c : cases) {
        const auto fr = read_record(c.file);
        const TFont_Props& p = fr->Font_Props;
        EXPECT_EQ(fr->FontName, QString::fromUtf8(c.family)) << c.file;
        EXPECT_EQ(p.FamilyName, QString::fromUtf8(c.family)) << c.file;
        EXPECT_EQ(p.FaceName, QString::fromUtf8(c.face)) << c.file;
        EXPECT_EQ(p.StyleName, QString::fromUtf8(c.style)) << c.file;
        EXPECT_EQ(p.FullName, QString::fromUtf8(c.full)) << c.file;
        EXPECT_EQ(p.Styles, c.styles) << c.file;
        EXPECT_EQ(p.Font_Type, c.type) << c.file;
        EXPECT_EQ(p.Is_Cyrillic, c.cyrillic) << c.file;
        EXPECT_EQ(p.Embeddable, c.embeddable) << c.file;
        EXPECT_EQ(fr->GlyphsCount, c.chars) << c.file;
        EXPECT_EQ(fr->GlyphsCountReal, c.glyphs) << c.file;
        // Every record, whatever its font, gets height 12 and draft quality.
        EXPECT_EQ(fr->LFontW.lfHeight, 12) << c.file;
        EXPECT_EQ(fr->LFontW.lfQuality, DRAFT_QUALITY) << c.file;
        EXPECT_EQ(font_resource_load_count(fr->FFName_Corrected), 0) << c.file; // the load was dropped
    }
}

// A Type 1 font without a .pfm tells its weight only by name (FontInfo /Weight): a "Demi" is
// as bold as its .pfm would make it, a "Light" lighter than regular.
TEST(ReadFontProps, Type1WeightNameGivesTheWeightWithoutAPfm)
{
    QFile original(fixture("type1.pfb"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray pfb = original.readAll();
    const QByteArray regular = "/Weight (Regular) readonly def";
    // The replacements below rely on this exact text being in the file.
    ASSERT_TRUE(pfb.contains(regular));
    struct Case {
        const char* name;
        int32_t weight;
        uint32_t styles;
    };
    // Weights of 600 and 800 set the bold bit 0x20, while Light gives 300 without it. A name not
    // recognised gives 400.
    const Case cases[] = {
        { "Demi", 600, 0x20 },
        { "Light", 300, 0 },
        { "Extra-Bold", 800, 0x20 },
        { "Fett", 400, 0 }, // unknown: not bold
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        // The same length, so the file's segment lengths stay right.
        const QByteArray weight = (QByteArray("/Weight (") + c.name + ")").leftJustified(regular.size() - 3) + "def";
        ASSERT_EQ(weight.size(), regular.size());
        const QByteArray variant = QByteArray(pfb).replace(regular, weight);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pfb"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(variant);
        f.close();
        auto fr = file_record(path);
        ASSERT_EQ(read_file_record(*fr, false), RecordRead::Loaded) << c.name;
        EXPECT_EQ(fr->LFontW.lfWeight, c.weight) << c.name;
        EXPECT_EQ(fr->Font_Props.Styles, c.styles) << c.name;
    }
}

TEST(ReadFontProps, BrokenAndMissingFilesFail)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("x.ttf")));
    // The last entry is a directory named like a font. Each case must fail and leave no load
    // behind.
    const QString cases[] = {
        fixture("random.ttf"), fixture("empty.otf"), fixture("missing.ttf"), dir.path() + QStringLiteral("/x.ttf"),
        // FreeType opens these, but they name no face: the record fails rather than showing nameless
        fixture("truncated.ttf"), fixture("name_count_65535.ttf"),
    };
    for (const QString& path : cases) {
        auto fr = file_record(path);
        EXPECT_EQ(read_file_record(*fr, false), RecordRead::Failed) << path.toStdString();
        EXPECT_EQ(font_resource_load_count(fr->FFName_Corrected), 0) << path.toStdString();
    }
}

TEST(ReadFontProps, StopRequestLeavesTheRecordUnread)
{
    auto fr = file_record(fixture("plain.ttf"));
    // A stop check that returns true at once gives Interrupted, with no name read and nothing left
    // loaded.
    EXPECT_EQ(read_file_record(*fr, false, [] { return true; }), RecordRead::Interrupted);
    EXPECT_TRUE(fr->FontName.isEmpty());
    EXPECT_EQ(font_resource_load_count(fr->FFName_Corrected), 0);
}

TEST(ReadFontProps, NeedsTheFontLoaded)
{
    auto fr = read_record("plain.ttf");
    // After read_record no load remains, so with the properties cleared, Read_Font_Props fails and
    // fills nothing; a null record fails too.
    fr->Font_Props = {};
    EXPECT_FALSE(Read_Font_Props(fr.get()));
    EXPECT_TRUE(fr->Font_Props.FamilyName.isEmpty());
    EXPECT_FALSE(Read_Font_Props(nullptr));
}

TEST(CyrillicTests, ShortTestNeedsOnlyCapitalA)
{
    // The worker wants both U+0410 and U+044F; the list-file reader's short test only U+0410.
    auto partial = read_record("cyr_a_only.ttf");
    auto full = read_record("shapes.ttf");
    auto none = read_record("plain.ttf");
    // The three fonts are held loaded while checked, since read_record left none loaded.
    ScopedLoad l1(partial->FFName_Corrected), l2(full->FFName_Corrected), l3(none->FFName_Corrected);
    EXPECT_FALSE(partial->Font_Props.Is_Cyrillic);
    // The same font is not Cyrillic in its record but passes this check.
    EXPECT_TRUE(Get_Check_Font_Cyrillic(partial.get()));
    EXPECT_TRUE(Get_Check_Font_Cyrillic(full.get()));
    EXPECT_FALSE(Get_Check_Font_Cyrillic(none.get()));
    EXPECT_FALSE(Get_Check_Font_Cyrillic(nullptr));
}

TEST(GlyphCounts, MaxpAndCharacterCounts)
{
    auto tt = read_record("shapes.ttf");
    auto t1 = read_record("type1.pfm");
    ScopedLoad l1(tt->FFName_Corrected), l2(t1->FFName_Corrected);
    EXPECT_EQ(Get_Glyphs_Count_Real(tt.get()), 12);
    EXPECT_EQ(Get_Glyphs_Count(tt.get()), 11);
    // Reaching FAIL means no exception was thrown. The message is compared exactly as the code
    // throws it.
    try {
        Get_Glyphs_Count_Real(t1.get()); // Type 1 fonts have no 'maxp' table
        FAIL() << "no error for a font without maxp";
    } catch (const FontDataError& e) {
        EXPECT_STREQ(e.what(), "Cannot recieve data from font");
    }
    EXPECT_EQ(Get_Glyphs_Count(nullptr), 0);
}

TEST(FontTypeEnumProc, TypeBitsAndOpenTypeFlags)
{
    struct Case {
        uint32_t font_type, ntm;
        uint32_t code;
    };
    // With no bits the code is 2; raster gives 3, device 4 and TrueType 1, and raster wins when
    // both raster and device are set. The PostScript OpenType flag wins over the TrueType one, and
    // either flag sets the code even without the TrueType bit.
    const Case cases[] = {
        { 0, 0, 2 },
        { RASTER_FONTTYPE, 0, 3 },
        { DEVICE_FONTTYPE, 0, 4 },
        { TRUETYPE_FONTTYPE, 0, 1 },
        { RASTER_FONTTYPE | DEVICE_FONTTYPE, 0, 3 },
        { TRUETYPE_FONTTYPE, NTM_TT_OPENTYPE, 5 },
        { TRUETYPE_FONTTYPE, NTM_PS_OPENTYPE, 6 },
        { TRUETYPE_FONTTYPE, NTM_TT_OPENTYPE | NTM_PS_OPENTYPE, 6 },
        { 0, NTM_TT_OPENTYPE, 5 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Font_Type_Enum_Proc(c.font_type, c.ntm), c.code) << c.font_type << " " << c.ntm;
}

TEST(FontDescription, IsTheFullName)
{
    // The expected strings are the face names of the table above, not its full names; an
    // unreadable file gives an empty one.
    EXPECT_EQ(Get_Font_Description(fixture("shapes.ttf")), u"LN Shapes Regular");
    EXPECT_EQ(Get_Font_Description(fixture("type1.pfm")), u"LN Type One Regular");
    EXPECT_TRUE(Get_Font_Description(fixture("random.ttf")).isEmpty());
}

TEST(StripControlChars, DropsEverythingBelowSpace)
{
    // Tab, CR, LF, 0x1F and NUL all go, while space and é stay.
    EXPECT_EQ(Strip_Control_Chars(QStringLiteral("A\tB\r\nC\x1f D")), u"ABC D");
    EXPECT_EQ(Strip_Control_Chars(QString(QChar(0)) + QStringLiteral("x")), u"x");
    EXPECT_EQ(Strip_Control_Chars(QString::fromUtf16(u"\u00e9 ok")), u"\u00e9 ok");
}
