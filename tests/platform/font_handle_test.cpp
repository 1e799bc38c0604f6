/*
 * Tests font handles made from font files and from installed face names, checking heights,
 * metrics, names, Unicode coverage, glyph indices, table data and font types against fixed values.
 * Most tests load a file with ScopedLoad, turn its FONT_RESOURCE_LOGFONTS record into a LOGFONTW
 * through description, override the height, and pass that record with the same path to
 * CreateFontIndirectW. The handle then answers GDI-style queries. The load must come before
 * creation, because a handle only binds to a loaded file, while GetFontResourceInfoW can read a
 * file that is not loaded.
 */
#include "platform/font_handle.h"
#include "platform/font_resource_info.h"

#include "test_paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Takes the face record the resource itself describes and replaces only its height, so tests vary
// the size of the real face. When the resource yields no record, the fields start from a
// value-initialized LOGFONTW.
LOGFONTW description(const QString& resource, int height)
{
    const auto info = GetFontResourceInfoW(resource, FONT_RESOURCE_LOGFONTS);
    LOGFONTW lf = info ? logfont_from_bytes({ reinterpret_cast<const uint8_t*>(info->constData()), size_t(info->size()) }) : LOGFONTW {};
    lf.lfHeight = height;
    return lf;
}

// The path goes along with the description, so the handle binds to that file rather than to
// whatever the face name would resolve to. It is null while the file is not loaded.
std::unique_ptr<FontHandle> create(const QString& resource, int height = 12)
{
    return CreateFontIndirectW(description(resource, height), resource);
}

} // namespace

// Cell height 60 against the values a Windows font engine gives for the same files.
TEST(FontHandle, CellHeightMetricsMatchTheReferenceEngine)
{
    struct Case {
        const char* file;
        int height, ascent, sample_width;
    };
    const Case cases[] = {
        { "dejavu/DejaVuSerif-Bold.ttf", 60, 48, 353 },
        { "liberation2/LiberationSans-Regular.ttf", 60, 49, 303 },
        { "liberation2/LiberationMono-Regular.ttf", 60, 44, 352 },
        { "noto/NotoSans-Regular.ttf", 60, 47, 252 },
        { "noto/NotoSerif-Italic.ttf", 60, 47, 248 },
    };
    // System fonts that are not installed are skipped rather than failed.
    for (const Case& c : cases) {
        const QString path = system_font(c.file);
        if (!QFileInfo::exists(path))
            continue;
        ScopedLoad load(path);
        ASSERT_TRUE(load.ok()) << c.file;
        const auto font = create(path, 60);
        ASSERT_TRUE(font) << c.file;
        const auto otm = font->GetOutlineTextMetricsW();
        ASSERT_TRUE(otm);
        // The cell height must equal the requested positive height exactly, while ascent and the
        // width of "Sample Text" may stray from the reference by up to 2 pixels. The extent's
        // height is the cell height, and the ANSI call must give the same size as the wide one for
        // this ASCII text.
        EXPECT_EQ(otm->tmHeight, c.height) << c.file;
        EXPECT_NEAR(otm->tmAscent, c.ascent, 2) << c.file;
        const QSize size = font->GetTextExtentPoint32W(u"Sample Text");
        EXPECT_NEAR(size.width(), c.sample_width, 2) << c.file;
        EXPECT_EQ(size.height(), c.height) << c.file;
        EXPECT_EQ(font->GetTextExtentPoint32A("Sample Text"), size) << c.file;
    }
}

TEST(FontHandle, HeightRulesForCellAndEm)
{
    // shapes.ttf: 1000 units per em, cell ascent 800 + descent 200 = one em.
    const QString path = fixture("shapes.ttf");
    ScopedLoad load(path);
    struct Case {
        int lf_height;
        uint32_t ppem;
        int cell, ascent;
    };
    // A positive height sets the cell and a negative one sets the em, and both give the same em
    // here because the cell is one em. Zero falls back to 12, whose ascent of 0.8 × 12 = 9.6 comes
    // out as 10. Both int extremes, including INT32_MIN whose negation does not fit an int, are
    // clamped to 0xFFFF, and 0.8 × 65535 = 52428.
    const Case cases[] = {
        { -3000, 3000, 3000, 2400 }, { 50, 50, 50, 40 }, { 0, 12, 12, 10 }, { -10, 10, 10, 8 },
        { INT32_MIN, 0xFFFF, 0xFFFF, 52428 }, { INT32_MAX, 0xFFFF, 0xFFFF, 52428 },
    };
    for (const Case& c : cases) {
        const auto font = create(path, c.lf_height);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->pixel_em(), c.ppem) << c.lf_height;
        EXPECT_EQ(font->cell_height(), c.cell) << c.lf_height;
        EXPECT_EQ(font->ascent(), c.ascent) << c.lf_height;
    }
    // 600 units at 50 px per 1000 units
    EXPECT_EQ(create(path, 50)->GetTextExtentPoint32W(u"ab").width(), 60);
}

