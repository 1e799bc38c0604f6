// The tag categories: the start of a run, the stored keys, and the icon.

#include "tags/tag_categories.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Hands out the numbers it was given, in turn; below() of each call is checked.
struct Sequence {
    // The numbers handed out; the index below wraps over them, so with { 10, 20, 30 } the fourth
    // call gives 10 again.
    std::vector<int> values;
    size_t next = 0;
    int operator()(int n)
    {
        // Every draw must ask for a value below 200, so no channel of a fresh colour can exceed
        // 199.
        EXPECT_EQ(n, 200) << "red, green and blue are drawn from 0 to 199";
        return values[next++ % values.size()];
    }
};

// Each tag draws three values in order: red, green, blue. The default sequence of three values
// therefore gives every tag qRgba(10, 20, 30, 255), the `start` colour the later tests expect.
TTagsCategories started(std::vector<int> random = { 10, 20, 30 })
{
    TTagsCategories cats;
    Sequence s { std::move(random) };
    // std::ref makes the calls run on s itself, so `next` keeps counting across every draw of the
    // run.
    init_TagsCategories(cats, std::ref(s));
    return cats;
}

// Painting goes through premultiplied alpha: a channel may come back one or two off.
::testing::AssertionResult same_color(QRgb got, QRgb wanted)
{
    // A fully transparent wanted colour only requires a transparent pixel, because premultiplying
    // loses its channels. Otherwise alpha must match exactly and each channel may differ by up to
    // 2.
    if (qAlpha(wanted) == 0 ? qAlpha(got) == 0
                            : qAlpha(got) == qAlpha(wanted) && std::abs(qRed(got) - qRed(wanted)) <= 2
                && std::abs(qGreen(got) - qGreen(wanted)) <= 2 && std::abs(qBlue(got) - qBlue(wanted)) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << got << " is not " << wanted;
}

} // namespace

TEST(TagCategories, StartOfARun)
{
    // Tag 1 draws 10, 20, 30 and tag 2 draws 199, 0, 5. The values include 0 and the top of the
    // range, 199.
    const TTagsCategories cats = started({ 10, 20, 30, 199, 0, 5 });
    EXPECT_EQ(cats[1].capt, u"Star");
    EXPECT_TRUE(cats[1].visible);
    EXPECT_EQ(cats[1].color, qRgba(10, 20, 30, 255));
    EXPECT_EQ(cats[2].color, qRgba(199, 0, 5, 255));
    // Only the star starts visible; tags 2 to 30 are hidden and named after their number.
    for (int k = 2; k <= 30; ++k) {
        EXPECT_EQ(cats[size_t(k)].capt, QStringLiteral("Tag_%1").arg(k));
        EXPECT_FALSE(cats[size_t(k)].visible) << k;
    }
    for (int k = 1; k <= 30; ++k)
        EXPECT_EQ(cats[size_t(k)].bmp.size(), QSize(16, 16)) << k;

    // The system's random source stays inside the range too.
    TTagsCategories sys;
    // Without a random source, the system one is used, so only the range can be checked.
    init_TagsCategories(sys);
    for (int k = 1; k <= 30; ++k) {
        const QRgb c = sys[size_t(k)].color;
        EXPECT_EQ(qAlpha(c), 255);
        EXPECT_LT(qRed(c), 200);
        EXPECT_LT(qGreen(c), 200);
        EXPECT_LT(qBlue(c), 200);
    }
}

TEST(TagCategories, StoredKeysPresentAbsentAndBad)
{
    // This is what `started()` gives every tag.
    const TAlphaColor start = qRgba(10, 20, 30, 255);
    struct Case {
        const char* what;
        int tag;
        QStringList lines;
        QString capt;
        TAlphaColor color;
        bool visible;
    } const cases[] = {
        { "nothing stored: the star", 1, {}, "Star", start, true },
        { "nothing stored: a tag", 7, {}, "Tag_7", start, false },
        { "all stored", 7, { "Tags_Capt_7=Serif", "Tags_Color_7=80FF0000", "Tags_Sho_7=-1" }, "Serif", 0x80FF0000, true },
        { "keys in any case, values after the first =", 7, { "tags_capt_7=a=b", "TAGS_SHO_7=1" }, "a=b", start, true },
        { "the first line of a key wins", 3, { "Tags_Capt_3=one", "Tags_Capt_3=two" }, "one", start, false },
        { "empty caption and visibility: defaults", 1, { "Tags_Capt_1=", "Tags_Sho_1=" }, "Star", start, true },
        { "star hidden", 1, { "Tags_Sho_1=0" }, "Star", start, false },
        { "words for Booleans", 4, { "Tags_Sho_4=TRUE" }, "Tag_4", start, true },
        { "a bad Boolean is false", 1, { "Tags_Sho_1=yes" }, "Star", start, false },
        { "a bad colour keeps the colour", 5, { "Tags_Color_5=FFGG0000" }, "Tag_5", start, false },
        { "too many digits keep the colour", 5, { "Tags_Color_5=1FF000000" }, "Tag_5", start, false },
        { "fewer digits: alpha 0", 5, { "Tags_Color_5=ff" }, "Tag_5", 0x000000FF, false },
        { "a dollar sign is allowed", 5, { "Tags_Color_5=$FF00CED1" }, "Tag_5", 0xFF00CED1, false },
        { "another tag's keys do not count", 2, { "Tags_Capt_20=x", "Tags_Sho_12=-1" }, "Tag_2", start, false },
        { "a line without = is no key", 2, { "Tags_Capt_2", "Tags_Sho_2" }, "Tag_2", start, false },
    };
    // Each case loads into a fresh set, so keys from an earlier case cannot leak in.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTagsCategories cats = started();
        // Booleans are read as in the cases: -1, 1 and TRUE mean true, while an unknown word means
        // false. A short colour such as "ff" becomes 0x000000FF, whose alpha is 0.
        Load_TagsCategories(cats, c.lines);
        const TTagRec& t = cats[size_t(c.tag)];
        EXPECT_EQ(t.capt, c.capt);
        EXPECT_EQ(t.color, c.color);
        EXPECT_EQ(t.visible, c.visible);
        // For the alpha-0 case, same_color only asks for a transparent pixel.
        EXPECT_TRUE(same_color(t.bmp.pixel(8, 8), c.color)) << "the icon follows the colour";
    }
}

