// Setting, clearing and toggling tags on the selection, the counts, the filters and the
// false-tag cleanup, on fonts in real folders with real tag files.

#include "tagged_fonts.h"

#include <functional>

namespace {

using TagsStateTest = TaggedFonts;

// Builds a tag switch set with only the listed tag numbers on, the rest left as
// default-constructed; tags_of({ 1, 9 }) turns on entries 1 and 9, for comparing against a font's
// whole Categories.
TTagsSwithes tags_of(std::initializer_list<int> on)
{
    TTagsSwithes t;
    for (const int k : on)
        t[k] = true;
    return t;
}

} // namespace

TEST_F(TagsStateTest, SpaceOnThreeFontsWithOneStarredSetsAllThenClearsAll)
{
    const QString dir = folder(QStringLiteral("f"), { "a.ttf", "b.ttf", "c.ttf" }, "[b.ttf]\r\nstar=1\r\n");
    load({ dir });
    select_all();
    SignalCount changed(&tags, &TagsState::tags_changed);

    // Value -1 toggles. Only b holds tag 1, so the selection is mixed and every font gets the tag;
    // changed counts the fonts whose tag actually flipped, a and c, hence 2.
    TagChangeResult r = tags.Stars_SetUnset(1, -1);
    EXPECT_TRUE(r.stored_all());
    EXPECT_EQ(r.changed, 2);
    for (PFontRec fr : c.Matrix)
        EXPECT_TRUE(fr->Categories[1]) << fr->FName.toStdString();
    EXPECT_TRUE(memory_equals_files(c));

    // Now all three hold tag 1, so the same toggle clears it on each one and changed is 3.
    r = tags.Stars_SetUnset(1, -1);
    EXPECT_TRUE(r.stored_all());
    EXPECT_EQ(r.changed, 3);
    for (PFontRec fr : c.Matrix)
        EXPECT_FALSE(fr->Categories[1]) << fr->FName.toStdString();
    EXPECT_TRUE(memory_equals_files(c));
    // With no font left holding a tag, the folder's tag file is gone rather than left empty.
    EXPECT_FALSE(QFile::exists(dir + u'/' + kTagFileName)) << "no tag left: no file";
    // One tags_changed per call that stored a change, so two here.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(TagsStateTest, TheDecisionIsMadeOnceForTheWholeSelection)
{
    struct Case {
        const char* what;
        int val;
        // Each font also holds tag 2, so the test can check that only tag 5 moves.
        bool a, b, c; // tag 5 on the three selected fonts before
        bool after;   // on all three after
    } const cases[] = {
        { "toggle, none has it: all get it", -1, false, false, false, true },
        { "toggle, mixed: all get it, none inverted", -1, true, false, true, true },
        { "toggle, all have it: all lose it", -1, true, true, true, false },
        { "set on a mixed selection", 1, false, true, false, true },
        { "clear on a mixed selection", 0, false, true, true, false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QByteArray file;
        const bool before[] = { k.a, k.b, k.c };
        const char* names[] = { "a.ttf", "b.ttf", "c.ttf" };
        for (int i = 0; i < 3; ++i)
            file += QByteArray("[") + names[i] + "]\r\nstar=" + (before[i] ? "2,5" : "2") + "\r\n";
        // d.ttf holds tag 5 but is never selected, so it shows whether the change stays within the
        // selection.
        file += "[d.ttf]\r\nstar=5\r\n";
        // Each case gets its own folder, named after its text, so one case's tag file cannot leak
        // into the next.
        const QString dir = folder(QString::fromLatin1(k.what), { "a.ttf", "b.ttf", "c.ttf", "d.ttf" }, file);
        load({ dir });
        // Tag 5 is made visible through a settings line. In the next test, a tag not in use is
        // refused with TagNotVisible.
        tags.Load_TagsCategories({ "Tags_Sho_5=-1" });
        // Matrix is in load order here, so entries 0 to 2 are a, b and c; d is entry 3.
        for (int i = 0; i < 3; ++i)
            c.set_Sel(c.Matrix[size_t(i)], true);

        // Toggle, set and clear all decide once for the whole selection. A mixed selection under
        // -1 ends with the tag on every font and never inverts each font's own value.
        EXPECT_TRUE(tags.Stars_SetUnset(5, k.val).stored_all());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.Matrix[size_t(i)]->Categories[5], k.after) << names[i];
            EXPECT_TRUE(c.Matrix[size_t(i)]->Categories[2]) << "other tags stay";
        }
        EXPECT_TRUE(c.Matrix[3]->Categories[5]) << "a font not selected is left alone";
        EXPECT_TRUE(memory_equals_files(c));
    }
}

