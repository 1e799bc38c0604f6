// The list filter: which fonts a set of criteria lets through, and what filtering and selecting
// do to the displayed list.

#include "tags/list_filter.h"

#include "catalogue/loading_workers.h"
#include "core_app.h"
#include "tags/tags_state.h"
#include "test_paths.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <initializer_list>
#include <thread>

namespace {

// One row of the fixture catalogue; `styles` goes into `Font_Props.Styles`, and the comments
// beside `kFonts` read 0x20 as bold and 0x01 as italic.
struct Font {
    const char* dir;
    const char* file;
    const char* name; // "" for a font not read yet
    uint32_t styles;
    std::initializer_list<int> tags;
};

// The catalogue of the cases: the ids are the positions.
const Font kFonts[] = {
    { "/fonts/serif", "a.ttf", "Noto Serif", 0x40, {} },              // 0
    { "/fonts/mono", "b.ttf", "DejaVu Sans Mono", 0x21, { 2, 5 } },   // 1: bold italic
    { "/fonts/serif", "c.ttf", "Шрифт Кириллица", 0x20, { 2 } },      // 2: bold
    { "/fonts/other", "serif.ttf", "", 0, { 5 } },                    // 3: not read yet
    { "/fonts/other", "d.otf", "Mono Serif", 0x01, { 2, 3, 5 } },     // 4: italic
};

// Builds an unread-looking record from a row: only folder, file, face name, styles and the tags
// listed are set, so a row with an empty `name` has no face name for a text search to find.
std::unique_ptr<TFontRec> make(const Font& f)
{
    auto fr = std::make_unique<TFontRec>();
    fr->Dir = QString::fromUtf8(f.dir);
    fr->FName = QString::fromUtf8(f.file);
    fr->FontName = QString::fromUtf8(f.name);
    fr->Font_Props.Styles = f.styles;
    for (int k : f.tags)
        fr->Categories[k] = true;
    return fr;
}

// Members are built in declaration order, so `catalogue` exists before `tags` and `filter` take
// it; the constructor then appends every row with `Catalogue::Tags::Given`, which keeps each
// record's position in `Matrix_Orig` equal to its index in `kFonts`.
class ListFilterTest : public ::testing::Test {
protected:
    ListFilterTest()
    {
        for (const Font& f : kFonts)
            catalogue.append_record(make(f), Catalogue::Tags::Given);
    }
    // The displayed ids.
    std::vector<int> shown() const
    {
        std::vector<int> ids;
        for (PFontRec fr : catalogue.Matrix)
            ids.push_back(index_of(fr));
        return ids;
    }
    // Goes by file name, unique across `kFonts`; -1 means a record not from the table.
    int index_of(const TFontRec* fr) const
    {
        for (size_t i = 0; i < std::size(kFonts); ++i)
            if (fr->FName == QString::fromUtf8(kFonts[i].file))
                return int(i);
        return -1;
    }

    Catalogue catalogue;
    TagsState tags { catalogue };
    ListFilter filter { catalogue, tags };
};

// Places left empty make the text count for nothing, as the "text without a place is ignored" case
// shows.
ListFilterCriteria with_text(QStringList lines, std::initializer_list<FilterPlace> places)
{
    ListFilterCriteria c;
    c.F_Lister_Filter_Text = std::move(lines);
    for (FilterPlace p : places)
        c.F_Lister_Filter_Text_Places[p] = true;
    return c;
}

// Index 0 stands for "without any tag": only font 0 carries no tag, and it alone passes
// `with_tags({ 0 })`.
ListFilterCriteria with_tags(std::initializer_list<int> ks)
{
    ListFilterCriteria c;
    for (int k : ks)
        c.F_Lister_Filter_Tags[size_t(k)] = true;
    return c;
}

// Items index the style list; every chosen item must hold, so items 1 and 2 (bold, italic) let
// through font 1 (0x21) alone.
ListFilterCriteria with_styles(std::initializer_list<int> items)
{
    ListFilterCriteria c;
    for (int i : items)
        c.F_Lister_Filter_Font_Styles[size_t(i)] = true;
    return c;
}

} // namespace

