#pragma once
// Folders with tag files for the tag tests: a fresh folder per case, and the file's bytes.

#include "persist/tag_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

// A tag file's bytes, or nullopt when there is none.
inline std::optional<QByteArray> tag_file(const QString& dir)
{
    QFile f(dir + u'/' + kTagFileName);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

inline void put_tag_file(const QString& dir, const QByteArray& content)
{
    QDir().mkpath(dir);
    QFile f(dir + u'/' + kTagFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(content), content.size());
}

class TagFolders : public ::testing::Test {
protected:
    // A fresh folder for each case of a table.
    QString folder()
    {
        const QString dir = tmp.filePath(QString::number(++folders));
        QDir().mkpath(dir);
        return dir;
    }

    QTemporaryDir tmp;
    int folders = 0;
};
