#include "platform/file_names.h"

#include "byte_named_files.h"
#include "non_regular_files.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString utf16(std::initializer_list<char16_t> units)
{
    QString s;
    for (char16_t u : units)
        s += QChar(u);
    return s;
}

} // namespace

// Valid UTF-8 reads as text; every byte of a sequence that is not valid UTF-8 becomes its own
// escape, and each comes back as the same bytes.
TEST(FileNames, EveryByteStringComesBackExactly)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        { "ASCII", "plain.ttf", QStringLiteral("plain.ttf") },
        { "UTF-8", "Caf\xC3\xA9 \xD0\xA8.ttf", QStringLiteral("Café Ш.ttf") },
        { "outside the BMP", "\xF0\x9F\x98\x80", utf16({ 0xD83D, 0xDE00 }) },
        { "Latin-1", "caf\xE9.ttf", utf16({ 'c', 'a', 'f', 0xDCE9, '.', 't', 't', 'f' }) },
        { "overlong", "\xC0\x80", utf16({ 0xDCC0, 0xDC80 }) },
        { "encoded surrogate", "\xED\xB3\xA9", utf16({ 0xDCED, 0xDCB3, 0xDCA9 }) },
        { "above U+10FFFF", "\xF4\x90\x80\x80", utf16({ 0xDCF4, 0xDC90, 0xDC80, 0xDC80 }) },
        { "cut short at the end", "a\xE2\x82", utf16({ 'a', 0xDCE2, 0xDC82 }) },
        { "byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" "a\xE9\xEF\xBB\xBF", utf16({ 0xFEFF, 0xFEFF, 'a', 0xDCE9, 0xFEFF }) },
        { "lone continuation before valid text", "\x80\xC3\xA9", utf16({ 0xDC80, 0xE9 }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(from_name_bytes(c.bytes), c.text);
        EXPECT_EQ(to_name_bytes(c.text), c.bytes);
    }
    // U+FFFD is shown where a byte could not be read as text; valid text stays.
    EXPECT_EQ(shown_name(from_name_bytes("caf\xE9 \xC3\xA9")), QStringLiteral("caf\uFFFD é"));

    QRandomGenerator random(12);
    for (int i = 0; i < 2000; ++i) {
        QByteArray bytes(qsizetype(random.bounded(1, 24)), Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random.bounded(256));
        ASSERT_EQ(to_name_bytes(from_name_bytes(bytes)), bytes) << bytes.toHex().toStdString();
    }
}

// A folder and a file named with bytes that are not UTF-8 are found, told apart and opened by
// the exact bytes; Qt's own classes would look for U+FFFD instead and miss them.
TEST(FileNames, NamesThatAreNotUtf8NameTheirFiles)
{
    QTemporaryDir dir;
    const RemoveTreeOnExit cleanup { dir.path() };
    const QByteArray folder = QFile::encodeName(dir.path()) + "/d\xE9j\xE0";
    ASSERT_TRUE(make_named_folder(folder));
    ASSERT_TRUE(write_named_file(folder + "/caf\xE9.ttf", "x"));
    const QString file = from_name_bytes(folder + "/caf\xE9.ttf");

    EXPECT_EQ(file_kind(from_name_bytes(folder)), FileKind::Directory);
    EXPECT_EQ(file_kind(file), FileKind::Regular);
    EXPECT_TRUE(modified_ns(file).has_value());
    EXPECT_FALSE(QFileInfo::exists(file)); // what the escape is for
    EXPECT_EQ(file_kind(shown_name(file)), FileKind::Missing);
    EXPECT_EQ(file_uri(file), "file://" + QFile::encodeName(dir.path()) + "/d%E9j%E0/caf%E9.ttf"); // an ASCII temp path

    EXPECT_TRUE(remove_file(file));
    EXPECT_FALSE(entry_exists(file));
    EXPECT_TRUE(remove_file(file)); // already gone
}

TEST(FileNames, KindsOfFiles)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_TRUE(make_non_regular(NonRegular::Fifo, fifo));
    const QString dangling = dir.filePath(QStringLiteral("dangling"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nothing")), dangling));
    struct Case {
        QString path;
        FileKind kind;
        bool entry;
    };
    const Case cases[] = {
        { dir.path(), FileKind::Directory, true },
        { fifo, FileKind::Other, true },
        { dangling, FileKind::Missing, true },
        { dir.filePath(QStringLiteral("missing")), FileKind::Missing, false },
        { QString(), FileKind::Missing, false },
        { dir.path() + QChar(0) + QStringLiteral("x"), FileKind::Missing, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(file_kind(c.path), c.kind);
        EXPECT_EQ(entry_exists(c.path), c.entry);
    }
    EXPECT_FALSE(remove_file(dir.path())); // a folder is not removed
}
