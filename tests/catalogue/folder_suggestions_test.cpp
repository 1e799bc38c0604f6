/*
 * Checks folder_suggestions, which turns a typed path and a limit into full paths of subfolders
 * that start with the typed last part. The table expects matches without regard to case, in name
 * order and cut at the limit. Hidden folders show only once a dot is typed, and files, links to
 * nothing, missing folders and relative paths give nothing.
 */
#include "catalogue/folder_suggestions.h"

#include "byte_named_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FolderSuggestions, SubfoldersStartingWithTheTypedName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* d : { "beta", "Alpha", "alps", ".hidden" })
        ASSERT_TRUE(QDir(dir.path()).mkdir(QLatin1String(d)));
    ASSERT_TRUE(write_named_file(QFile::encodeName(dir.filePath(QStringLiteral("also a file"))), "x"));
    // A link to a folder counts as a folder; "lost" points to nothing and never appears.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Alpha")), dir.filePath(QStringLiteral("link"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nothing")), dir.filePath(QStringLiteral("lost"))));
    // With the trailing slash the typed part is empty, so every visible subfolder matches.
    const QString root = dir.path() + u'/';

    struct Case {
        QString typed;
        int limit;
        QStringList names; // below the typed folder
    };
    const Case cases[] = {
        { root, kSuggestedFolders, { "Alpha", "alps", "beta", "link" } },
        { root + QStringLiteral("AL"), kSuggestedFolders, { "Alpha", "alps" } },
        { root, 2, { "Alpha", "alps" } },
        { root + QStringLiteral("."), kSuggestedFolders, { ".hidden" } },
        { root + QStringLiteral("l"), kSuggestedFolders, { "link" } },
        { root + QStringLiteral("x"), kSuggestedFolders, {} },
        { root + QStringLiteral("missing/a"), kSuggestedFolders, {} },
        { QStringLiteral("relative/a"), kSuggestedFolders, {} },
    };
    for (const Case& c : cases) {
        QStringList want;
        for (const QString& n : c.names)
            want << root + n;
        // Expected entries are root plus name, so results are whole paths.
        EXPECT_EQ(folder_suggestions(c.typed, c.limit), want) << c.typed.toStdString() << " limit " << c.limit;
    }
}
