// Random sequences of tag commands over fonts in several folders, some of whose tag files
// cannot be written: after every step each record holds exactly what its folder's tag file
// says, fonts that could not be stored are reported and kept as they were, and the others have
// what the command decided.

#include "tagged_fonts.h"

#include <QFileDevice>

#include <random>
#include <set>

#include <unistd.h>

namespace {

// x.ttf and X.TTF of one folder: what is stored for one is read for both.
bool shares_a_section(const TFontRec& fr)
{
    return fr.FName.compare(QLatin1String("x.ttf"), Qt::CaseInsensitive) == 0;
}

class TagsRandomTest : public TaggedFonts {
protected:
    // Folders whose tag file cannot be written: a folder where the file should be (reads as no
    // tags), a file with two byte-order marks (read, but never rewritten), and, unless we are
    // root (for whom permissions do not stop writes), a folder without write permission.
    QStringList make_folders(std::mt19937& rng, const QString& prefix)
    {
        QStringList paths;
        auto random_tags = [&](const char* font) {
            QByteArray line = QByteArray("[") + font + "]\r\nstar=";
            for (int k = 1; k <= 30; ++k)
                if (rng() % 6 == 0)
                    line += QByteArray::number(k) + ',';
            return line + "\r\n";
        };
        for (int i = 0; i < 4; ++i) {
            const QString name = prefix + QStringLiteral("ok%1").arg(i);
            paths << folder(name, { "a.ttf", "b.ttf", "c.otf", "d.ttf" }, random_tags("a.ttf") + "note=x\r\n" + random_tags("c.otf"));
        }
        // Two names for one section: what is stored for one is read for both.
        paths << folder(prefix + QStringLiteral("case"), { "x.ttf", "X.TTF", "y.ttf" }, random_tags("x.ttf"));
        const QString blocked = folder(prefix + QStringLiteral("blocked"), { "a.ttf", "b.ttf" });
        block_tag_file(blocked);
        paths << blocked;
        paths << folder(prefix + QStringLiteral("marks"), { "a.ttf", "b.ttf" }, "\xEF\xBB\xBF\xEF\xBB\xBF\r\n" + random_tags("a.ttf"));
        unwritable << blocked << paths.back();
        if (geteuid() != 0) {
            const QString ro = folder(prefix + QStringLiteral("readonly"), { "a.ttf", "b.ttf" }, random_tags("b.ttf"));
            QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            read_only << ro;
            paths << ro;
            unwritable << ro;
        }
        return paths;
    }

    void TearDown() override
    {
        for (const QString& dir : read_only)
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    struct Counts {
        int stored = 0, refused = 0, reported = 0;
    };

    // One random sequence over a fresh set of folders.
    void run_sequence(unsigned seed, Counts& n)
    {
        std::mt19937 rng(seed);
        QStringList paths = make_folders(rng, QStringLiteral("s%1_").arg(seed));
        // One font listed a second time, further down.
        paths << paths[1] + QStringLiteral("/b.ttf");
        load(paths);
        ASSERT_TRUE(memory_equals_files(c));

        for (int step = 0; step < 300; ++step) {
            SCOPED_TRACE(step);
            const int op = int(rng() % 100);
            if (op < 25) {
                for (PFontRec fr : c.Matrix)
                    c.set_Sel(fr, rng() % 2 == 0);
            } else if (op < 65) {
                // Mostly tags in use: the others are refused unless cleared.
                std::vector<int> in_use;
                for (int k = 1; k <= 30; ++k)
                    if (tags.is_visible(k))
                        in_use.push_back(k);
                const int tag = !in_use.empty() && rng() % 4 != 0 ? in_use[rng() % in_use.size()] : 1 + int(rng() % 30);
                const int val = int(rng() % 3) - 1;
                std::vector<std::pair<PFontRec, bool>> before;
                for (const auto& fr : c.Matrix_Orig)
                    before.emplace_back(fr.get(), fr->Categories[tag]);
                int with = 0, selected = 0;
                for (PFontRec fr : c.Matrix)
                    if (fr->Sel) {
                        ++selected;
                        with += fr->Categories[tag];
                    }
                const TagChangeResult r = tags.Stars_SetUnset(tag, val);
                if (r.status != TagChangeResult::Done) {
                    EXPECT_EQ(r.status, TagChangeResult::TagNotVisible);
                    EXPECT_FALSE(tags.is_visible(tag));
                    EXPECT_NE(val, 0);
                    ++n.refused;
                    for (const auto& [fr, was] : before)
                        EXPECT_EQ(fr->Categories[tag], was);
                } else {
                    const bool mixed = with > 0 && with < selected;
                    const std::set<QString> unstored(r.unstored_files.begin(), r.unstored_files.end());
                    n.reported += !unstored.empty();
                    for (const auto& [fr, was] : before) {
                        const QString path = record_file_path(*fr);
                        const bool in_unwritable = unwritable.contains(fr->Dir);
                        if (!fr->Sel || fr->idx_Showing < 0) {
                            if (!shares_a_section(*fr) && path != paths[1] + QStringLiteral("/b.ttf")) {
                                EXPECT_EQ(fr->Categories[tag], was) << "not selected: " << path.toStdString();
                            }
                            continue;
                        }
                        EXPECT_EQ(unstored.count(path) == 1, in_unwritable) << path.toStdString();
                        const bool wanted = val == 1 || (val == -1 && (mixed || !was));
                        EXPECT_EQ(fr->Categories[tag], in_unwritable ? was : wanted) << path.toStdString();
                        n.stored += !in_unwritable;
                    }
                    for (const TagFolderProblem& problem : r.unwritten_folders)
                        EXPECT_TRUE(unwritable.contains(problem.folder)) << problem.folder.toStdString();
                }
            } else if (op < 72) {
                tags.add_tag();
            } else if (op < 78) {
                tags.remove_tag(1 + int(rng() % 30));
            } else if (op < 81) {
                tags.rename_tag(1 + int(rng() % 30), QStringLiteral("t%1").arg(step));
            } else if (op < 86) {
                const TagChangeResult r = tags.clear_false_tags();
                for (const QString& path : r.unstored_files)
                    EXPECT_TRUE(unwritable.contains(QFileInfo(path).path())) << path.toStdString();
                for (PFontRec fr : c.Matrix)
                    if (!unwritable.contains(fr->Dir))
                        for (int k = 1; k <= 30; ++k)
                            if (!tags.is_visible(k)) {
                                EXPECT_FALSE(fr->Categories[k]) << record_file_path(*fr).toStdString() << " tag " << k;
                            }
            } else if (op < 92) {
                tags.toggle_quick_tag(1 + int(rng() % 30));
            } else if (op < 95) {
                tags.clear_quick_filter();
            } else {
                tags.A_StarFilter();
            }
            ASSERT_TRUE(memory_equals_files(c));
            // The catalogue's own invariants hold after every filter.
            int sel = 0;
            for (size_t i = 0; i < c.Matrix.size(); ++i) {
                ASSERT_EQ(c.Matrix[i]->idx_Showing, int32_t(i));
                sel += c.Matrix[i]->Sel;
            }
            ASSERT_EQ(c.F_Sel_Cnt(), sel);
        }
    }

    QStringList unwritable;
    QStringList read_only;
};

} // namespace

TEST_F(TagsRandomTest, MemoryAndFilesStayTheSame)
{
    Counts n;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        run_sequence(seed, n);
        if (HasFatalFailure())
            return;
    }
    // The sequences did what they are for.
    EXPECT_GT(n.stored, 800);
    EXPECT_GT(n.refused, 10);
    EXPECT_GT(n.reported, 80);
}
