// Random sequences of catalogue operations against a plain model of what the two arrays must
// hold: the invariants hold after every step, and released records never come back.

#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>

namespace {

// Holds what the catalogue should contain after each random step, with each record stood in for by
// its integer id. The two vectors are compared in order against Matrix_Orig and Matrix, while
// starred and filter are read only when a sort rebuilds the shown order.
struct Model {
    std::vector<int> all;   // ids in load order
    std::vector<int> shown; // ids in display order
    std::set<int> starred;
    std::optional<std::pair<int, int>> filter; // the filter showing: id % first == second
};

// Each record the random test appends has FName set to the decimal text of its id, so toInt
// recovers the id. A record appended without a name gives 0.
int id_of(const TFontRec& fr)
{
    return fr.FName.toInt();
}

// Invariants 1-4; `compact` when no release is pending.
void check(const Catalogue& c, const Model& m, bool compact, const char* step)
{
    SCOPED_TRACE(step);
    // Walks Matrix_Orig first, then Matrix. Each record must hold its own slot index
    // (idx_MatrixOrig or idx_Showing) and appear only once, and each displayed record must also be
    // in Matrix_Orig.
    std::vector<int> all, shown;
    std::set<const TFontRec*> in_orig;
    for (size_t i = 0; i < c.Matrix_Orig.size(); ++i) {
        const TFontRec* fr = c.Matrix_Orig[i].get();
        // Empty slots are allowed only when compact is false, which is after Delete_Mem_FontRec
        // and before the next Optimize_List.
        if (!fr) {
            ASSERT_FALSE(compact) << "empty slot in Matrix_Orig at " << i;
            continue;
        }
        ASSERT_EQ(fr->idx_MatrixOrig, int32_t(i));
        ASSERT_TRUE(in_orig.insert(fr).second) << "record twice in Matrix_Orig";
        all.push_back(id_of(*fr));
    }
    int selected = 0;
    std::set<const TFontRec*> in_shown;
    for (size_t i = 0; i < c.Matrix.size(); ++i) {
        const TFontRec* fr = c.Matrix[i];
        if (!fr) {
            ASSERT_FALSE(compact) << "empty slot in Matrix at " << i;
            continue;
        }
        ASSERT_TRUE(in_orig.count(fr)) << "displayed record not in Matrix_Orig";
        ASSERT_TRUE(in_shown.insert(fr).second) << "record twice in Matrix";
        ASSERT_EQ(fr->idx_Showing, int32_t(i));
        selected += fr->Sel;
        shown.push_back(id_of(*fr));
    }
    // A record that is in Matrix_Orig but not displayed must have idx_Showing set to -1 and must
    // not be selected.
    for (const TFontRec* fr : in_orig) {
        if (!in_shown.count(fr)) {
            ASSERT_EQ(fr->idx_Showing, -1);
            ASSERT_FALSE(fr->Sel) << "a hidden record is selected";
        }
    }
    // F_Sel_Cnt is compared with the counted Sel flags only when no release is pending.
    if (compact) {
        ASSERT_EQ(c.F_Sel_Cnt(), selected);
    }
    // Both id sequences must equal the model element by element, so load order and display order
    // are checked as well as membership.
    ASSERT_EQ(all, m.all);
    ASSERT_EQ(shown, m.shown);
}

void erase_id(std::vector<int>& v, int id)
{
    v.erase(std::remove(v.begin(), v.end(), id), v.end());
}

} // namespace

