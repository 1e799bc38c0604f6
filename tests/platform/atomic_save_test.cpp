#include "platform/atomic_save.h"

#include "byte_named_files.h"
#include "non_regular_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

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