TEST(FontHandle, OutlineMetricsReportWindowsNamesAndOs2Fields)
{
    // Every expected value is stored in styles.ttf itself; otmEMSquare is its units per em.
    const QString path = fixture("styles.ttf");
    ScopedLoad load(path);
    const auto otm = create(path)->GetOutlineTextMetricsW();
    ASSERT_TRUE(otm);
    EXPECT_EQ(otm->otmpFamilyName, u"LN Styles");
    EXPECT_EQ(otm->otmpStyleName, u"Bold Italic");
    EXPECT_EQ(otm->otmpFaceName, u"LN Styles Bold Italic");     // name ID 4
    EXPECT_EQ(otm->otmpFullName, u"LN Styles Bold Italic 1.0"); // name ID 3, as Windows reports it
    EXPECT_EQ(otm->otmfsSelection, 0x31u);
    EXPECT_EQ(otm->otmfsType, 0x0002u);
    EXPECT_EQ(otm->otmPanoseNumber, (std::array<uint8_t, 10> { 2, 11, 8, 3, 5, 4, 2, 9, 2, 4 }));
    EXPECT_EQ(otm->otmEMSquare, 1000u);
}

TEST(FontHandle, UsEnglishNamesWinOverOtherLanguages)
{
    // This file carries names in more than one language. The US English family must win both in
    // the outline metrics and in the resource's LOGFONTW, so both paths choose names the same way.
    const QString path = fixture("names_en_de.ttf");
    ScopedLoad load(path);
    const auto otm = create(path)->GetOutlineTextMetricsW();
    ASSERT_TRUE(otm);
    EXPECT_EQ(otm->otmpFamilyName, u"LN Names US");
    EXPECT_EQ(otm->otmpStyleName, u"Regular");
    EXPECT_EQ(logfont_face_name(description(path, 0)), u"LN Names US");
}

TEST(FontHandle, MacintoshNamesAreReadAsMacRoman)
{
    // A font with Macintosh Roman names only: "é" is the byte 0x8E there, not a control code.
    const QString path = fixture("names_mac_only.ttf");
    ScopedLoad load(path);
    const auto otm = create(path)->GetOutlineTextMetricsW();
    ASSERT_TRUE(otm);
    EXPECT_EQ(otm->otmpFamilyName, u"LN Caf\u00e9 Mac");
    EXPECT_EQ(otm->otmpFaceName, u"LN Caf\u00e9 Mac Regular");
}

TEST(FontHandle, UnicodeRangesAndGlyphIndices)
{
    const QString path = fixture("shapes.ttf");
    ScopedLoad load(path);
    const auto font = create(path);
    const auto set = font->GetFontUnicodeRanges();
    ASSERT_TRUE(set);
    // The 11 glyphs are space, A–C, a–c, l, o, U+0410 and U+044F: 1 + 3 + 3 + 1 + 1 + 1 + 1. Each
    // range is a first code point and a count, split wherever codes stop being consecutive.
    EXPECT_EQ(set->cGlyphsSupported, 11u);
    const std::vector<UnicodeRange> expected = { { 0x20, 1 }, { 0x41, 3 }, { 0x61, 3 }, { 0x6C, 1 }, { 0x6F, 1 }, { 0x410, 1 }, { 0x44F, 1 } };
    EXPECT_EQ(set->ranges, expected);

    // One index comes back per UTF-16 unit, so the lone high surrogate yields its own missing
    // entry instead of being dropped.
    const auto glyphs = font->GetGlyphIndicesW(u"A\u0410z\xD83D");
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_NE(glyphs[0], MISSING_GLYPH);
    EXPECT_NE(glyphs[1], MISSING_GLYPH);
    EXPECT_EQ(glyphs[2], MISSING_GLYPH);
    EXPECT_EQ(glyphs[3], MISSING_GLYPH); // a lone surrogate is never a character
}