TEST(CatalogueModel, RandomOperationsKeepTheInvariants)
{
    // Each of 40 fixed seeds runs 300 steps. A failure is reported with its seed and step name
    // through SCOPED_TRACE, so it can be reproduced.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        // Returns true when rng() % 100 is below percent. For example, chance(40) holds for 40 of
        // the 100 possible remainders.
        auto chance = [&](int percent) { return int(rng() % 100) < percent; };
        Catalogue c;
        Model m;
        std::set<int> released;
        // Ids come from next_id, which only grows, so they are never reused. If the catalogue
        // releases the same record twice, the insert fails the assertion.
        QObject::connect(&c, &Catalogue::releasing_record,
            [&](PFontRec fr) { ASSERT_TRUE(released.insert(id_of(*fr)).second) << "released twice"; });
        int next_id = 0;
        bool pending_release = false;

        for (int step = 0; step < 300; ++step) {
            // 0-44 appends, 45-64 toggles one selection, 65-74 deletes the selection, 75-89
            // releases one record, 90-93 compacts, 94-95 filters, 96-97 sorts and 98-99 clears. A
            // toggle on an empty Matrix falls through to deletion, and a release on an empty
            // Matrix_Orig falls through to compaction.
            const int op = int(rng() % 100);
            if (op < 45) {
                if (chance(10))
                    c.set_star_filter(!c.star_filter());
                auto fr = std::make_unique<TFontRec>();
                fr->FName = QString::number(next_id);
                fr->Categories[1] = chance(40);
                if (fr->Categories[1])
                    m.starred.insert(next_id);
                // Decided before the append: while the star filter is on, only a record with
                // Categories[1] set enters Matrix.
                const bool visible = !c.star_filter() || fr->Categories[1];
                c.append_record(std::move(fr), Catalogue::Tags::Given);
                if (pending_release) // appending lands after the empty slots; compaction keeps order
                    c.Optimize_List(false), pending_release = false;
                m.all.push_back(next_id);
                if (visible)
                    m.shown.push_back(next_id);
                ++next_id;
                check(c, m, true, "append");
            } else if (op < 65 && !c.Matrix.empty()) {
                // The picked slot can be empty while a release is pending, so the toggle is
                // skipped and the check runs non-compact.
                PFontRec fr = c.Matrix[rng() % c.Matrix.size()];
                if (fr)
                    c.set_Sel(fr, !fr->Sel);
                check(c, m, !pending_release, "select");
            } else if (op < 75) {
                // Compacting first leaves no empty slots in Matrix, which the loop below
                // dereferences. The model drops the selected ids before Del_Selected_Recs removes
                // those records.
                c.Optimize_List(false);
                pending_release = false;
                for (PFontRec fr : c.Matrix)
                    if (fr->Sel) {
                        erase_id(m.all, id_of(*fr));
                        erase_id(m.shown, id_of(*fr));
                    }
                c.Del_Selected_Recs(false);
                check(c, m, true, "delete selected");
            } else if (op < 90 && !c.Matrix_Orig.empty()) {
                // Any slot of Matrix_Orig may be picked, including one already emptied. The model
                // drops the id at once while the catalogue keeps an empty slot, so the check
                // allows gaps.
                PFontRec fr = c.Matrix_Orig[rng() % c.Matrix_Orig.size()].get();
                if (fr) {
                    erase_id(m.all, id_of(*fr));
                    erase_id(m.shown, id_of(*fr));
                    c.Delete_Mem_FontRec(fr);
                    pending_release = true;
                }
                check(c, m, false, "release");
            } else if (op < 94) {
                c.Optimize_List(false);
                pending_release = false;
                check(c, m, true, "compact");
            } else if (op < 96) {
                // A filter or a selection by a rule on the ids, sometimes broken midway.
                const int mod = 2 + int(rng() % 3), rest = int(rng() % 2);
                const bool select = chance(40);
                // The break value ranges from 0 to all.size(). With 5 records, a value of 5 is
                // never reached by the counter, and the assertion below expects that run to finish
                // unbroken.
                const int break_after = chance(25) ? int(rng() % (m.all.size() + 1)) : -1;
                // The catalogue keeps the test for later sorts: nothing of this step by reference.
                auto tested = std::make_shared<int>(0);
                const Catalogue::FilterRun run = c.run_filter(
                    [&c, tested, break_after, mod, rest](const TFontRec& fr) {
                        if ((*tested)++ == break_after)
                            c.break_filter();
                        return id_of(fr) % mod == rest;
                    },
                    select ? Catalogue::FilterMode::Select : Catalogue::FilterMode::Show);
                ASSERT_EQ(run.broken, break_after >= 0 && break_after < int(m.all.size()));
                // After a finished run, shown becomes every id for Select or only the matches for
                // Show. The rule is kept only for Show, so that later sorts apply it again.
                if (!run.broken) {
                    c.set_star_filter(false);
                    std::vector<int> matching;
                    for (int id : m.all)
                        if (id % mod == rest)
                            matching.push_back(id);
                    m.shown = select ? m.all : matching;
                    m.filter = select ? std::nullopt : std::optional<std::pair<int, int>>({ mod, rest });
                    ASSERT_EQ(run.matched, int(matching.size()));
                    if (select) {
                        int selected = 0;
                        for (PFontRec fr : c.Matrix) {
                            ASSERT_EQ(fr->Sel, id_of(*fr) % mod == rest);
                            selected += fr->Sel;
                        }
                        ASSERT_EQ(c.F_Sel_Cnt(), selected);
                        // first_match is the load-order position of the first matching id, or -1
                        // if none matches. For example, with ids {3,4,5}, mod 2 and rest 0, the
                        // match is 4 at position 1.
                        ASSERT_EQ(run.first_match, matching.empty() ? -1 : int(std::find(m.all.begin(), m.all.end(), matching[0]) - m.all.begin()));
                    }
                }
                // After a broken run the model is left as it was, so the check asserts the
                // catalogue kept its previous arrays.
                check(c, m, !pending_release, run.broken ? "broken filter" : select ? "select" : "filter");
            } else if (op < 98) {
                c.Sort_List(1); // by file name: the ids as text
                pending_release = false;
                // Ids compare as text, so 10 sorts before 9 because "10" is less than "9".
                // stable_sort keeps equal keys in their load order.
                std::stable_sort(m.all.begin(), m.all.end(), [](int a, int b) { return QString::number(a) < QString::number(b); });
                // The filter showing runs again over the new order.
                m.shown.clear();
                for (int id : m.all)
                    if ((!c.star_filter() || m.starred.count(id)) && (!m.filter || id % m.filter->first == m.filter->second))
                        m.shown.push_back(id);
                check(c, m, true, "sort");
            } else {
                // With either flag the model becomes empty, including starred and filter, and the
                // selection count must drop to 0.
                c.Clear_List(chance(50));
                pending_release = false;
                m = {};
                check(c, m, true, "clear");
                EXPECT_EQ(c.F_Sel_Cnt(), 0);
            }
        }
    }
}