TEST_F(TagsStateTest, RefusedChangesTouchNothing)
{
    struct Case {
        const char* what;
        int tag, val;
        bool installed_fonts;
        TagChangeResult::Status status;
    } const cases[] = {
        { "setting a tag not in use", 7, 1, false, TagChangeResult::TagNotVisible },
        { "toggling a tag not in use", 7, -1, false, TagChangeResult::TagNotVisible },
        { "installed fonts shown", 1, -1, true, TagChangeResult::InstalledFontsShown },
        { "installed fonts shown, even clearing", 1, 0, true, TagChangeResult::InstalledFontsShown },
        { "tag 0", 0, 1, false, TagChangeResult::NoSuchTag },
        { "tag 31", 31, 0, false, TagChangeResult::NoSuchTag },
    };
    const QByteArray file = "[a.ttf]\r\nstar=1\r\n";
    const QString dir = folder(QStringLiteral("f"), { "a.ttf", "b.ttf" }, file);
    load({ dir });
    select_all();
    SignalCount changed(&tags, &TagsState::tags_changed);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // While installed fonts are shown, every change is refused, clearing included, whatever
        // the tag.
        c.set_System_Fonts_List_Loaded(k.installed_fonts);
        const TagChangeResult r = tags.Stars_SetUnset(k.tag, k.val);
        EXPECT_EQ(r.status, k.status);
        EXPECT_FALSE(r.stored_all());
        EXPECT_TRUE(c.Matrix[0]->Categories[1]);
        EXPECT_FALSE(c.Matrix[1]->Categories[1]);
        // The file must still hold the exact bytes it was made with, so a refused call must not
        // rewrite it at all.
        QFile f(dir + u'/' + kTagFileName);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), file);
    }
    // No refused call may emit tags_changed.
    EXPECT_EQ(changed.count(), 0);

    // Clearing a tag that went out of use is allowed: that is how fonts lose it.
    c.set_System_Fonts_List_Loaded(false);
    // Tag 7 was refused above as not in use. Clearing it must still work, or fonts could never
    // lose a tag that was taken out of use.
    const QString other = folder(QStringLiteral("g"), { "a.ttf" }, "[a.ttf]\r\nstar=7\r\n");
    load({ other });
    select_all();
    EXPECT_TRUE(tags.Stars_SetUnset(7, 0).stored_all());
    EXPECT_FALSE(c.Matrix[0]->Categories[7]);
    EXPECT_TRUE(memory_equals_files(c));
}

TEST_F(TagsStateTest, AFolderThatCannotBeWrittenKeepsItsFontsAsTheyWere)
{
    const QString a = folder(QStringLiteral("a"), { "1.ttf", "2.ttf" }, "[2.ttf]\r\nstar=1\r\n");
    const QString locked = folder(QStringLiteral("locked"), { "1.ttf", "2.ttf" });
    block_tag_file(locked);
    // Display order a, locked, a: the batch leaves folder a and comes back to it.
    load({ a + QStringLiteral("/1.ttf"), locked, a + QStringLiteral("/2.ttf") });
    ASSERT_EQ(shown(), (QStringList { "a/1.ttf", "locked/1.ttf", "locked/2.ttf", "a/2.ttf" }));
    select_all();

    // Status stays Done even though part of the batch failed. The failure shows in stored_all,
    // unstored_files and unwritten_folders instead.
    const TagChangeResult r = tags.Stars_SetUnset(1, 1);
    EXPECT_EQ(r.status, TagChangeResult::Done);
    EXPECT_FALSE(r.stored_all());
    // Both fonts of the locked folder are reported, each by its full path, and the folder once.
    EXPECT_EQ(r.unstored_files, (QStringList { locked + QStringLiteral("/1.ttf"), locked + QStringLiteral("/2.ttf") }));
    ASSERT_EQ(r.unwritten_folders.size(), 1);
    EXPECT_EQ(r.unwritten_folders[0].folder, locked);
    // a/2.ttf already had tag 1 and the locked fonts stayed as they were, so only a/1.ttf counts
    // as changed.
    EXPECT_EQ(r.changed, 1);
    EXPECT_TRUE(rec("a", "1.ttf")->Categories[1]);
    EXPECT_TRUE(rec("a", "2.ttf")->Categories[1]);
    // A font whose folder could not be written keeps its old tags in memory, so memory still
    // matches the files.
    EXPECT_FALSE(rec("locked", "1.ttf")->Categories[1]);
    EXPECT_FALSE(rec("locked", "2.ttf")->Categories[1]);
    EXPECT_TRUE(memory_equals_files(c));
}

