/*
 * Tests the style-preset code: how a background's luminance picks the separator colour, the TColor
 * and QColor conversions with red in the low byte, the text forms that stored values take, and
 * loading, looking up, saving, deleting, randomising and resetting presets. Expected values come
 * from builtin_expected, a hand-written copy of the seven presets that come with the program, and
 * from preset(), which builds a TStylePreset from positional arguments. Each test that changes
 * presets starts from its own fresh_state, so no test depends on the order the tests run in.
 */
#include "listview/style_preset.h"

#include <QColor>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

// Failures show the whole style.
void PrintTo(const TStylePreset& p, std::ostream* os)
{
    *os << "{\"" << p.Name.toStdString() << "\" fill " << std::hex << p.Fill_color << (p.Fill_On ? " on" : " off")
        << ", stroke " << p.Stroke_Color << std::dec << " size " << p.Stroke_Size << " offs " << p.Stroke_OffsX << ","
        << p.Stroke_OffsY << (p.Stroke_On ? " on" : " off") << ", back " << std::hex << p.BackList_color << std::dec << "}";
}

namespace {

// The two colours the splitter can take: white on a dark background, near-black on a light one.
constexpr TColor kWhite = 0x00FFFFFF;
constexpr TColor kNearBlack = 0x00010101;

// The background is the second parameter but the last field set, so calls read back, fill, stroke.
// The designated initialiser leaves every other field at its default.
TStylePreset preset(const char* name, TColor back, TColor fill, bool fill_on, TColor stroke, int size, int dx, int dy,
                    bool stroke_on)
{
    return { .Name = QString::fromUtf8(name),
             .Fill_color = fill,
             .Fill_On = fill_on,
             .Stroke_Color = stroke,
             .Stroke_Size = size,
             .Stroke_OffsX = dx,
             .Stroke_OffsY = dy,
             .Stroke_On = stroke_on,
             .BackList_color = back };
}

// The seven presets that come with the program, in their order.
const std::vector<TStylePreset>& builtin_expected()
{
    // Built once and shared; tests that change presets copy it rather than changing it.
    static const std::vector<TStylePreset> v = {
        preset("Invert", 0x00000001, 0x00FFFFFF, true, 0x00000001, 1, 0, 0, false),
        preset("Sample 1", 0x00D8FEFE, 0x0076DAF3, true, 0x00144F6B, 8, 4, 3, true),
        preset("Sample 2", 0x0085D381, 0x0080FF80, true, 0x00004000, 7, 1, 1, true),
        preset("Sample 3", 0x00FFFFFF, 0x0000ECFF, true, 0x0000559B, 5, 1, 2, true),
        preset("Outlines", 0x00FFFFFF, 0x00FFFFFF, false, 0x00A00000, 1, 0, 0, true),
        preset("Inverted Outlines", 0x00000001, 0x00000001, false, 0x00FFFFFF, 1, 0, 0, true),
        preset("Sample 4", 0x002C79A7, 0x0000ECFF, true, 0x00000001, 7, 1, 1, false),
    };
    return v;
}

// Collects the names in order, so a failed comparison shows just the list order.
QStringList names(const std::vector<TStylePreset>& presets)
{
    QStringList out;
    for (const TStylePreset& p : presets)
        out << p.Name;
    return out;
}

// A state as after creation, with the built-ins as the presets.
StyleState fresh_state()
{
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a helper that returns
    // a value; a wrong count is reported and the test goes on.
    StyleState s = make_style_state();
    EXPECT_EQ(s.StylePresets.size(), 7u);
    return s;
}

// ---- colours and stored values ----

struct LuminanceCase {
    TColor clr;
    int luminance;
    TColor splitter;
};

// Luminance runs from 0 to 240 and is the mean of the largest and smallest colour bytes, scaled
// from 255. For example, 0x00353535 has bytes of 53, and 53 × 240 / 255 ≈ 49.9, which rounds to
// 50. For pure red, (255 + 0) / 2 scaled gives 120. A value of 50 or less gets a white splitter
// and 51 or more gets near-black.
TEST(StyleColors, LuminanceChoosesSeparatorLines)
{
    const LuminanceCase cases[] = {
        { 0x001C1C1C, 26, kWhite }, // the dark theme's background
        { 0x00FFFFFF, 240, kNearBlack },
        { 0x00000000, 0, kWhite },
        { 0x00353535, 50, kWhite }, // 50 still counts as dark
        { 0x00363636, 51, kNearBlack },
        { 0x000000FF, 120, kNearBlack }, // pure red: (255 + 0) halves the range
        { 0x00FF0000, 120, kNearBlack }, // pure blue alike
        { 0x0076DAF3, 170, kNearBlack },
        { 0xFF000000, 0, kWhite }, // the top byte is no part of the colour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.clr);
        EXPECT_EQ(Get_Luminance(c.clr), c.luminance);
        // Only the background differs from the default, so the splitter depends on nothing else.
        TStylePreset style = StylePreset_Default;
        style.BackList_color = c.clr;
        EXPECT_EQ(Set_Colors(style, false).F_Splitter_Color, c.splitter);
    }
}

TEST(StyleColors, SliderArrowsFollowTheTheme)
{
    // The second argument of Set_Colors alone switches the slider arrow colour, grey when true and
    // dark blue when false.
    EXPECT_EQ(color_from_tcolor(Set_Colors(StylePreset_Default, true).F_Slider_Color_Fore), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(color_from_tcolor(Set_Colors(StylePreset_Default, false).F_Slider_Color_Fore), QColor(0x00, 0x00, 0x80));
}

TEST(StyleColors, RedIsTheLowByte)
{
    EXPECT_EQ(color_from_tcolor(0x0076DAF3), QColor(0xF3, 0xDA, 0x76));
    EXPECT_EQ(tcolor_from_color(QColor(0xF3, 0xDA, 0x76)), 0x0076DAF3u);
    // Alpha is dropped when converting back, so a translucent colour gives the same TColor as an
    // opaque one.
    EXPECT_EQ(tcolor_from_color(QColor(0xF3, 0xDA, 0x76, 0x10)), 0x0076DAF3u);
}

TEST(StoredValues, ColorsAreEightUpperCaseHexDigits)
{
    // Always eight digits, zero-padded and upper case, whatever case the input had.
    EXPECT_EQ(encode_color(0x0076DAF3), u"0076DAF3");
    EXPECT_EQ(encode_color(1), u"00000001");
    EXPECT_EQ(encode_color(0x00abcdef), u"00ABCDEF");
}

TEST(StoredValues, DecodeColor)
{
    // Surrounding spaces, lower case and fewer than eight digits are accepted. A prefix, a ninth
    // digit, a set top byte, a sign or a non-hex digit gives no value.
    const struct {
        const char* text;
        std::optional<TColor> color;
    } cases[] = {
        { "0076DAF3", 0x0076DAF3 },
        { "00ffffff", 0x00FFFFFF },
        { " 00000001 ", 1 },
        { "1", 1 },
        { "", std::nullopt },
        { "$0076DAF3", std::nullopt },
        { "0x76DAF3", std::nullopt },
        { "000000001", std::nullopt }, // nine digits
        { "FF000000", std::nullopt }, // not an RGB colour
        { "-1", std::nullopt },
        { "GG", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decode_color(QString::fromUtf8(c.text)), c.color);
    }
}

TEST(StoredValues, DecodeBool)
{
    // Any integer is read: zero in any form is false and anything else is true, even past the
    // range of every integer type. TRUE or False in any case is also read. Other text gives no
    // value. Writing gives -1 for true and 0 for false.
    const struct {
        const char* text;
        std::optional<bool> value;
    } cases[] = {
        { "-1", true },
        { "0", false },
        { "1", true },
        { "2", true },
        { "-0", false },
        { "00", false },
        { "99999999999999999999999", true }, // beyond any integer type, still non-zero
        { "TRUE", true },
        { "False", false },
        { " -1 ", true },
        { "", std::nullopt },
        { "yes", std::nullopt },
        { "1.0", std::nullopt },
        { "-", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decode_bool(QString::fromUtf8(c.text)), c.value);
    }
    EXPECT_EQ(encode_bool(true), u"-1");
    EXPECT_EQ(encode_bool(false), u"0");
}

TEST(StoredValues, DecodeInt)
{
    // Only whole 32-bit decimal values are read, with a plus sign and surrounding spaces allowed.
    // One past INT32_MAX, fractions, hex and two numbers give no value.
    const struct {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        { "8", 8 },
        { "-50", -50 },
        { " 4 ", 4 },
        { "+3", 3 },
        { "2147483647", 2147483647 },
        { "-2147483648", INT32_MIN },
        { "2147483648", std::nullopt },
        { "", std::nullopt },
        { "abc", std::nullopt },
        { "4.5", std::nullopt },
        { "0x10", std::nullopt },
        { "1 2", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decode_int(QString::fromUtf8(c.text)), c.value);
    }
}

// ---- the built-in presets ----

TEST(BuiltInPresets, ResourceHoldsTheSevenPresetsInOrder)
{
    const QStringList lines = builtin_style_presets();
    // Two header lines, then nine key lines for each of the seven presets.
    ASSERT_EQ(lines.size(), 2 + 7 * 9);
    EXPECT_EQ(lines[0], u"StylePresets_Curr=");
    EXPECT_EQ(lines[1], u"StylePresets_Count=7");
    EXPECT_EQ(lines[2], u"StylePreset_0_Name=Invert");
    EXPECT_EQ(lines[3 + 9], u"StylePreset_1_BackList_color=00D8FEFE");

    StyleState s;
    // An empty stored list has no count, so loading falls back to these resource lines.
    s.StylePresets_BuiltIn = lines;
    Load_StylesPresets(s, {});
    EXPECT_EQ(names(s.StylePresets),
              QStringList({ "Invert", "Sample 1", "Sample 2", "Sample 3", "Outlines", "Inverted Outlines", "Sample 4" }));
    ASSERT_EQ(s.StylePresets.size(), 7u);
    EXPECT_EQ(s.StylePresets[1], preset("Sample 1", 0x00D8FEFE, 0x0076DAF3, true, 0x00144F6B, 8, 4, 3, true));
    EXPECT_EQ(color_from_tcolor(s.StylePresets[1].Fill_color), QColor(0xF3, 0xDA, 0x76));
    EXPECT_EQ(s.StylePresets, builtin_expected());
}

TEST(BuiltInPresets, FreshStateHasTheDefaultStyleAndTheBuiltIns)
{
    const StyleState s = make_style_state();
    EXPECT_EQ(s.StylePreset_Curr, StylePreset_Default);
    EXPECT_EQ(s.StylePresets, builtin_expected());
    EXPECT_FALSE(s.StylePresets_BuiltIn.isEmpty());
}

// ---- loading ----

TEST(LoadStylesPresets, ReadsEveryFieldOfTheCurrentStyle)
{
    StyleState s = fresh_state();
    // Keys are matched in any case. The value is everything after the first '=', so the name keeps
    // its own '='. The first line for a key wins, and a line with no key is skipped.
    Load_StylesPresets(s, {
                              "StylePreset_Curr_Name=Mine = best",
                              "stylepreset_curr_backlist_color=001C1C1C", // keys ignore case
                              "StylePreset_Curr_Fill_color=0076DAF3",
                              "StylePreset_Curr_Fill_On=0",
                              "StylePreset_Curr_Stroke_Color=00A00000",
                              "StylePreset_Curr_Stroke_Size=12",
                              "StylePreset_Curr_Stroke_OffsX=-5",
                              "StylePreset_Curr_Stroke_OffsY=7",
                              "StylePreset_Curr_Stroke_On=-1",
                              "StylePreset_Curr_Stroke_Size=40", // a later duplicate is not read
                              "a line without a key",
                              "StylePresets_Count=1",
                              "StylePreset_0_Name=Only",
                          });
    EXPECT_EQ(s.StylePreset_Curr, preset("Mine = best", 0x001C1C1C, 0x0076DAF3, false, 0x00A00000, 12, -5, 7, true));
    EXPECT_EQ(names(s.StylePresets), QStringList({ "Only" }));
}

TEST(LoadStylesPresets, MissingOrMalformedFieldsTakeTheDefault)
{
    StyleState s = fresh_state();
    // Each field that is missing or can't be read falls back to StylePreset_Default by itself.
    // Here only the current fill colour is valid, and preset 1 has no name line, so it keeps the
    // default name.
    Load_StylesPresets(s, {
                              "StylePreset_Curr_Fill_color=000000FF",
                              "StylePreset_Curr_Stroke_Size=thick",
                              "StylePreset_Curr_Stroke_OffsX=",
                              "StylePreset_Curr_BackList_color=#FFFFFF",
                              "StylePreset_Curr_Stroke_On=yes",
                              "StylePresets_Count=2",
                              "StylePreset_0_Name=Red",
                              "StylePreset_0_Stroke_Size=3.5",
                              "StylePreset_1_Fill_On=0",
                          });
    TStylePreset curr = StylePreset_Default;
    curr.Fill_color = 0x000000FF;
    EXPECT_EQ(s.StylePreset_Curr, curr);
    EXPECT_EQ(s.StylePreset_Curr.Stroke_Size, 1);

    TStylePreset red = StylePreset_Default;
    red.Name = "Red";
    TStylePreset unnamed = StylePreset_Default;
    unnamed.Fill_On = false;
    EXPECT_EQ(s.StylePresets, std::vector<TStylePreset>({ red, unnamed }));
}

TEST(LoadStylesPresets, WithoutPresetsTheBuiltInsAreLoaded)
{
    // A count that is missing, empty, unreadable, zero or negative all mean no stored presets.
    const char* counts[] = { nullptr, "StylePresets_Count=", "StylePresets_Count=many", "StylePresets_Count=0",
                             "StylePresets_Count=-3" };
    for (const char* count : counts) {
        SCOPED_TRACE(count ? count : "no count");
        StyleState s = fresh_state();
        s.StylePresets = { preset("Old", 0, 0, true, 0, 1, 0, 0, false) };
        QStringList sss = { "StylePreset_Curr_Name=Mine", "StylePreset_Curr_Fill_color=000000FF",
                            "StylePreset_0_Name=Ignored without a count" };
        if (count)
            sss << count;
        // The existing list is replaced by the built-ins. The stored StylePreset_0 line is ignored
        // because there is no valid count.
        Load_StylesPresets(s, sss);
        EXPECT_EQ(s.StylePresets, builtin_expected());
        // The name comes from the built-in set; the rest of the stored style stays.
        EXPECT_EQ(s.StylePreset_Curr.Name, u"");
        EXPECT_EQ(s.StylePreset_Curr.Fill_color, 0x000000FFu);
    }
}

TEST(LoadStylesPresets, AHugeCountDoesNotAllocateForIt)
{
    StyleState s = fresh_state();
    // The count asks for two billion presets, but only lines actually present can fill the list.
    const QStringList sss = { "StylePresets_Count=2000000000", "StylePreset_0_Name=First" };
    Load_StylesPresets(s, sss);
    ASSERT_FALSE(s.StylePresets.empty());
    EXPECT_LE(s.StylePresets.size(), size_t(sss.size()));
    EXPECT_EQ(s.StylePresets[0].Name, u"First");
}

TEST(LoadStylesPresets, WrittenKeysReadBackToTheSameState)
{
    StyleState s = fresh_state();
    s.StylePreset_Curr = preset("Пресет", 0x00123456, 0, false, 0x00ABCDEF, 50, -50, 50, true);
    ASSERT_TRUE(delete_preset(s, "Sample 1"));
    ASSERT_GE(save_preset(s, "Новый", s.StylePreset_Curr), 0);
    const QStringList written = style_presets_key_list(s);
    EXPECT_EQ(written[0], u"StylePreset_Curr_Name=Пресет");
    EXPECT_EQ(written[9], u"StylePresets_Count=7");

    StyleState restarted = fresh_state();
    // Reading the written lines into a new state must reproduce both the current style and the
    // list, non-ASCII names included.
    Load_StylesPresets(restarted, written);
    EXPECT_EQ(restarted.StylePreset_Curr, s.StylePreset_Curr);
    EXPECT_EQ(restarted.StylePresets, s.StylePresets);
    EXPECT_EQ(Get_StylePreset_Idx_by_Name(restarted.StylePresets, "Sample 1"), -1);
}

// ---- names, saving, deleting ----

TEST(StylePresetNames, LookupIgnoresCaseAndTakesTheFirst)
{
    const std::vector<TStylePreset> presets = { preset("Invert", 0, 0, true, 0, 1, 0, 0, false),
                                                preset("Sample 1", 0, 0, true, 0, 1, 0, 0, false),
                                                preset("sample 1", 0, 0, true, 0, 1, 0, 0, false),
                                                preset("Пресет", 0, 0, true, 0, 1, 0, 0, false) };
    const struct {
        const char* name;
        int index;
    } cases[] = { { "SAMPLE 1", 1 }, { "sample 1", 1 }, { "пРЕСЕТ", 3 }, { "Sample", -1 }, { "Sample 1 ", -1 }, { "", -1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Get_StylePreset_Idx_by_Name(presets, QString::fromUtf8(c.name)), c.index);
    }
}

TEST(SavePreset, SameNameInOtherCaseOverwritesAndTakesTheNewSpelling)
{
    StyleState s = fresh_state();
    const TStylePreset panel = preset("whatever the box held", 0x00112233, 0x00445566, false, 0x00778899, 9, -2, 2, true);
    // The name matches Sample 1 in another case, so index 1 is overwritten. The stored name is the
    // one typed, and the panel's own name is ignored.
    EXPECT_EQ(save_preset(s, "sample 1", panel), 1);

    std::vector<TStylePreset> expected = builtin_expected();
    expected[1] = panel;
    expected[1].Name = "sample 1";
    EXPECT_EQ(s.StylePresets, expected);
}

TEST(SavePreset, NewNameAppendsAndBlankNameDoesNothing)
{
    StyleState s = fresh_state();
    const TStylePreset panel = preset("", 0x00112233, 0x00445566, true, 0x00778899, 9, -2, 2, true);
    // A name that is empty or only spaces saves nothing and returns -1.
    for (const char* blank : { "", "   " })
        EXPECT_EQ(save_preset(s, blank, panel), -1);
    EXPECT_EQ(s.StylePresets, builtin_expected());

    // A new name is appended at index 7, kept exactly as typed with its leading space.
    EXPECT_EQ(save_preset(s, " Mine", panel), 7);
    ASSERT_EQ(s.StylePresets.size(), 8u);
    EXPECT_EQ(s.StylePresets[7].Name, u" Mine"); // as typed
    EXPECT_EQ(s.StylePresets[7].Fill_color, 0x00445566u);
}

TEST(DeletePreset, RemovesTheNamedPresetAndKeepsTheOthersInOrder)
{
    StyleState s = fresh_state();
    s.StylePreset_Curr = builtin_expected()[1];
    // Blank or unknown names delete nothing and return false.
    EXPECT_FALSE(delete_preset(s, "  "));
    EXPECT_FALSE(delete_preset(s, "No such"));
    EXPECT_EQ(s.StylePresets.size(), 7u);

    // Matching ignores case. The current style is left alone even though it is a copy of the
    // deleted preset.
    EXPECT_TRUE(delete_preset(s, "SAMPLE 1"));
    EXPECT_EQ(names(s.StylePresets),
              QStringList({ "Invert", "Sample 2", "Sample 3", "Outlines", "Inverted Outlines", "Sample 4" }));
    EXPECT_EQ(s.StylePreset_Curr, builtin_expected()[1]);
    EXPECT_FALSE(delete_preset(s, "Sample 1"));
}

// ---- random colours and reset ----

TEST(RandomColors, OnlyColoursInUseChangeAndTheNameIsCleared)
{
    const TColor old_fill = 0x00AAAAAA, old_stroke = 0x00BBBBBB;
    const struct {
        bool fill_on, stroke_on;
        TColor fill, stroke, back;
    } cases[] = {
        // Bytes come as 1, 2, 3, ... : red, green, blue of each new colour in turn.
        { true, false, 0x00030201, old_stroke, 0x00060504 },
        { false, true, old_fill, 0x00030201, 0x00060504 },
        { true, true, 0x00030201, 0x00060504, 0x00090807 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill " << c.fill_on << " stroke " << c.stroke_on);
        TStylePreset style = preset("Sample 1", 0x00CCCCCC, old_fill, c.fill_on, old_stroke, 8, 4, 3, c.stroke_on);
        // The generator returns 1, 2, 3 and so on. Each new colour takes three bytes as red,
        // green, blue, so its first colour is 0x00030201. The order is fill if used, then stroke
        // if used, then the background. Sizes and offsets are kept and the name is cleared.
        uint8_t next = 0;
        random_colors(style, [&] { return ++next; });
        EXPECT_EQ(style, preset("", c.back, c.fill, c.fill_on, c.stroke, 8, 4, 3, c.stroke_on));
    }
}

TEST(RandomColors, SystemGeneratorLeavesAnUnusedOutlineAlone)
{
    TStylePreset style = preset("Sample 4", 0x002C79A7, 0x0000ECFF, true, 0x00000001, 7, 1, 1, false);
    // With the generator that random_colors uses when none is passed, an unused stroke is still
    // kept. Every new colour stays within 24 bits.
    random_colors(style);
    EXPECT_EQ(style.Stroke_Color, 0x00000001u);
    EXPECT_TRUE(style.Name.isEmpty());
    EXPECT_LE(style.Fill_color, 0x00FFFFFFu);
    EXPECT_LE(style.BackList_color, 0x00FFFFFFu);
}

TEST(ResetStyle, CopiesTheDefaultAndFollowsTheThemeWhenAsked)
{
    const struct {
        bool apply_dark_list, dark_theme;
        TColor back, fill;
        std::optional<bool> dark_font_table;
    } cases[] = {
        { false, false, StylePreset_Default.BackList_color, StylePreset_Default.Fill_color, std::nullopt },
        { false, true, StylePreset_Default.BackList_color, StylePreset_Default.Fill_color, std::nullopt },
        { true, true, 0x001C1C1C, 0x00FFFFFF, true },
        { true, false, 0x00FFFFFF, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "apply " << c.apply_dark_list << " dark " << c.dark_theme);
        TStylePreset style = builtin_expected()[1];
        // Without applying the dark list, the style becomes the default and nothing is returned.
        // When applied, a dark theme gives a background of 0x001C1C1C with white text and returns
        // true; a light theme gives white with fill 0 and returns false.
        EXPECT_EQ(reset_style(style, c.apply_dark_list, c.dark_theme), c.dark_font_table);
        TStylePreset expected = StylePreset_Default;
        expected.BackList_color = c.back;
        expected.Fill_color = c.fill;
        EXPECT_EQ(style, expected);
    }
}

} // namespace
