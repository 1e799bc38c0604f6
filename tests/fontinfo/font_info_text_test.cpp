/*
 * Tests the texts of the font information view: the glyph count and the window caption, the
 * embedding permission text, and read_font_info, which gathers file details (names, folder, files,
 * style, name-table strings, embedding, Panose and character sets) from a record and a catalogue.
 * Records come from fixture files through read_record or are built by hand. Expected texts are
 * taken from lang_string, so the tests follow the language table rather than fixed words.
 */
#include "fontinfo/font_info_text.h"

#include "gui_app.h"
#include "persist/lang_text_ids.h"
#include "read_record.h"
#include "test_paths.h"

#include <QApplication>

#include <gtest/gtest.h>

class FontInfoText : public ::testing::Test {
protected:
    // The window tests of this program need widgets: the application is made for them.
    void SetUp() override { ensure_gui<QApplication>(); }
    // A catalogue of its own for each test, passed to read_font_info.
    Catalogue catalogue;
};

TEST_F(FontInfoText, GlyphCountAndCaptionNameUncodedGlyphsOnlyWhenThereAreSome)
{
    const QString note = lang_string(LangText::UncodedGlyphsNotShown);
    const QString glyphs = lang_string(LangText::Glyphs);
    struct Case {
        int32_t count;
        uint32_t real;
        QString text, caption;
    } const cases[] = {
        { 220, 250, QStringLiteral("220 [250] - ") + note, QStringLiteral("LN Face   (%1: 220 [250])").arg(glyphs) },
        { 220, 220, QStringLiteral("220"), QStringLiteral("LN Face   (%1: 220)").arg(glyphs) },
        { 250, 220, QStringLiteral("250"), QStringLiteral("LN Face   (%1: 250)").arg(glyphs) },
        { 0, 0, QStringLiteral("0"), QStringLiteral("LN Face   (%1: 0)").arg(glyphs) },
    };
    for (const Case& c : cases) {
        // A record filled by hand with just the name and the two counts.
        TFontRec fr;
        fr.FontName = QStringLiteral("LN Face");
        fr.GlyphsCount = c.count;
        fr.GlyphsCountReal = c.real;
        EXPECT_EQ(glyph_count_text(fr), c.text) << c.count << "/" << c.real;
        EXPECT_EQ(font_info_caption(fr), c.caption) << c.count << "/" << c.real;
    }
}

TEST_F(FontInfoText, EmbeddingTextFollowsThePermission)
{
    EXPECT_EQ(embedding_text(0), lang_string(LangText::EmbedYes));
    EXPECT_EQ(embedding_text(1), lang_string(LangText::EmbedRestricted));
    EXPECT_EQ(embedding_text(2), lang_string(LangText::EmbedNo));
    // A value other than 0, 1 or 2 gives an empty string.
    EXPECT_EQ(embedding_text(7), QString());
}

TEST_F(FontInfoText, AFontFileGivesItsNamesFilesSetsAndPanose)
{
    auto fr = read_record(fixture("styles.ttf"));
    ASSERT_TRUE(fr->FontLoaded);
    const FontInfo info = read_font_info(*fr, catalogue);
    // A loadable file gives file details; the checks below depend on it.
    ASSERT_TRUE(info.file);
    const FontFileInfo& f = *info.file;
    EXPECT_EQ(f.caption, font_info_caption(*fr));
    EXPECT_EQ(f.name, fr->FontName);
    EXPECT_EQ(f.family, QStringLiteral("LN Styles"));
    EXPECT_EQ(f.style, QStringLiteral("Bold Italic"));
    EXPECT_EQ(f.dir, QStringLiteral(LN_FIXTURES_DIR));
    // The folder and the file names are kept apart: files holds names without a path.
    EXPECT_EQ(f.files, QStringList { QStringLiteral("styles.ttf") });
    EXPECT_EQ(f.embedding, lang_string(LangText::EmbedNo)); // fsType 2: restricted licence
    ASSERT_TRUE(f.panose);
    ASSERT_EQ(f.panose->size(), 10u);
    // The last of the ten Panose entries is the weight, shown with its number.
    EXPECT_EQ(f.panose->back().value, QStringLiteral("Bold (#8)"));
    EXPECT_EQ(f.panose->at(6).value, QStringLiteral("Normal sans serif"));
    ASSERT_EQ(f.char_sets.size(), 1u);
    EXPECT_EQ(f.char_sets[0].script, QStringLiteral("Western"));
    // The description the digits were read with stays in the record.
    EXPECT_EQ(fr->LFontW.lfHeight, 0);
    EXPECT_EQ(fr->LFontW.lfQuality, DRAFT_QUALITY);
}

