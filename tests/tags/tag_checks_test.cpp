// The check boxes of the tags page for a selection: state and hint per tag.

#include "persist/lang_text_ids.h"
#include "tags/tag_checks.h"

#include <gtest/gtest.h>

TEST(TagChecks, StateAndHintFollowTheSelection)
{
    QStringList raw;
    // The built-in language pack must be loaded for the hint label to have text.
    ASSERT_TRUE(Lang_Load(kBuiltInPack, Lang_Strings(), raw, {}));
    const QString label = lang_string(LangText::SelectedFontsWithTag);
    ASSERT_FALSE(label.isEmpty());

    TTagsSwithes_Cnt favs;
    favs[1] = 5;
    favs[3] = 2;
    favs[10] = 1;
    favs[12] = 5;
    // Each count is how many selected fonts carry that tag: 5 of 5 gives Checked, 0 gives
    // Unchecked, and anything between gives Grayed.
    const auto rows = tag_check_rows(favs, 5); // five fonts selected
    struct Case {
        int tag;
        TagCheck state;
        QString hint;
    } const cases[] = {
        { 1, TagCheck::Checked, label + ": 5 (Ctrl+1)" },
        { 2, TagCheck::Unchecked, label + ": 0 (Ctrl+2)" },
        { 3, TagCheck::Grayed, label + ": 2 (Ctrl+3)" },
        { 10, TagCheck::Grayed, label + ": 1 (Ctrl+0)" },
        { 11, TagCheck::Unchecked, label + ": 0" },
        { 12, TagCheck::Checked, label + ": 5" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rows[c.tag].state, c.state) << c.tag;
        EXPECT_EQ(rows[c.tag].hint, c.hint) << c.tag;
    }

    // The boxes are enabled only when something is selected and installed fonts are not shown.
    EXPECT_TRUE(tag_checks_enabled(5, false));
    EXPECT_FALSE(tag_checks_enabled(0, false)) << "nothing selected";
    EXPECT_FALSE(tag_checks_enabled(5, true)) << "installed fonts shown";
}