// With the star filter on, only ids 0, 3, 6 and 9 are displayed. Deleting all four must leave the
// six unstarred records reindexed 0 to 5 in Matrix_Orig, none displayed.
TEST(CatalogueModel, DeletingEveryDisplayedRecordKeepsTheHiddenOnes)
{
    Catalogue c;
    c.set_star_filter(true);
    for (int i = 0; i < 10; ++i) {
        auto fr = std::make_unique<TFontRec>();
        fr->FName = QString::number(i);
        fr->Categories[1] = i % 3 == 0; // 0, 3, 6, 9 starred
        c.append_record(std::move(fr), Catalogue::Tags::Given);
    }
    ASSERT_EQ(c.Matrix.size(), 4u);
    for (PFontRec fr : c.Matrix)
        c.set_Sel(fr, true);
    EXPECT_EQ(c.F_Sel_Cnt(), 4);
    c.Del_Selected_Recs(true);
    EXPECT_TRUE(c.Matrix.empty());
    EXPECT_EQ(c.F_Sel_Cnt(), 0);
    ASSERT_EQ(c.Matrix_Orig.size(), 6u);
    for (size_t i = 0; i < c.Matrix_Orig.size(); ++i) {
        EXPECT_EQ(c.Matrix_Orig[i]->idx_MatrixOrig, int32_t(i));
        EXPECT_EQ(c.Matrix_Orig[i]->idx_Showing, -1);
        EXPECT_FALSE(c.Matrix_Orig[i]->Categories[1]);
    }
}