TEST_F(FontInfoText, CopyrightsComeFromTheNameTable)
{
    auto fr = read_record(fixture("names_en_de.ttf"));
    const FontInfo info = read_font_info(*fr, catalogue);
    ASSERT_TRUE(info.file);
    EXPECT_EQ(info.file->copyright, QStringLiteral("Copyright LN fixtures"));
    EXPECT_EQ(info.file->version, QStringLiteral("Version 1.000"));
    EXPECT_TRUE(info.file->trademark.isEmpty());
    EXPECT_TRUE(info.file->license.isEmpty());
    // This file's permission reads as allowed.
    EXPECT_EQ(info.file->embedding, lang_string(LangText::EmbedYes));
}

TEST_F(FontInfoText, AType1FontListsItsCompanionFiles)
{
    auto fr = read_record(fixture("type1.pfm"));
    const FontInfo info = read_font_info(*fr, catalogue);
    ASSERT_TRUE(info.file);
    QStringList files = info.file->files;
    EXPECT_EQ(files.value(0), QStringLiteral("type1.pfm"));
    files.sort();
    // The .pfm opened comes first; the companions' order is not fixed, so the list is sorted
    // before comparing.
    EXPECT_EQ(files, QStringList({ "type1.afm", "type1.pfb", "type1.pfm" }));
}

TEST_F(FontInfoText, WithoutALoadableFileOnlyTheGlyphCountIsRead)
{
    auto broken = read_record(fixture("random.ttf"));
    // A count set by hand is still shown although the file cannot be loaded.
    broken->GlyphsCount = 3;
    const FontInfo b = read_font_info(*broken, catalogue);
    EXPECT_EQ(b.glyph_count, QStringLiteral("3"));
    EXPECT_FALSE(b.file);

    // An installed font listed by name has no file to read.
    TFontRec named;
    named.FontName = QStringLiteral("DejaVu Sans");
    named.GlyphsCount = 10;
    named.GlyphsCountReal = 12;
    const FontInfo n = read_font_info(named, catalogue);
    // A record without a file gets the same count text as glyph_count_text.
    EXPECT_EQ(n.glyph_count, glyph_count_text(named));
    EXPECT_FALSE(n.file);

    // A record a loading worker has taken and not finished is not read at all.
    auto reading = std::make_unique<TFontRec>();
    init_file_record(*reading, fixture("styles.ttf"));
    // FontLoadQuery marks a record a worker has taken; the glyph count text is left empty.
    reading->FontLoadQuery = true;
    const FontInfo r = read_font_info(*reading, catalogue);
    EXPECT_TRUE(r.glyph_count.isEmpty());
    EXPECT_FALSE(r.file);
}

TEST_F(FontInfoText, AFileCutShortGivesWhatItHoldsAndEmptyNames)
{
    // It still opens, but its name table lies past the end.
    auto cut = read_record(fixture("truncated.ttf"));
    const FontInfo info = read_font_info(*cut, catalogue);
    ASSERT_TRUE(info.file);
    // The file is still listed while the strings past its end come back empty.
    EXPECT_EQ(info.file->files, QStringList { QStringLiteral("truncated.ttf") });
    EXPECT_TRUE(info.file->copyright.isEmpty());
    EXPECT_TRUE(info.file->description.isEmpty());
}
