#include "platform/atomic_save.h"

#include "non_regular_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