TEST(FontHandle, SymbolFontAnswersItsLowCodesToo)
{
    const QString path = fixture("symbol.ttf");
    ScopedLoad load(path);
    const auto font = create(path);
    const auto set = font->GetFontUnicodeRanges();
    ASSERT_TRUE(set);
    // The 95 codes 0x20..0x7E are answered again at 0xF020, giving 190. U+F041 and 'A' reach the
    // same glyph, and so does the ANSI call.
    EXPECT_EQ(set->cGlyphsSupported, 190u);
    const std::vector<UnicodeRange> expected = { { 0x20, 95 }, { 0xF020, 95 } };
    EXPECT_EQ(set->ranges, expected);
    const auto wide = font->GetGlyphIndicesW(u"A\uF041\u00E9");
    EXPECT_NE(wide[0], MISSING_GLYPH);
    EXPECT_EQ(wide[0], wide[1]);
    EXPECT_EQ(wide[2], MISSING_GLYPH); // beyond U+007E the font maps nothing
    EXPECT_EQ(font->GetGlyphIndicesA("A")[0], wide[0]);
}

TEST(FontHandle, TableDataAndFontTypes)
{
    struct Case {
        const char* resource;
        bool has_dsig;
        FontTypeBits bits;
    };
    // A Type 1 pair is named by its .pfm and .pfb paths joined with '|'; the null resource in the
    // table stands for this pair.
    const QString type1 = fixture("type1.pfm") + u'|' + fixture("type1.pfb");
    // Only dsig.ttf has a DSIG table and gets NTM_TT_OPENTYPE. The CFF font still reports
    // TRUETYPE_FONTTYPE but with NTM_PS_OPENTYPE, and the Type 1 pair reports DEVICE_FONTTYPE.
    // Enumeration on a handle lists exactly one face.
    const Case cases[] = {
        { "plain.ttf", false, { TRUETYPE_FONTTYPE, 0 } },
        { "dsig.ttf", true, { TRUETYPE_FONTTYPE, NTM_TT_OPENTYPE } },
        { "cff.otf", false, { TRUETYPE_FONTTYPE, NTM_PS_OPENTYPE } },
        { nullptr, false, { DEVICE_FONTTYPE, 0 } },
    };
    for (const Case& c : cases) {
        const QString resource = c.resource ? fixture(c.resource) : type1;
        ScopedLoad load(resource);
        const auto font = create(resource);
        ASSERT_TRUE(font) << resource.toStdString();
        EXPECT_EQ(font->GetFontData(table_tag("DSIG")).has_value(), c.has_dsig) << resource.toStdString();
        const auto faces = font->EnumFontFamiliesExW();
        ASSERT_EQ(faces.size(), 1u);
        EXPECT_EQ(faces[0].font_type, c.bits.font_type) << resource.toStdString();
        EXPECT_EQ(faces[0].ntm_flags, c.bits.ntm_flags) << resource.toStdString();
    }
    ScopedLoad load(fixture("plain.ttf"));
    const auto maxp = create(fixture("plain.ttf"))->GetFontData(table_tag("maxp"));
    ASSERT_TRUE(maxp && maxp->size() >= 6);
    // In maxp the big-endian 16-bit glyph count follows the 4-byte version, so bytes 4 and 5 give
    // plain.ttf's 8 glyphs.
    EXPECT_EQ(uint8_t(maxp->at(4)) << 8 | uint8_t(maxp->at(5)), 8);
}

