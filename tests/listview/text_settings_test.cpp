// The sample text split into the words of the tab columns, and the text the rows are measured by.

#include "listview/text_settings.h"

#include "read_record.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
    const char* text;
    QStringList words;
};

} // namespace

TEST(SampleWords, SplitLikeASpaceDelimitedReader)
{
    const SplitCase cases[] = {
        { "Sample Text", { "Sample", "Text" } },
        { "", {} },
        { "   ", {} },
        { "   leading", { "leading" } },
        { "trailing   ", { "trailing" } },
        { "many   blanks\t\tand\ttabs", { "many", "blanks", "and", "tabs" } },
        { "\"two words\" after", { "two words", "after" } },
        { "before \"two  words\"", { "before", "two  words" } },
        { "\"say \"\"hi\"\"\" x", { "say \"hi\"", "x" } },
        { "\"\"", { "" } },
        { "\"\" x", { "", "x" } },
        { "\"open to the end", { "open to the end" } },
        { "in\"side\" word", { "in\"side\"", "word" } },
        // The quoted part ends the word; what follows the closing quote starts the next one.
        { "\"New York\"City", { "New York", "City" } },
        { "  \"  padded \"  ", { "  padded " } },
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(split_delimited_words(QString::fromUtf8(c.text)), c.words);
    }
}

TEST(SampleWords, OneWordPerColumnTheLastTakesTheRest)
{
    struct Case {
        const char* text;
        uint8_t letter_case;
        std::vector<int> stops;
        QStringList words;
    } const cases[] = {
        { "a b c", 0, { 200 }, { "a", "b c" } },
        { "a b c", 0, { 200, 400 }, { "a", "b", "c" } },
        { "a b c", 0, { 200, 400, 600 }, { "a", "b", "c" } },
        { "a b c", 0, {}, { "a b c" } },
        // Surplus words are joined with one space, whatever separated them.
        { "one  two   three\tfour", 0, { 200 }, { "one", "two three four" } },
        { "\"a b\" c \"d e\"", 0, { 200 }, { "a b", "c d e" } },
        { "  x", 0, { 200 }, { "x" } },
        { "", 0, { 200 }, {} },
        { "Ab Cd", 1, { 200 }, { "ab", "cd" } },
        { "Ab Cd", 2, { 200 }, { "AB", "CD" } },
        { "\"Big Word\" X", 1, { 200 }, { "big word", "x" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextSettings t;
        t.F_SampleText = QString::fromUtf8(c.text);
        t.F_DrawText_Case = c.letter_case;
        t.F_TabStops = c.stops;
        t.Prepare_F_Substrings();
        EXPECT_EQ(t.F_Substrings, c.words);
    }
}

// shapes.ttf maps A B C a b c l o U+0410 U+044F; any other character is its narrower .notdef
// box, so a letter case or text mode lost on the way to the measure changes the width.
TEST(RowTextFromSettings, TheWidthSortMeasuresTheTextTheRowShows)
{
    const auto fr = read_record(fixture("shapes.ttf"));
    ASSERT_TRUE(fr->FontLoaded);
    constexpr int kHeight = 40;
    struct Case {
        const char* sample;
        uint8_t letter_case;
        bool glyph_mode;
        TextMode mode;
        const char* shown;
    } const cases[] = {
        { "lo", 0, false, TEXT_UNICODE, "lo" },
        { "lo", 2, false, TEXT_UNICODE, "LO" },
        { "LO", 1, false, TEXT_UNICODE, "lo" },
        { "lo", 2, true, TEXT_UNICODE, "ABCabclo\u0410\u044F" },
        { "\u0410a", 0, false, TEXT_ANSI_ADVANCED, "\u0410a" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample + std::string(" case ") + std::to_string(c.letter_case) + (c.glyph_mode ? " glyphs" : "")
            + " mode " + std::to_string(c.mode));
        TextSettings t;
        t.F_SampleText = QString::fromUtf8(c.sample);
        t.F_DrawText_Case = c.letter_case;
        t.F_Show_Template_as_Glyps_from_Fonts = c.glyph_mode;
        t.F_DrawText_UNICODE_ANSI = c.mode;
        const QString shown = QString::fromUtf8(c.shown);
        fr->Template_Text_from_Font.clear();
        EXPECT_EQ(row_text(*fr, t.row_text_choice()), shown);
        EXPECT_EQ(get_Curr_String_Width(fr.get(), true, t.row_text_choice(), kHeight),
            get_Curr_String_Width(fr.get(), true, { shown, false, c.mode }, kHeight));
    }
}
