#include "persist/tag_batch.h"
#include "persist/tag_file.h"
#include "persist/tag_file_update.h"
#include "tag_folders.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using TagFileUpdateTest = TagFolders;

QString font_name(int writer, int k)
{
    return QStringLiteral("w%1-%2.ttf").arg(writer).arg(k);
}

TTagsSwithes tag(int t)
{
    TTagsSwithes tags;
    tags[t] = true;
    return tags;
}

// Runs `writers` processes at once, each calling `write(writer, k)` for k = 0 .. per_writer - 1;
// true when every process saw every write succeed.
bool run_writers(int writers, int per_writer, const std::function<bool(int writer, int k)>& write)
{
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        const pid_t pid = ::fork();
        if (pid < 0)
            return false;
        if (pid == 0) {
            bool all = true;
            for (int k = 0; k < per_writer; ++k)
                all = write(w, k) && all;
            ::_exit(all ? 0 : 1);
        }
        children.push_back(pid);
    }
    bool all = true;
    for (const pid_t pid : children) {
        int status = 0;
        all = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && all;
    }
    return all;
}

// Adds the font's section with tag `t` unless it is there.
void add_section(QStringList& lines, const QString& font, int t)
{
    if (find_section(lines, font) < 0)
        lines << u'[' + font + u']' << QStringLiteral("star=%1").arg(t);
}

} // namespace

// Several programs tagging fonts of one folder at once: every one of them reads, changes and
// replaces the whole file, and none may replace what another wrote meanwhile.
TEST_F(TagFileUpdateTest, ConcurrentWritersKeepEveryChange)
{
    constexpr int kWriters = 4;
    constexpr int kPerWriter = 60;
    // Every other change through the batch the tag commands use, the others through the
    // whole-set writer that deleting and moving fonts use.
    const auto write = [](const QString& dir, int w, int k) {
        if (k % 2 == 0)
            return Save_TagsSwithes_of_File(dir, font_name(w, k), tag(w + 1));
        TagBatchUpdate batch(w + 1);
        batch.apply(dir, font_name(w, k), true);
        return batch.finish();
    };
    for (int round = 0; round < 3; ++round) {
        const QString dir = folder();
        EXPECT_TRUE(run_writers(kWriters, kPerWriter, [&](int w, int k) { return write(dir, w, k); }));
        int missing = 0;
        for (int w = 0; w < kWriters; ++w)
            for (int k = 0; k < kPerWriter; ++k)
                missing += Load_TagsSwithes_of_File(dir, font_name(w, k)) != tag(w + 1);
        EXPECT_EQ(missing, 0) << "round " << round;
    }
}

// Where the folder refuses locks: a file that another program changed between our reading it
// and our replacing it is read again and the change made again on what it now holds.
TEST_F(TagFileUpdateTest, WithoutTheLockAChangeIsMadeAgainOnWhatChangedUnderIt)
{
    const QString dir = folder();
    put_tag_file(dir, "[a.ttf]\r\nstar=1\r\n");
    int calls = 0;
    const TagFileWrite written = update_tag_file(dir, [&](QStringList& lines) {
        if (calls++ == 0)
            put_tag_file(dir, "[a.ttf]\r\nstar=1\r\n[b.ttf]\r\nstar=2\r\n");
        add_section(lines, QStringLiteral("c.ttf"), 3);
    }, TagFileLocking::None);
    EXPECT_TRUE(written.ok()) << written.message(dir).toStdString();
    EXPECT_EQ(tag_file(dir), QByteArray("[a.ttf]\r\nstar=1\r\n[b.ttf]\r\nstar=2\r\n[c.ttf]\r\nstar=3\r\n"));
    EXPECT_GE(calls, 2);
}

// A tag file that is a symbolic link, as a folder from someone else's archive may carry: no
// writer writes through it, whatever it points at, and the folder is reported.
TEST_F(TagFileUpdateTest, ASymbolicLinkIsNeverWrittenThrough)
{
    const QByteArray theirs = "[a.ttf]\nstar=1\n";
    struct Case {
        const char* what;
        std::function<TagFileWrite(const QString& dir)> write;
    };
    const Case cases[] = {
        { "whole set", [](const QString& dir) { return store_tags_of_file(dir, QStringLiteral("a.ttf"), tag(2)); } },
        { "whole set cleared", [](const QString& dir) { return store_tags_of_file(dir, QStringLiteral("a.ttf"), {}); } },
        { "written whole",
            [](const QString& dir) { return write_tag_file(dir, { QStringLiteral("[a.ttf]"), QStringLiteral("star=2") }); } },
        { "deleted", [](const QString& dir) { return write_tag_file(dir, {}); } },
        { "batch",
            [](const QString& dir) {
                TagBatchUpdate batch(1);
                batch.apply(dir, QStringLiteral("a.ttf"), false);
                batch.finish();
                return batch.unwritten_folders().value(0).outcome;
            } },
    };
    for (const bool dangling : { false, true }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (dangling ? ", link to nothing" : ""));
            const QString dir = folder();
            const QString target = folder() + QStringLiteral("/notes.txt");
            if (!dangling) {
                QFile f(target);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(theirs);
            }
            const QString link = dir + u'/' + kTagFileName;
            ASSERT_TRUE(QFile::link(target, link));

            const TagFileWrite written = c.write(dir);
            EXPECT_EQ(written.message(QStringLiteral("D")),
                QStringLiteral("cannot write the tag file of D: a symbolic link, which is not written through"));
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
            if (dangling) {
                EXPECT_FALSE(QFileInfo::exists(target));
            } else {
                QFile f(target);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.readAll(), theirs);
            }
        }
    }
    // Reading still follows it: the tags it lists are shown, only never written.
    const QString dir = folder();
    const QString target = folder() + QStringLiteral("/tags.ini");
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(theirs);
    f.close();
    ASSERT_TRUE(QFile::link(target, dir + u'/' + kTagFileName));
    EXPECT_TRUE(Load_TagsSwithes_of_File(dir, QStringLiteral("a.ttf"))[1]);
    const QStringList none;
    EXPECT_FALSE(Save_LNInfo(&none, dir));
    EXPECT_TRUE(QFileInfo(dir + u'/' + kTagFileName).isSymLink());
}
