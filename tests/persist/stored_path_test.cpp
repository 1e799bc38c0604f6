/*
 * Checks, case by case, how resolve_stored_path turns a path kept in a list into a full path
 * against a base folder, and how split_stored_path splits a full path into folder and file name.
 * The expected results show that backslashes come out as forward slashes, that "." and ".." are
 * worked out, and that a path made only of spaces and tabs gives an empty result.
 */
#include "persist/stored_path.h"

#include <gtest/gtest.h>

// "fonts/a.ttf" with base "/home/u/lists" is appended to the base, giving
// "/home/u/lists/fonts/a.ttf". "../fonts/a.ttf" then drops "lists", giving "/home/u/fonts/a.ttf".
// An absolute, drive or server path ignores the base.
TEST(StoredPath, DotsAreWorkedOutAndRelativePathsTakenFromTheBase)
{
    struct Case {
        const char* stored;
        const char* base;
        const char* path;
    };
    const Case cases[] = {
        { "/fonts/a.ttf", "/lists", "/fonts/a.ttf" },
        { "fonts/a.ttf", "/home/u/lists", "/home/u/lists/fonts/a.ttf" },
        { "./a.ttf", "/home/u/lists", "/home/u/lists/a.ttf" },
        { "../fonts/a.ttf", "/home/u/lists", "/home/u/fonts/a.ttf" },
        { "a.ttf", "/", "/a.ttf" },
        { "/usr/share/fonts/x/../dejavu//./a.ttf", "/lists", "/usr/share/fonts/dejavu/a.ttf" },
        // ".." goes no higher than the root, and never past a drive.
        { "/../../a.ttf", "/lists", "/a.ttf" },
        { "../../../../a.ttf", "/home/u", "/a.ttf" },
        { "D:\\Fonts\\..\\..\\a.ttf", "/lists", "D:/a.ttf" },
        { "d:/Fonts/Sub/a.ttf", "/lists", "d:/Fonts/Sub/a.ttf" },
        { "\\\\server\\share\\a.ttf", "/lists", "//server/share/a.ttf" },
        // What names a folder keeps a trailing separator: its file part is empty.
        { "/", "/lists", "/" },
        { "/tmp/", "/lists", "/tmp/" },
        { "C:\\Fonts\\", "/lists", "C:/Fonts/" },
        { "x/..", "/lists", "/lists/" },
        { "x/.", "/lists", "/lists/x/" },
        { "", "/lists", "" },
        { " \t", "/lists", "" },
    };
    // The stored path and base are streamed on failure, so a failing row names itself.
    for (const Case& c : cases) {
        EXPECT_EQ(resolve_stored_path(QString::fromUtf8(c.stored), QString::fromUtf8(c.base)), QString::fromUtf8(c.path))
            << c.stored << " in " << c.base;
    }
}

// The root stays "/" as a folder rather than becoming empty. Any other folder loses its trailing
// separator: "/tmp/" splits into "/tmp" and an empty name.
TEST(StoredPath, SplitKeepsTheRootAsAFolder)
{
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
    };
    const Case cases[] = {
        { "/fonts/a.ttf", "/fonts", "a.ttf" },
        { "/a.ttf", "/", "a.ttf" },
        { "/", "/", "" },
        { "/tmp/", "/tmp", "" },
        { "D:/Fonts/a.ttf", "D:/Fonts", "a.ttf" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        const StoredPathParts parts = split_stored_path(QString::fromUtf8(c.path));
        EXPECT_EQ(parts.dir, QString::fromUtf8(c.dir)) << c.path;
        EXPECT_EQ(parts.name, QString::fromUtf8(c.name)) << c.path;
    }
}