// Linux ships Type 1 fonts as an outline file with an .afm beside it: the .afm is attached, in
// whichever case the file system has it, so its ascender and descender make the cell. One that
// gives 0 for both, as Debian's do, leaves the font's box (here 0..700) as the cell.
TEST(FontHandle, LoneType1OutlineFileTakesTheAfmBesideIt)
{
    QTemporaryDir dir;
    QFile fixture_afm(fixture("type1.afm"));
    ASSERT_TRUE(fixture_afm.open(QIODevice::ReadOnly));
    const QByteArray afm = fixture_afm.readAll();
    // Both extents are set to 0 in a copy, leaving afm itself intact for the other cases.
    const QByteArray no_extent = QByteArray(afm).replace("Ascender 800", "Ascender 0").replace("Descender -200", "Descender 0");
    struct Case {
        const char* outlines;
        const char* metrics;
        QByteArray text;
        int ascent, cell; // at an em of 100 pixels
    };
    // At an em of 100 pixels, the metrics' 800 and -200 per 1000 give ascent 80 and cell 100,
    // while the box 0..700 gives 70 for both. The metrics file is found by replacing only the last
    // extension, in either case: "e.pfa.pfb" pairs with "e.pfa.afm", and "C.PFB" with "C.AFM".
    const Case cases[] = {
        { "alone.pfb", nullptr, {}, 70, 70 },
        { "b.pfb", "b.afm", afm, 80, 100 },
        { "C.PFB", "C.AFM", afm, 80, 100 },
        { "d.t1", "d.afm", afm, 80, 100 },
        { "e.pfa.pfb", "e.pfa.afm", afm, 80, 100 },
        { "debian.t1", "debian.afm", no_extent, 70, 70 },
    };
    for (const Case& c : cases) {
        const QString outlines = dir.filePath(QString::fromLatin1(c.outlines));
        ASSERT_TRUE(QFile::copy(fixture("type1.pfb"), outlines));
        if (c.metrics) {
            QFile f(dir.filePath(QString::fromLatin1(c.metrics)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.text);
        }
        ScopedLoad load(outlines);
        ASSERT_TRUE(load.ok()) << c.outlines;
        const auto font = create(outlines, -100);
        ASSERT_TRUE(font) << c.outlines;
        EXPECT_EQ(font->ascent(), c.ascent) << c.outlines;
        EXPECT_EQ(font->cell_height(), c.cell) << c.outlines;
        // The face name stays the same with or without a metrics file beside the outline file.
        EXPECT_EQ(logfont_face_name(description(outlines, -16)), u"LN Type One") << c.outlines;
    }
}

// A pair made on Windows, "A.PFM" and "A.PFB": its name says ".pfb", the file system has ".PFB".
TEST(FontHandle, Type1PairOfCapitalExtensionsLoads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(fixture("type1.pfm"), dir.filePath(QStringLiteral("A.PFM"))));
    ASSERT_TRUE(QFile::copy(fixture("type1.pfb"), dir.filePath(QStringLiteral("A.PFB"))));
    // The second path spells ".pfb" while the disk holds A.PFB, so both loading and resource info
    // must find the file regardless of case.
    const QString pair = dir.filePath(QStringLiteral("A.PFM")) + u'|' + dir.filePath(QStringLiteral("A.pfb"));
    ScopedLoad load(pair);
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(logfont_face_name(description(pair, -16)), u"LN Type One");
}

TEST(FontHandle, IsBoundToItsOwnLoadedFile)
{
    const QString path = fixture("plain.ttf");
    const LOGFONTW lf = description(path, 12);
    EXPECT_FALSE(CreateFontIndirectW(lf, path)); // not loaded: nothing stands in for it
    ScopedLoad load(path);
    EXPECT_TRUE(CreateFontIndirectW(lf, path));
}

TEST(FontHandle, NameOnlyFontResolvesToTheInstalledFace)
{
    const QString bold = system_font("dejavu/DejaVuSans-Bold.ttf");
    SKIP_UNLESS_EXISTS(bold);
    LOGFONTW lf;
    set_logfont_face_name(lf, QStringLiteral("DejaVu Sans"));
    lf.lfWeight = 700;
    // An empty path makes CreateFontIndirectW resolve the face name and weight among installed
    // fonts.
    const auto font = CreateFontIndirectW(lf, QString());
    ASSERT_TRUE(font);
    const auto otm = font->GetOutlineTextMetricsW();
    ASSERT_TRUE(otm);
    EXPECT_EQ(otm->otmpFamilyName, u"DejaVu Sans");
    EXPECT_EQ(otm->otmpStyleName, u"Bold");
}

TEST(FontResourceInfo, DescriptionIsTheFullName)
{
    // The full name comes as null-terminated UTF-16, read through Qt's QChar-pointer constructor.
    // Both random.ttf and the type value 3 give nothing.
    const auto info = GetFontResourceInfoW(fixture("shapes.ttf"), FONT_RESOURCE_DESCRIPTION);
    ASSERT_TRUE(info);
    EXPECT_EQ(QString(reinterpret_cast<const QChar*>(info->constData())), u"LN Shapes Regular");
    EXPECT_FALSE(GetFontResourceInfoW(fixture("random.ttf"), FONT_RESOURCE_DESCRIPTION));
    EXPECT_FALSE(GetFontResourceInfoW(fixture("shapes.ttf"), 3));
}

TEST(FontResourceInfo, LogfontDescribesTheFace)
{
    // The record carries the family rather than the full name as face name, together with the
    // face's weight, italic flag and DEFAULT_CHARSET.
    const LOGFONTW lf = description(fixture("styles.ttf"), -16);
    EXPECT_EQ(logfont_face_name(lf), u"LN Styles");
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    const LOGFONTW t1 = description(fixture("type1.pfm") + u'|' + fixture("type1.pfb"), -16);
    EXPECT_EQ(logfont_face_name(t1), u"LN Type One"); // the face name of the .pfm
}
