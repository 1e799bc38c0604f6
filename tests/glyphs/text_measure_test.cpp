// The text measures the width sort and the rows share: the text a row shows, its width by the
// text mode, and the font's own characters in glyph mode.
//
// shapes.ttf maps A B C a b c l o U+0410 U+044F (600 units each) and draws every other character
// as its 500-unit .notdef box, so a character that reaches the font the wrong way shows in the
// width.

#include "glyphs/sized_font.h"
#include "glyphs/text_measure.h"

#include "read_record.h"
#include "test_paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kSampleHeight = 40;

class TextMeasure : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fr.FontLoaded); }

    // The width a row draws the text with, from the sized font the rows paint from.
    int drawn_width(const QString& text, TextMode mode)
    {
        fr.LFontW.lfHeight = kSampleHeight;
        const auto font = SizedFontCache().get(fr);
        return font ? font->text_width(text, mode) : -1;
    }

    const std::unique_ptr<TFontRec> shapes = read_record(fixture("shapes.ttf"));
    TFontRec& fr = *shapes;
};

} // namespace

TEST_F(TextMeasure, TheSortMeasuresWhatTheRowDraws)
{
    const QString shapes_own = QString::fromUtf8("ABCabclo\u0410\u044F");
    struct Case {
        const char* what;
        RowTextChoice choice;
        QString shown;
    } const cases[] = {
        { "the sample text as given", { "lo", false, TEXT_UNICODE }, "lo" },
        { "a case the font lacks", { "LO", false, TEXT_UNICODE }, "LO" },
        { "glyph mode ignores the sample text", { "lo", true, TEXT_UNICODE }, shapes_own },
        { "an empty sample text", { "", false, TEXT_UNICODE }, "" },
        // By a code page the Cyrillic letter becomes '?' or a byte above 0x7F, none of which
        // the font maps; as a wide character it is found.
        { "the ANSI mode misses a Cyrillic letter", { QString::fromUtf8("a\u0410"), false, TEXT_ANSI_ADVANCED },
            QString::fromUtf8("a\u0410") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fr.Template_Text_from_Font.clear();
        EXPECT_EQ(row_text(fr, c.choice), c.shown);
        // As the width sort measures: the file loaded around the call.
        const int measured = get_Curr_String_Width(&fr, true, c.choice, kSampleHeight);
        EXPECT_EQ(measured, drawn_width(c.shown, c.choice.mode));
        EXPECT_EQ(fr.LFontW.lfHeight, kSampleHeight);
    }

    // The widths themselves tell the characters apart: 600 units for a mapped one, 500 for a box.
    const auto width = [&](const char* text, TextMode mode) {
        return get_Curr_String_Width(&fr, true, { QString::fromUtf8(text), false, mode }, kSampleHeight);
    };
    EXPECT_GT(width("lo", TEXT_UNICODE), width("LO", TEXT_UNICODE));
    EXPECT_EQ(width("\u0410", TEXT_UNICODE), width("a", TEXT_UNICODE));
    EXPECT_EQ(width("\u0410", TEXT_ANSI_ADVANCED), width("x", TEXT_UNICODE));
    EXPECT_EQ(width("", TEXT_UNICODE), 0);
}

TEST_F(TextMeasure, GlyphModeCollectsTheFontsOwnCharacters)
{
    struct Case {
        int max;
        const char* collected;
    } const cases[] = {
        { 4, "ABCa" },
        { 10, "ABCabclo\u0410\u044F" },
        { 50, "ABCabclo\u0410\u044F" },
        { 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        fr.a_low_byte = { 0xDEAD };
        const QString expected = QString::fromUtf8(c.collected);
        EXPECT_EQ(Set_Template_String_from_Font(&fr, c.max), expected);
        EXPECT_EQ(fr.Template_Text_from_Font, expected);
        // The starts of the font's character ranges, the old ones gone.
        EXPECT_TRUE(std::ranges::find(fr.a_low_byte, 0x41u) != fr.a_low_byte.end());
        EXPECT_TRUE(std::ranges::find(fr.a_low_byte, 0x410u) != fr.a_low_byte.end());
        EXPECT_TRUE(std::ranges::find(fr.a_low_byte, 0xDEADu) == fr.a_low_byte.end());
    }

    // A row in glyph mode builds the characters once and keeps them on the record.
    fr.Template_Text_from_Font = QStringLiteral("kept");
    EXPECT_EQ(row_text(fr, { "", true, TEXT_UNICODE }), "kept");
}

TEST(TextMeasureBadRecords, MeasureNothingAndKeepNoStaleCharacters)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString gone = dir.filePath(QStringLiteral("gone.ttf"));
    ASSERT_TRUE(QFile::copy(fixture("shapes.ttf"), gone));

    struct Case {
        const char* what;
        QString path;
        bool read_first; // read while the file is there, as a worker would have
        bool remove_after;
        bool unmeasurable; // no font can be made of the file
    } const cases[] = {
        { "not a font", fixture("random.ttf"), true, false, true },
        { "an empty file", fixture("empty.otf"), true, false, true },
        { "removed after reading", gone, true, true, true },
        // Its file is a font, but a record not read yet has no characters to show.
        { "never read", fixture("shapes.ttf"), false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TFontRec> read = c.read_first ? read_record(c.path) : std::make_unique<TFontRec>();
        TFontRec& fr = *read;
        if (!c.read_first)
            init_file_record(fr, c.path);
        if (c.remove_after) {
            ASSERT_TRUE(QFile::remove(c.path));
        }
        fr.Template_Text_from_Font = QStringLiteral("stale");
        fr.a_low_byte = { 0x41 };
        EXPECT_EQ(Set_Template_String_from_Font(&fr, 50), "");
        EXPECT_TRUE(fr.Template_Text_from_Font.isEmpty());
        EXPECT_TRUE(fr.a_low_byte.empty());
        if (c.unmeasurable) {
            EXPECT_EQ(get_Curr_String_Width(&fr, true, { "abc", false, TEXT_UNICODE }, kSampleHeight), 0);
        }
        EXPECT_EQ(row_text(fr, { "abc", true, TEXT_UNICODE }), "");
    }
    EXPECT_EQ(get_Curr_String_Width(nullptr, true, { "abc", false, TEXT_UNICODE }, kSampleHeight), 0);
    EXPECT_EQ(Set_Template_String_from_Font(nullptr, 50), "");
}
