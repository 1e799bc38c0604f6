/*
 * Checks panose_rows, which turns ten Panose digits into key and value rows for the window. The
 * tests check that the rows come in a fixed order with keys padded to one width, and that each
 * digit's value is named by its table or shown alone as a number once it lies past the table. Each
 * case sets one digit in an otherwise zero array.
 */
#include "fontinfo/panose_texts.h"

#include <gtest/gtest.h>

namespace {

// The digits in the font's order: family type, serif style, weight, proportion, contrast,
// stroke variation, arm style, letterform, midline, x-height.
enum Digit { FamilyType, SerifStyle, Weight, Proportion, Contrast, StrokeVariation, ArmStyle, Letterform, Midline, XHeight };

// The row of a property in the window's order.
QString value_of(const std::vector<PanoseRow>& rows, const char* key)
{
    // Keys are padded with spaces, so they are trimmed before being compared with the plain name.
    for (const PanoseRow& r : rows)
        if (r.key.trimmed() == QLatin1String(key))
            return r.value;
    // A missing key is a non-fatal failure, and the empty value that is returned makes the case
    // fail as well.
    ADD_FAILURE() << "no row " << key;
    return {};
}

} // namespace

TEST(PanoseTexts, RowsComeInTheWindowsOrderWithKeysPaddedToOneWidth)
{
    const auto rows = panose_rows({});
    // This order is not the digits' font order: ArmStyle, the seventh digit, comes first, and
    // Weight comes last. Every key is 15 characters long, the length of "StrokeVariation".
    const char* keys[] = { "ArmStyle       ", "Contrast       ", "FamilyType     ", "Letterform     ", "Midline        ",
        "Proportion     ", "SerifStyle     ", "StrokeVariation", "XHeight        ", "Weight         " };
    ASSERT_EQ(rows.size(), std::size(keys));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].key, QLatin1String(keys[i])) << i;
}

TEST(PanoseTexts, EachDigitNamesItsValueAndDigitsPastTheTableShowAlone)
{
    struct Case {
        Digit digit;
        uint8_t value;
        const char* key;
        const char* expected;
    } const cases[] = {
        { Weight, 8, "Weight", "Bold (#8)" },
        { Weight, 0, "Weight", "Any (#0)" },
        { Weight, 11, "Weight", "Nord (#11)" },   // the last of its table
        { Weight, 12, "Weight", "12" },           // one past it
        { SerifStyle, 11, "SerifStyle", "Normal sans serif" },
        { SerifStyle, 15, "SerifStyle", "Rounded" },
        { SerifStyle, 16, "SerifStyle", "16" },
        { FamilyType, 2, "FamilyType", "Text and display" },
        { FamilyType, 6, "FamilyType", "6" },
        { Proportion, 9, "Proportion", "Monospaced" },
        { Contrast, 2, "Contrast", "None" },
        { StrokeVariation, 8, "StrokeVariation", "Instant/vertical" },
        { ArmStyle, 11, "ArmStyle", "Nonstraight arms/double-serif" },
        { Letterform, 15, "Letterform", "Oblique/square" },
        { Midline, 13, "Midline", "Low/serifed" },
        { XHeight, 7, "XHeight", "Ducking/large" },
        { XHeight, 255, "XHeight", "255" },
    };
    for (const Case& c : cases) {
        // The Digit enum indexes the array in font order, so only the digit under test is nonzero.
        // Only Weight values carry the "(#n)" suffix.
        std::array<uint8_t, 10> digits {};
        digits[c.digit] = c.value;
        EXPECT_EQ(value_of(panose_rows(digits), c.key), QLatin1String(c.expected)) << c.key << " " << int(c.value);
    }
}