namespace {

// Workers that only say what the catalogue asked of them.
struct RecordingWorkers : CatalogueWorkers {
    // Both stop calls clear running, but start does not set it. Once stopped, the worker stays
    // reported as idle for the rest of the case.
    explicit RecordingWorkers(std::vector<std::string>& calls) : calls(calls) { }
    void stop_all() override
    {
        calls.push_back("stop");
        running = false;
    }
    void stop_full_list_worker() override
    {
        calls.push_back("stop full list");
        running = false;
    }
    void start_full_list_worker() override { calls.push_back("start"); }
    bool full_list_worker_running() const override { return running; }
    std::vector<std::string>& calls;
    bool running = false;
};

} // namespace

TEST(CatalogueModel, ClearingStopsTheWorkersAndKeepsSourcesOnRequest)
{
    std::vector<std::string> calls;
    RecordingWorkers workers(calls);
    Catalogue c;
    c.attach_workers(&workers);
    QObject::connect(&c, &Catalogue::releasing_record, [&](PFontRec) { calls.push_back("release"); });
    QObject::connect(&c, &Catalogue::progress_ended, [&] { calls.push_back("hide progress"); });
    c.append_record(std::make_unique<TFontRec>(), Catalogue::Tags::Given);
    c.set_sources(Catalogue::Source::Folders, { QStringLiteral("/a") });
    c.set_sources(Catalogue::Source::Lists, { QStringLiteral("/b.lnl") });

    // The expected order is stop, then release, then hide progress. Afterwards one folder source
    // is still reported and Do_Break_LNL_Load returns true; after Clear_List(true) both source
    // lists and Matrix_Orig are empty.
    c.Clear_List(false);
    EXPECT_EQ(calls, (std::vector<std::string> { "stop", "release", "hide progress" }));
    EXPECT_EQ(c.F_Multiple_Loaded_Folders().size(), 1);
    EXPECT_TRUE(c.Do_Break_LNL_Load());
    c.Clear_List(true);
    EXPECT_TRUE(c.F_Multiple_Loaded_Folders().isEmpty());
    EXPECT_TRUE(c.F_Multiple_Loaded_LNL().isEmpty());
    EXPECT_TRUE(c.Matrix_Orig.empty());
}

// The full-list worker walks Matrix without a lock: every change of the arrays stops it first,
// a change that frees or reorders records stops the per-font workers too, and deleting the
// selection starts the full-list worker again.
TEST(CatalogueModel, EditsStopTheWorkersFirst)
{
    // running is the full-list worker's state just before the edit, and calls is the exact
    // sequence of worker calls and releases that the edit must produce.
    struct Case {
        const char* what;
        bool running;
        std::function<void(Catalogue&)> edit;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        { "append while walking", true, [](Catalogue& c) { c.append_record(std::make_unique<TFontRec>(), Catalogue::Tags::Given); },
          { "stop full list" } },
        { "append while idle", false, [](Catalogue& c) { c.append_record(std::make_unique<TFontRec>(), Catalogue::Tags::Given); },
          {} },
        { "compact", true, [](Catalogue& c) { c.Optimize_List(false); }, { "stop" } },
        { "delete the selection", true,
          [](Catalogue& c) {
              c.set_Sel(c.Matrix[0], true);
              c.Del_Selected_Recs(false);
          },
          { "stop", "release", "start" } },
        { "a filter shows other records", true, [](Catalogue& c) { c.show_records({}); }, { "stop", "start" } },
        { "a filter hides records", true, [](Catalogue& c) { c.hide_shown_records([](const TFontRec&) { return true; }); },
          { "stop", "start" } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<std::string> calls;
        RecordingWorkers workers(calls);
        Catalogue c;
        // The record is appended before the workers are attached, so its own append records
        // nothing and each case starts with empty calls.
        c.append_record(std::make_unique<TFontRec>(), Catalogue::Tags::Given);
        c.attach_workers(&workers);
        QObject::connect(&c, &Catalogue::releasing_record, [&](PFontRec) { calls.push_back("release"); });
        // An append stops only the full-list worker, and only when it is running. For example, the
        // idle append case expects no calls at all.
        workers.running = k.running;
        k.edit(c);
        EXPECT_EQ(calls, k.calls);
    }
}