TEST(TagCategories, DefaultColoursOfTheFirstTenThenStoredOnes)
{
    TTagsCategories cats = started();
    // Only tags 1 to 10 get fixed colours; the rest keep what the sequence drew.
    apply_default_tag_colors(cats);
    EXPECT_EQ(cats[1].color, 0xFFFFD700u) << "gold star";
    EXPECT_EQ(cats[8].color, 0xFF00008Bu);
    EXPECT_EQ(cats[10].color, 0xFFE9967Au);
    EXPECT_EQ(cats[11].color, qRgba(10, 20, 30, 255)) << "random from 11 on";
    EXPECT_TRUE(same_color(cats[1].bmp.pixel(8, 8), 0xFFFFD700u));
    // Loading afterwards replaces only the keys present in the lines, so tag 2 keeps its default.
    Load_TagsCategories(cats, { "Tags_Color_1=FF010203" });
    EXPECT_EQ(cats[1].color, 0xFF010203u);
    EXPECT_EQ(cats[2].color, 0xFF00CED1u) << "not stored: the default stays";
}

TEST(TagCategories, KeyListReadsBack)
{
    TTagsCategories cats = started();
    Load_TagsCategories(cats, { "Tags_Capt_2=Display", "Tags_Color_2=FF00CED1", "Tags_Sho_2=-1", "Tags_Sho_1=0", "Tags_Color_30=01020304" });
    const QStringList lines = TagsCategories_key_list(cats);
    // There are 30 tags with three keys each, grouped by key: captions at 0 to 29, colours at 30
    // to 59, and visibility at 60 to 89. So tag 2's caption is at 1 and its colour at 31.
    ASSERT_EQ(lines.size(), 90);
    EXPECT_EQ(lines[1], u"Tags_Capt_2=Display");
    EXPECT_EQ(lines[31], u"Tags_Color_2=FF00CED1");
    EXPECT_EQ(lines[60], u"Tags_Sho_1=0");
    EXPECT_EQ(lines[61], u"Tags_Sho_2=-1");

    // The different random start means a colour can only match if it was read back from the lines.
    TTagsCategories back = started({ 1, 1, 1 });
    Load_TagsCategories(back, lines);
    for (int k = 1; k <= 30; ++k) {
        EXPECT_EQ(back[size_t(k)].capt, cats[size_t(k)].capt) << k;
        EXPECT_EQ(back[size_t(k)].color, cats[size_t(k)].color) << k;
        EXPECT_EQ(back[size_t(k)].visible, cats[size_t(k)].visible) << k;
    }
}

TEST(TagCategories, IconIsARoundedSquareInTheColourWithItsAlpha)
{
    // One colour is opaque and one half transparent, to show the icon keeps the colour's alpha.
    for (const TAlphaColor color : { qRgba(200, 10, 30, 255), qRgba(0, 100, 200, 128) }) {
        const QImage icon = tag_icon(color);
        EXPECT_EQ(icon.format(), QImage::Format_ARGB32);
        EXPECT_TRUE(same_color(icon.pixel(8, 8), color)) << "inside";
        EXPECT_TRUE(same_color(icon.pixel(8, 0), color)) << "the top edge is filled";
        EXPECT_TRUE(same_color(icon.pixel(0, 8), color)) << "the left edge is filled";
        // The square spans 0 to 14, so these pixels are its corners; rounding leaves them less
        // than three quarters covered.
        for (const QPoint corner : { QPoint(0, 0), QPoint(14, 0), QPoint(0, 14), QPoint(14, 14) })
            EXPECT_LT(qAlpha(icon.pixel(corner)), qAlpha(color) * 3 / 4) << "a rounded corner " << corner.x() << "," << corner.y();
        EXPECT_EQ(qAlpha(icon.pixel(15, 15)), 0) << "outside the square";
        const int half = qAlpha(icon.pixel(0, 0));
        EXPECT_GT(half, 0) << "anti-aliased, not cut";
        // The faded icon's alpha is 70 for both the opaque and the half-transparent colour.
        EXPECT_EQ(qAlpha(faded_tag_icon(color).pixel(8, 8)), 70) << "faded";
    }
}
