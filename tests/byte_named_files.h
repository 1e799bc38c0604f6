#pragma once
// Files and folders named with bytes that are not UTF-8, made the way another program makes
// them. Qt's own classes cannot name them, so a test folder holding them is emptied through
// std::filesystem, which takes paths as bytes here.

#include "platform/file_names.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

inline bool write_named_file(const QByteArray& path, const QByteArray& contents)
{
    FILE* f = std::fopen(path.constData(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(contents.constData(), 1, size_t(contents.size()), f) == size_t(contents.size());
    return std::fclose(f) == 0 && ok;
}

inline bool make_named_folder(const QByteArray& path)
{
    return ::mkdir(path.constData(), 0755) == 0;
}

// Removes the folder and everything in it on leaving the scope. Declared after the
// QTemporaryDir it empties, so it runs first.
struct RemoveTreeOnExit {
    QString path;
    ~RemoveTreeOnExit()
    {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(to_name_bytes(path).toStdString()), ignored);
    }
};
