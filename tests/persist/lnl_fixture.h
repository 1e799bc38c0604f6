#pragma once
// Font-list files for the tests of the list reader and of the catalogue's list loading: records
// written line by line, a folder to put lists and fonts in, and reading every record.

#include "persist/lnl_file.h"

#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>


using Records = std::vector<std::unique_ptr<TFontRec>>;

inline QByteArray file_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool write_bytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline bool write_lines(const QString& path, const QStringList& lines)
{
    if (lines.isEmpty())
        return write_bytes(path, {});
    return write_bytes(path, (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
}

// Every record of a list, each taken by `next` (the reader's own step, or the catalogue's).
template <typename Next>
Records read_records(const QString& list, Next next)
{
    LnlReader reader(list);
    TagFileCache tags;
    Records out;
    for (;;) {
        const qsizetype before = reader.position();
        auto fr = next(reader, tags);
        if (!fr)
            break;
        // whole records only: those that name nothing are passed over
        EXPECT_GT(reader.position(), before);
        EXPECT_EQ((reader.position() - before) % reader.step(), 0);
        out.push_back(std::move(fr));
    }
    EXPECT_FALSE(reader.has_next());
    return out;
}

inline const QString kExampleLogfont = QStringLiteral("-16\t0\t0\t0\t400\t0\t0\t0\t1\t0\t0\t0\t0\tSample");

// One 20-line record as Save_LNL writes it, with every field set to something recognisable.
inline QStringList example_record(const QString& font_path)
{
    return {
        font_path,
        QStringLiteral("Sample"),
        QStringLiteral("3"),
        QStringLiteral("0.25"),
        QStringLiteral("1.5"),
        QStringLiteral("7"),
        kExampleLogfont,
        QString(),
        QStringLiteral("D:\\Stored\\resource.ttf"),
        QStringLiteral("Sample Face"),
        QStringLiteral("Sample Family"),
        QStringLiteral("Sample Full"),
        QStringLiteral("Regular"),
        QStringLiteral("33"),
        QStringLiteral("1"),
        QString(),
        QString(),
        QStringLiteral("120"),
        QStringLiteral("-1"),
        QStringLiteral("42"),
    };
}

inline QStringList v5_header()
{
    return { QStringLiteral("LetternestList5"), QStringLiteral("#step:20") };
}

class LnlFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // A copy of a fixture inside the test folder, so nothing else ever loads it.
    QString copy_fixture(const char* name, const QString& as)
    {
        const QString to = path(as);
        QDir().mkpath(QFileInfo(to).absolutePath());
        EXPECT_TRUE(QFile::copy(fixture(name), to)) << name;
        return to;
    }

    QString list_with(const QStringList& lines, const QString& name = QStringLiteral("list.lnl"))
    {
        const QString list = path(name);
        EXPECT_TRUE(write_lines(list, lines));
        return list;
    }

    QTemporaryDir dir;
};
