// Which text the outline capture of a record takes: the given text, else the font's own
// characters in glyph mode, else the sample text.

#include "catalogue/catalogue.h"
#include "catalogue/record_reading.h"
#include "fontfile/read_file_record.h"
#include "listview/create_mcurves.h"
#include "outline/text_capture.h"

#include "test_paths.h"

#include <gtest/gtest.h>

namespace {

class CreateCurves : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = system_font("dejavu/DejaVuSans.ttf");
        SKIP_UNLESS_EXISTS(path);
        init_file_record(fr, path);
        read_catalogue_record(fr, false);
        ASSERT_TRUE(fr.FontLoaded);
    }

    // Reference curves come straight from capture_record_curves in TEXT_UNICODE mode, and the call
    // must succeed, so each case below can be checked against the text it should have picked.
    TArray_MultiCurves direct(const QString& s)
    {
        TArray_MultiCurves out;
        EXPECT_TRUE(capture_record_curves(fr, s, TEXT_UNICODE, catalogue, out));
        return out;
    }

    TFontRec fr;
    Catalogue catalogue;
    TextSettings text;
};

} // namespace

TEST_F(CreateCurves, TakesTheGivenTextThenGlyphsThenTheSample)
{
    text.F_SampleText = QStringLiteral("Ab");
    TArray_MultiCurves got;
    Create_mCurves(&fr, QStringLiteral("xy"), text, catalogue, got);
    EXPECT_EQ(got, direct(QStringLiteral("xy")));

    // With no given text and glyph mode off, the sample text "Ab" is captured.
    Create_mCurves(&fr, QString(), text, catalogue, got);
    EXPECT_EQ(got, direct(QStringLiteral("Ab")));

    // In glyph mode, empty text takes the font's own characters: fifty of them here, beginning at
    // '!'.
    text.F_Show_Template_as_Glyps_from_Fonts = true;
    Create_mCurves(&fr, QString(), text, catalogue, got);
    ASSERT_EQ(fr.Template_Text_from_Font.size(), 50);
    EXPECT_TRUE(fr.Template_Text_from_Font.startsWith(QStringLiteral("!\"#$%&")));
    EXPECT_EQ(got, direct(fr.Template_Text_from_Font));
}

TEST_F(CreateCurves, AFontThatCannotBeLoadedLeavesTheCurves)
{
    // Non-empty curves are captured first, so a call that leaves them untouched can be told apart
    // from one that clears them.
    TArray_MultiCurves got = direct(QStringLiteral("o"));
    const TArray_MultiCurves before = got;
    TFontRec gone;
    init_file_record(gone, QStringLiteral("/nonexistent/Gone.ttf"));
    Create_mCurves(&gone, QString(), text, catalogue, got);
    EXPECT_EQ(got, before);
    // A null record leaves the curves as they were, even when text is given.
    Create_mCurves(nullptr, QStringLiteral("o"), text, catalogue, got);
    EXPECT_EQ(got, before);
}
