#include "platform/atomic_save.h"

#include "byte_named_files.h"
#include "non_regular_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>

#include <gtest/gtest.h>

namespace {

bool write_text(const QString& path, const QByteArray& text, QString* error = nullptr)
{
    return save_atomically(path, [&](QIODevice& f) { return f.write(text) == text.size(); }, error);
}

QByteArray bytes_of(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A FIFO or a socket where the file should go stays what it is, and nothing is left beside it.
TEST(AtomicSave, NonRegularTargetsAreRefusedAndLeftAsTheyAre)
{
    for (NonRegular kind : { NonRegular::Fifo, NonRegular::Socket }) {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("t"));
        ASSERT_TRUE(make_non_regular(kind, target)) << non_regular_name(kind);
        const QString link = dir.filePath(QStringLiteral("link"));
        ASSERT_TRUE(QFile::link(target, link));
        for (const QString& path : { target, link }) {
            QString error;
            EXPECT_FALSE(write_text(path, "x", &error)) << non_regular_name(kind);
            EXPECT_EQ(error, QStringLiteral("not a regular file"));
        }
        EXPECT_TRUE(is_non_regular(kind, target)) << non_regular_name(kind);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 2);
    }
}

TEST(AtomicSave, RegularFilesAndLinksToThemAreReplaced)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f"));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(write_text(file, "old"));
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_TRUE(write_text(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytes_of(file), QByteArray("new"));

    // A failed fill keeps the old contents.
    EXPECT_FALSE(save_atomically(file, [](QIODevice& f) { f.write("half"); return false; }));
    EXPECT_EQ(bytes_of(file), QByteArray("new"));
    EXPECT_FALSE(write_text(dir.filePath(QStringLiteral("no/such/folder/f")), "x"));
    EXPECT_FALSE(write_text(dir.path(), "x"));
}

// The replaced file keeps its permissions, a new one gets what the umask leaves, no temporary
// file stays behind, and a target named with bytes that are not UTF-8 is the one written.
TEST(AtomicSave, PermissionsAndNamesAreKept)
{
    QTemporaryDir dir;
    const RemoveTreeOnExit cleanup { dir.path() };
    const QString file = dir.filePath(QStringLiteral("f"));
    ASSERT_TRUE(write_text(file, "old"));
    const mode_t mask = ::umask(022);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    ASSERT_TRUE(write_text(file, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const QString odd = from_name_bytes(QFile::encodeName(dir.path()) + "/list\xE9.lnl");
    ASSERT_TRUE(write_text(odd, "text"));
    ASSERT_EQ(::stat(to_name_bytes(odd).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ::umask(mask);
    const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_TRUE(left.filter(QStringLiteral(".ln-save")).isEmpty()) << left.join(u' ').toStdString();
}

// A save killed half-way leaves its temporary file; the next save into that folder removes
// such leftovers, but only ours: our prefix, our user, a regular file, not changed for a
// minute (another program's save may still be writing a fresh one).
TEST(AtomicSave, StaleTemporaryFilesOfOursAreRemoved)
{
    QTemporaryDir dir;
    const RemoveTreeOnExit cleanup { dir.path() };
    const auto make = [&](const char* name, int age_seconds) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        const struct timeval times[2] = { { ::time(nullptr) - age_seconds, 0 }, { ::time(nullptr) - age_seconds, 0 } };
        EXPECT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
        return path;
    };
    const QString stale = make(".ln-save-old", 3600);
    const QString fresh = make(".ln-save-new", 5);
    const QString other_prefix = make(".other-save-old", 3600);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".ln-save-folder")));
    QString someone_elses;
    if (::geteuid() == 0) {
        someone_elses = make(".ln-save-theirs", 3600);
        ASSERT_EQ(::chown(QFile::encodeName(someone_elses).constData(), 65534, 65534), 0);
    }

    ASSERT_TRUE(write_text(dir.filePath(QStringLiteral("f")), "x"));
    EXPECT_FALSE(QFileInfo::exists(stale));
    for (const QString& kept : { fresh, other_prefix, dir.filePath(QStringLiteral(".ln-save-folder")), someone_elses })
        EXPECT_TRUE(kept.isEmpty() || QFileInfo::exists(kept)) << kept.toStdString();
}