TEST_F(ListFilterTest, CriteriaLetThroughTheRightFonts)
{
    struct Case {
        const char* what;
        ListFilterCriteria criteria;
        std::vector<int> want;
    };
    ListFilterCriteria text_and_tag = with_text({ "serif" }, { PlaceFontName });
    text_and_tag.F_Lister_Filter_Tags[2] = true;
    // Worked case: with name and folder both chosen, a line must sit in each; "serif" fits font 0
    // (Noto Serif in /fonts/serif) and "mono" font 1, while font 4, "Mono Serif" in /fonts/other,
    // fails both.
    const Case cases[] = {
        { "no criteria", {}, { 0, 1, 2, 3, 4 } },
        { "either of two lines in the name", with_text({ "serif", "mono" }, { PlaceFontName }), { 0, 1, 4 } },
        { "a line must be in the name and the path", with_text({ "serif", "mono" }, { PlaceFontName, PlaceFolder }), { 0, 1 } },
        { "file name, any case", with_text({ "SERIF" }, { PlaceFileName }), { 3 } },
        { "Cyrillic in another case", with_text({ "кириллица" }, { PlaceFontName }), { 2 } },
        { "text without a place is ignored", with_text({ "nothing like it" }, {}), { 0, 1, 2, 3, 4 } },
        { "an empty line matches nothing", with_text({ "" }, { PlaceFontName }), {} },
        { "a font not read yet fails a name search", with_text({ "serif" }, { PlaceFontName, PlaceFileName }), {} },
        { "fonts without any tag", with_tags({ 0 }), { 0 } },
        { "every tag chosen must be carried", with_tags({ 2, 5 }), { 1, 4 } },
        { "bold and italic", with_styles({ 1, 2 }), { 1 } },
        { "regular", with_styles({ 0 }), { 0 } },
        { "italic; a font not read yet fails", with_styles({ 2 }), { 1, 4 } },
        { "text and tag together", text_and_tag, { 4 } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The test is run over `Matrix_Orig`, the whole catalogue in load order, so what `Matrix`
        // displays has no effect on the result.
        const FilterTest passes(k.criteria);
        std::vector<int> got;
        for (size_t i = 0; i < catalogue.Matrix_Orig.size(); ++i)
            if (passes(*catalogue.Matrix_Orig[i]))
                got.push_back(int(i));
        EXPECT_EQ(got, k.want);
    }
}

TEST_F(ListFilterTest, FilteringAndSelectingRebuildFromTheWholeCatalogue)
{
    // Fonts 0 and 4 are selected, then the star filter hides everything because no font carries
    // the star.
    catalogue.set_Sel(catalogue.Matrix[0], true);
    catalogue.set_Sel(catalogue.Matrix[4], true);
    tags.set_star_filter(true); // nothing starred: nothing shown
    ASSERT_TRUE(catalogue.Matrix.empty());

    filter.criteria = with_text({ "mono" }, { PlaceFontName });
    // Showing with new criteria turns the star filter off and drops the selection it had hidden,
    // so only the matches 1 and 4 are shown and nothing is selected.
    Catalogue::FilterRun run = filter.Filter_Lister(true);
    EXPECT_FALSE(tags.star_filter()) << "the star filter's check would lie";
    EXPECT_EQ(shown(), (std::vector<int> { 1, 4 }));
    EXPECT_EQ(run.matched, 2);
    EXPECT_EQ(catalogue.F_Sel_Cnt(), 0); // the star filter hid the selection, which went with it

    // Select mode: everything in load order, the matches selected, the others not.
    catalogue.set_Sel(catalogue.Matrix[0], true);
    filter.criteria = with_styles({ 1 });
    // Select mode keeps all five shown and selects exactly the bold fonts 1 (0x21) and 2 (0x20);
    // font 0, selected just before, loses its selection, and `first_match` is 1.
    run = filter.Filter_Lister(false);
    EXPECT_EQ(shown(), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(run.first_match, 1);
    EXPECT_EQ(catalogue.F_Sel_Cnt(), 2);
    for (PFontRec fr : catalogue.Matrix)
        EXPECT_EQ(fr->Sel, index_of(fr) == 1 || index_of(fr) == 2) << index_of(fr);

    filter.criteria = with_text({ "nowhere" }, { PlaceFontName });
    // With no match, `first_match` is -1, the selection is emptied and all five stay shown.
    run = filter.Filter_Lister(false);
    EXPECT_EQ(run.first_match, -1);
    EXPECT_EQ(catalogue.F_Sel_Cnt(), 0);
    EXPECT_EQ(shown().size(), 5u);
}

TEST_F(ListFilterTest, ClearingAllFiltersKeepsAllButTheText)
{
    filter.criteria = with_text({ "serif" }, { PlaceFileName });
    filter.criteria.F_Lister_Filter_Tags[5] = true;
    // "serif" in the file name plus tag 5 leaves only font 3, serif.ttf.
    filter.Filter_Lister(true);
    EXPECT_EQ(shown(), (std::vector<int> { 3 }));
    // Toggling quick tag 2 rebuilds the list to the fonts carrying tag 2: 1, 2 and 4.
    tags.toggle_quick_tag(2);
    EXPECT_EQ(shown(), (std::vector<int> { 1, 2, 4 }));

    // Clearing drops the text lines and quick tags but keeps the chosen places and tag criteria,
    // as the checks below expect.
    filter.Clear_All_Filters();
    EXPECT_EQ(shown(), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_TRUE(filter.criteria.F_Lister_Filter_Text.isEmpty());
    EXPECT_EQ(tags.Quick_Tags_Filter(), TTagsSwithes {});
    EXPECT_TRUE(filter.criteria.F_Lister_Filter_Text_Places[PlaceFileName]);
    EXPECT_TRUE(filter.criteria.F_Lister_Filter_Tags[5]);

    // A tag going out of use leaves the tag criteria.
    const int k = tags.add_tag();
    // `add_tag` is expected to give a positive id; removing that tag must clear its criterion too.
    ASSERT_GT(k, 0);
    filter.criteria.F_Lister_Filter_Tags[size_t(k)] = true;
    tags.remove_tag(k);
    EXPECT_FALSE(filter.criteria.F_Lister_Filter_Tags[size_t(k)]);
}

TEST_F(ListFilterTest, ABrokenRunChangesNothing)
{
    filter.criteria = with_text({ "serif" }, { PlaceFontName });
    filter.Filter_Lister(true);
    catalogue.set_Sel(catalogue.Matrix[0], true);
    const std::vector<int> before = shown();
    int tested = 0;
    // The predicate accepts every record, so only the break requested on the second call keeps the
    // run from showing all five; a broken run must leave the list and the one selection as they
    // were.
    const Catalogue::FilterRun run = catalogue.run_filter(
        [&](const TFontRec&) {
            if (++tested == 2)
                catalogue.break_filter();
            return true;
        },
        Catalogue::FilterMode::Show);
    EXPECT_TRUE(run.broken);
    EXPECT_EQ(tested, 2);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(catalogue.F_Sel_Cnt(), 1);
    // The next run starts with the flag cleared.
    EXPECT_FALSE(filter.Filter_Lister(true).broken);
}

// A filter that looks at what reading gives, run before the fonts are read, says how much it
// covered; the workers then read every font, the hidden ones too, and the filter runs again by
// itself. A filter by file name or by tags needs nothing read and covers everything at once.
TEST(ListFilterWhileReading, CoversWhatIsReadAndRunsAgainWhenReadingEnds)
{
    ensure_app();
    Catalogue catalogue;
    LoadingWorkers workers { catalogue };
    TagsState tags { catalogue };
    ListFilter filter { catalogue, tags };
    const QStringList files { "plain.ttf", "styles.ttf", "shapes.ttf", "cff.otf" };
    for (const QString& name : files) {
        // `FontName` stays empty and only `FFName_Corrected` points at the fixture file, so every
        // face name and style still has to come from reading; tag 2 is given to shapes.ttf alone.
        auto fr = std::make_unique<TFontRec>();
        const QFileInfo fi(fixture(name.toLatin1().constData()));
        fr->Dir = fi.absolutePath();
        fr->FName = fi.fileName();
        fr->FFName_Corrected = fi.absoluteFilePath();
        fr->Categories[2] = name == u"shapes.ttf";
        catalogue.append_record(std::move(fr), Catalogue::Tags::Given);
    }
    const auto shown = [&] {
        QStringList names;
        for (PFontRec fr : catalogue.Matrix)
            names << fr->FName;
        return names;
    };
    int notes = 0;
    // Counts each announced change of filter coverage; filters that need nothing read must
    // announce none.
    QObject::connect(&catalogue, &Catalogue::filter_coverage_changed, [&] { ++notes; });

    // Needing nothing read: all is covered, nothing said.
    for (const ListFilterCriteria& c : { with_text({ "shapes" }, { PlaceFileName }), with_tags({ 2 }) }) {
        filter.criteria = c;
        filter.Filter_Lister(true);
        workers.stop_all();
        EXPECT_EQ(shown(), QStringList { "shapes.ttf" });
        EXPECT_TRUE(catalogue.filter_coverage().complete());
    }
    EXPECT_EQ(notes, 0);

    // Bold, and "ln" in the font name: only shapes.ttf, shown so far, may have been read.
    filter.criteria = with_styles({ 1 });
    filter.criteria.F_Lister_Filter_Text = QStringList { "ln" };
    filter.criteria.F_Lister_Filter_Text_Places[PlaceFontName] = true;
    // Styles and face names need reading, so this run judges fewer than four fonts and announces
    // its coverage.
    const Catalogue::FilterRun run = filter.Filter_Lister(true);
    EXPECT_EQ(run.matched, 0);
    const Catalogue::FilterCoverage first = catalogue.filter_coverage();
    EXPECT_EQ(first.total, 4);
    EXPECT_LT(first.judged, 4);
    EXPECT_GE(notes, 1);

    // The reading ends: the run is made again over every font, and the note goes.
    for (int i = 0; i < 5000 && !(catalogue.filter_coverage().complete() && !workers.full_list_worker_running()); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(catalogue.filter_coverage().complete());
    EXPECT_EQ(shown(), QStringList { "styles.ttf" });
    // Reading covers hidden fonts too, so every record must end up loaded.
    for (const auto& fr : catalogue.Matrix_Orig)
        EXPECT_TRUE(fr->FontLoaded) << fr->FName.toStdString();
}