TEST_F(TagsStateTest, AFileListedTwiceShowsWhatWasStoredInBothPlaces)
{
    const QString dir = folder(QStringLiteral("f"), { "a.ttf", "b.ttf" });
    // The folder brings a and b, then a is listed again on its own, giving three entries: a, b, a.
    load({ dir, dir + QStringLiteral("/a.ttf") });
    ASSERT_EQ(c.Matrix.size(), 3u);
    c.set_Sel(c.Matrix[0], true);
    ASSERT_TRUE(tags.Stars_SetUnset(1, 1).stored_all());
    // Tagging entry 0 also updates entry 2, because both stand for the same file.
    EXPECT_TRUE(c.Matrix[2]->Categories[1]) << "the same file further down";
    EXPECT_FALSE(c.Matrix[1]->Categories[1]);
    EXPECT_TRUE(memory_equals_files(c));
}

TEST_F(TagsStateTest, CountsOverTheCatalogueAndOverTheSelection)
{
    const QString dir = folder(QStringLiteral("f"), { "a.ttf", "b.ttf", "c.ttf", "d.ttf" },
        "[a.ttf]\r\nstar=1,3\r\n[b.ttf]\r\nstar=3\r\n[c.ttf]\r\nstar=1,3,30\r\n");
    load({ dir });
    c.set_Sel(rec("f", "b.ttf"), true);
    c.set_Sel(rec("f", "c.ttf"), true);
    // The star filter keys on tag 1: b has only tag 3, so it is hidden and its selection is
    // dropped, leaving c selected.
    tags.set_star_filter(true); // a and c displayed, b hidden and deselected

    const TTagsSwithes_Cnt all = tags.Get_Favorites_In_List();
    EXPECT_EQ(all[1], 2);
    // Tag 3 counts 3 although b is hidden, so this count covers hidden fonts as well as shown
    // ones.
    EXPECT_EQ(all[3], 3);
    EXPECT_EQ(all[30], 1);
    EXPECT_EQ(all[2], 0);
    const TTagsSwithes_Cnt sel = tags.Get_Favorites_In_List_Selected();
    // Only c is still selected, so each of its tags 1, 3 and 30 counts once.
    EXPECT_EQ(sel[1], 1);
    EXPECT_EQ(sel[3], 1);
    EXPECT_EQ(sel[30], 1);
    EXPECT_EQ(c.F_Sel_Cnt(), 1);
}

TEST_F(TagsStateTest, QuickFilterShowsFontsWithEveryChosenTagInLoadOrder)
{
    const QString dir = folder(QStringLiteral("f"), { "a.ttf", "b.ttf", "c.ttf", "d.ttf", "e.ttf" },
        "[a.ttf]\r\nstar=2,3\r\n[b.ttf]\r\nstar=2\r\n[c.ttf]\r\nstar=3\r\n[e.ttf]\r\nstar=1,2,3\r\n");
    load({ dir });
    select_all();
    SignalCount rebuilt(&c, &Catalogue::list_rebuilt);
    SignalCount filter(&tags, &TagsState::filter_changed);

    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList shown;
        int selected;
    } const steps[] = {
        { "the star filter first", [&] { tags.set_star_filter(true); }, { "f/e.ttf" }, 1 },
        { "tag 2 chosen: the star filter goes off", [&] { tags.toggle_quick_tag(2); }, { "f/a.ttf", "f/b.ttf", "f/e.ttf" }, 1 },
        { "tags 2 and 3", [&] { tags.toggle_quick_tag(3); }, { "f/a.ttf", "f/e.ttf" }, 1 },
        { "tag 2 unchosen", [&] { tags.toggle_quick_tag(2); }, { "f/a.ttf", "f/c.ttf", "f/e.ttf" }, 1 },
        { "none chosen: all in load order", [&] { tags.toggle_quick_tag(3); }, { "f/a.ttf", "f/b.ttf", "f/c.ttf", "f/d.ttf", "f/e.ttf" }, 1 },
        { "a single tag", [&] { tags.Set_Single_Tag_Filter(3); }, { "f/a.ttf", "f/c.ttf", "f/e.ttf" }, 1 },
        { "a single tag out of range only unchooses", [&] { tags.Set_Single_Tag_Filter(31); }, { "f/a.ttf", "f/c.ttf", "f/e.ttf" }, 1 },
        { "cleared", [&] { tags.clear_quick_filter(); }, { "f/a.ttf", "f/b.ttf", "f/c.ttf", "f/d.ttf", "f/e.ttf" }, 1 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(shown(), s.shown);
        // A font hidden by a filter loses its selection and does not get it back when shown again.
        EXPECT_EQ(c.F_Sel_Cnt(), s.selected) << "hidden fonts lose their selection for good";
        // idx_Showing of each shown font equals its position in Matrix.
        for (size_t i = 0; i < c.Matrix.size(); ++i)
            EXPECT_EQ(c.Matrix[i]->idx_Showing, int32_t(i));
        for (const auto& fr : c.Matrix_Orig)
            if (fr->idx_Showing < 0) {
                EXPECT_FALSE(fr->Sel);
            }
    }
    EXPECT_FALSE(tags.star_filter());
    // filter_changed fired on each of the eight steps, while the list was rebuilt seven times.
    EXPECT_EQ(rebuilt.count(), 7);
    EXPECT_EQ(filter.count(), 8);
    EXPECT_EQ(tags.Quick_Tags_Filter(), TTagsSwithes {});
}

