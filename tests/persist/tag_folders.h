#pragma once
// Folders with tag files for the tag tests: a fresh folder per case, and the file's bytes.

#include "persist/tag_file.h"
#include "byte_named_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

#include <cstdio>

// A tag file's bytes, or nullopt when there is none. Folder names are taken as bytes, so a
// folder whose name is not UTF-8 works too.
inline std::optional<QByteArray> tag_file(const QString& dir)
{
    FILE* f = std::fopen(to_name_bytes(dir + u'/' + kTagFileName).constData(), "rb");
    if (!f)
        return std::nullopt;
    QByteArray bytes;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        bytes.append(buf, qsizetype(n));
    std::fclose(f);
    return bytes;
}

inline void put_tag_file(const QString& dir, const QByteArray& content)
{
    ::mkdir(to_name_bytes(dir).constData(), 0755);
    FILE* f = std::fopen(to_name_bytes(dir + u'/' + kTagFileName).constData(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(content.constData(), 1, size_t(content.size()), f), size_t(content.size()));
    std::fclose(f);
}

class TagFolders : public ::testing::Test {
protected:
    // A fresh folder for each case of a table.
    // `prefix` is the start of its name as bytes, which need not be UTF-8.
    QString folder(const QByteArray& prefix = {})
    {
        const QString dir = from_name_bytes(QFile::encodeName(tmp.path()) + '/' + prefix + QByteArray::number(++folders));
        ::mkdir(to_name_bytes(dir).constData(), 0755);
        return dir;
    }

    QTemporaryDir tmp;
    RemoveTreeOnExit cleanup { tmp.path() };
    int folders = 0;
};
