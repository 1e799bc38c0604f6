// The sample text split into the words of the tab columns.

#include "listview/text_settings.h"

#include <gtest/gtest.h>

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