TEST_F(TagsStateTest, StarFilterKeepsTheDisplayOrderAndOffShowsAllInLoadOrder)
{
    const QString dir = folder(QStringLiteral("f"), { "a.ttf", "b.ttf", "c.ttf", "d.ttf" },
        "[b.ttf]\r\nstar=1\r\n[d.ttf]\r\nstar=1\r\n");
    load({ dir });
    c.set_Sel(rec("f", "d.ttf"), true);
    // Moving d to the top sets the display order that the star filter must keep.
    c.send_to_top(Catalogue::SendToTop::Selected); // display order d, a, b, c
    ASSERT_EQ(shown(), (QStringList { "f/d.ttf", "f/a.ttf", "f/b.ttf", "f/c.ttf" }));
    tags.A_StarFilter();
    EXPECT_TRUE(tags.star_filter());
    // The catalogue's own star flag is set too, not only the tag state's.
    EXPECT_TRUE(c.star_filter()) << "loads to come hide unstarred fonts too";
    EXPECT_EQ(shown(), (QStringList { "f/d.ttf", "f/b.ttf" }));
    EXPECT_EQ(c.F_Sel_Cnt(), 1);
    tags.A_StarFilter();
    // Turning the filter off shows all four fonts again in the catalogue's load order, which
    // already has d moved to the top.
    EXPECT_EQ(shown(), (QStringList { "f/d.ttf", "f/a.ttf", "f/b.ttf", "f/c.ttf" })) << "load order after moving d up";
    EXPECT_EQ(c.F_Sel_Cnt(), 1);
}

