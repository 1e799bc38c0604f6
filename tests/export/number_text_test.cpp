// The number format both text exports print coordinates in.

#include "export/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Each case is exact text: no exponent, no trailing zeros or point, negative zero as 0, and at
// most fifteen significant digits. For example, double(24.16f) is 24.159999847412109…, which cut
// to fifteen digits gives 24.1599998474121. And 999999999999999.9 rounds at the fifteenth digit
// and carries to sixteen.
TEST(ExportNumber, PlainDecimalWithFifteenSignificantDigits)
{
    const struct {
        double v;
        const char* text;
    } cases[] = {
        { 0, "0" },
        { -0.0, "0" },
        { 1, "1" },
        { 30, "30" },
        { -1.5, "-1.5" },
        { 2416 / 100.0, "24.16" },
        { 150 / 100.0, "1.5" },
        { 7 / 100.0, "0.07" },
        { double(24.16f), "24.1599998474121" }, // a 32-bit value keeps its rounding
        { 0.1 + 0.2, "0.3" },                   // the 16th digit is rounded away
        { 1.0 / 3, "0.333333333333333" },
        { 2.0 / 3, "0.666666666666667" },
        { 999999999999999.9, "1000000000000000" }, // rounding carries into a new digit
        { 1e20, "100000000000000000000" },
        { 123456789012345678.0, "123456789012346000" },
        { 1e-7, "0.0000001" },
        { -0.000012345, "-0.000012345" },
        { 100000000, "100000000" },
    };
    for (const auto& tc : cases)
        EXPECT_EQ(export_number(tc.v), QByteArray(tc.text)) << tc.text;
}

TEST(ExportNumber, ValuesOutsideAnyDrawingStayPlainAndBounded)
{
    // The largest double is about 1.8e308, so written out in full it has 309 digits: fifteen
    // significant ones, then zeros.
    const QByteArray huge = export_number(std::numeric_limits<double>::max());
    EXPECT_EQ(huge.size(), 309);
    EXPECT_TRUE(huge.startsWith("179769313486232"));
    EXPECT_FALSE(huge.contains('e'));

    // The smallest denormal is about 4.9e-324, so its plain form needs over 320 zeros after the
    // point; 400 leaves room for those and its digits.
    const QByteArray tiny = export_number(std::numeric_limits<double>::denorm_min());
    EXPECT_TRUE(tiny.startsWith("0.000"));
    EXPECT_FALSE(tiny.contains('e'));
    EXPECT_LT(tiny.size(), 400);

    // NaN and both infinities have no plain decimal form and all come out as 0.
    for (double v : { std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() })
        EXPECT_EQ(export_number(v), QByteArray("0")) << v;
}