TEST_F(TagsStateTest, AddingRemovingAndTheFalseTagCleanup)
{
    const QString dir = folder(QStringLiteral("f"), { "a.ttf", "b.ttf", "c.ttf" },
        "[a.ttf]\r\nnote=kept\r\nstar=1,2\r\n[b.ttf]\r\nstar=2\r\n[c.ttf]\r\nstar=1,2\r\n");
    load({ dir });
    SignalCount removed(&tags, &TagsState::tag_removed);

    // add_tag returns the lowest tag number not in use, here 2, and captions it Tag_2.
    EXPECT_EQ(tags.add_tag(), 2);
    EXPECT_EQ(tags.category(2).capt, u"Tag_2");
    tags.rename_tag(2, QStringLiteral("Display"));
    tags.set_tag_color(2, 0x00123456);
    // 0x00123456 is stored as 0xFF123456: the alpha byte is forced to full.
    EXPECT_EQ(tags.category(2).color, 0xFF123456u) << "a picked colour is opaque";
    // The tag's bitmap is painted in that same colour.
    EXPECT_EQ(tags.category(2).bmp.pixel(8, 8), 0xFF123456u);

    tags.toggle_quick_tag(2);
    // All three fonts hold tag 2, so choosing it alone hides nothing.
    EXPECT_EQ(shown().size(), 3);
    tags.toggle_quick_tag(1);
    EXPECT_EQ(shown(), (QStringList { "f/a.ttf", "f/c.ttf" }));

    // Removing the tag makes it invisible, drops it from the quick filter and emits tag_removed
    // once.
    tags.remove_tag(2);
    EXPECT_FALSE(tags.is_visible(2));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_FALSE(tags.Quick_Tags_Filter()[2]) << "unchosen";
    EXPECT_EQ(shown(), (QStringList { "f/a.ttf", "f/c.ttf" })) << "filtered again by the star alone";
    EXPECT_TRUE(rec("f", "a.ttf")->Categories[2]) << "fonts keep it until the cleanup";
    // Setting a removed tag is refused.
    EXPECT_FALSE(tags.Stars_SetUnset(2, 1).stored_all());

    // The cleanup touches the displayed fonts only, and keeps other lines of their sections.
    const TagChangeResult r = tags.clear_false_tags();
    EXPECT_TRUE(r.stored_all());
    EXPECT_EQ(r.changed, 2);
    EXPECT_FALSE(rec("f", "a.ttf")->Categories[2]);
    EXPECT_TRUE(rec("f", "a.ttf")->Categories[1]);
    EXPECT_TRUE(rec("f", "b.ttf")->Categories[2]) << "hidden by the filter";
    EXPECT_TRUE(memory_equals_files(c));
    QFile f(dir + u'/' + kTagFileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The rewrite keeps the note line of a's section and removes only the false tag from the star
    // lines.
    EXPECT_EQ(f.readAll(), QByteArray("[a.ttf]\r\nnote=kept\r\nstar=1\r\n[b.ttf]\r\nstar=2\r\n[c.ttf]\r\nstar=1\r\n"));

    // Tag 2 became free when it was removed, so add_tag returns 2 and then each next number up to
    // 30.
    for (int lowest = 2; lowest <= 30; ++lowest)
        EXPECT_EQ(tags.add_tag(), lowest) << "the lowest tag not in use";
    EXPECT_EQ(tags.visible_count(), 30);
    // With all 30 tags in use, add_tag returns 0.
    EXPECT_EQ(tags.add_tag(), 0) << "all 30 in use";
}

TEST_F(TagsStateTest, CleanupKeepsFontsOfAFolderThatCannotBeRewritten)
{
    const QString good = folder(QStringLiteral("good"), { "a.ttf" }, "[a.ttf]\r\nstar=1,9\r\n");
    // Read like any tag file, but a second byte-order mark would not survive a rewrite, so the
    // writers leave it alone.
    const QString kept = folder(QStringLiteral("kept"), { "a.ttf" }, "\xEF\xBB\xBF\xEF\xBB\xBF\r\n[a.ttf]\r\nstar=1,9\r\n");
    load({ good, kept });
    // The double mark does not stop the file from being read: both tags load.
    ASSERT_EQ(rec("kept", "a.ttf")->Categories, tags_of({ 1, 9 }));

    // Only good/a.ttf can lose tag 9. The kept folder's writer reports Unreadable, so that font
    // keeps both tags.
    const TagChangeResult r = tags.clear_false_tags(); // tag 9 is not in use
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(r.unstored_files, QStringList { kept + QStringLiteral("/a.ttf") });
    ASSERT_EQ(r.unwritten_folders.size(), 1);
    EXPECT_EQ(r.unwritten_folders[0].folder, kept);
    EXPECT_EQ(r.unwritten_folders[0].outcome.result, TagFileWrite::Unreadable);
    EXPECT_EQ(rec("good", "a.ttf")->Categories, tags_of({ 1 }));
    EXPECT_EQ(rec("kept", "a.ttf")->Categories, tags_of({ 1, 9 }));
    EXPECT_TRUE(memory_equals_files(c));

    select_all();
    // Both fonts hold tag 1, so the toggle clears it. Only good/a.ttf is rewritten; kept/a.ttf
    // keeps the tag and is reported as unstored.
    const TagChangeResult star = tags.Stars_SetUnset(1, -1);
    EXPECT_EQ(star.unstored_files, QStringList { kept + QStringLiteral("/a.ttf") });
    EXPECT_FALSE(rec("good", "a.ttf")->Categories[1]);
    EXPECT_TRUE(rec("kept", "a.ttf")->Categories[1]);
    EXPECT_TRUE(memory_equals_files(c));
}

TEST_F(TagsStateTest, EmptyingTheCatalogueForgetsTheChosenTags)
{
    const QString dir = folder(QStringLiteral("f"), { "a.ttf" }, "[a.ttf]\r\nstar=4\r\n");
    load({ dir });
    tags.toggle_quick_tag(4);
    SignalCount filter(&tags, &TagsState::filter_changed);
    // Emptying the catalogue clears the chosen quick tags and emits filter_changed exactly once.
    c.Clear_List(true);
    EXPECT_EQ(tags.Quick_Tags_Filter(), TTagsSwithes {});
    EXPECT_EQ(filter.count(), 1);
}
