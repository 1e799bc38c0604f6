/*
 * Tests the load count kept per resource name. AddFontResourceExW and AddFontResourceW share one
 * count, each successful add needs its own RemoveFontResourceExW, and the font stays registered
 * until the count returns to zero. Inputs that cannot be opened as fonts are neither counted nor
 * removable, and add/remove pairs racing on several threads leave the count at zero.
 */
#include "platform/font_registry.h"

#include "test_paths.h"

#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(FontRegistry, LoadsAreCountedAndEachNeedsOneRemoval)
{
    const QString font = fixture("plain.ttf");
    ASSERT_GT(AddFontResourceExW(font), 0);
    ASSERT_GT(AddFontResourceW(font), 0); // the public load shares the count
    EXPECT_EQ(font_resource_load_count(font), 2);
    EXPECT_TRUE(RemoveFontResourceExW(font));
    EXPECT_TRUE(registered_font(font));
    EXPECT_TRUE(RemoveFontResourceExW(font));
    // A removal beyond the number of loads fails and leaves the count at 0.
    EXPECT_FALSE(RemoveFontResourceExW(font));
    EXPECT_EQ(font_resource_load_count(font), 0);
    EXPECT_FALSE(registered_font(font));
}

TEST(FontRegistry, Type1PairLoadsFromItsOutlineFile)
{
    const QString pair = fixture("type1.pfm") + u'|' + fixture("type1.pfb");
    ASSERT_GT(AddFontResourceExW(pair), 0);
    EXPECT_EQ(font_resource_load_count(pair), 1);
    EXPECT_TRUE(RemoveFontResourceExW(pair));
}

TEST(FontRegistry, WhatFreeTypeCannotOpenIsNotLoaded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("x.ttf")));
    const QString fifo = dir.path() + QStringLiteral("/pipe.ttf"); // must not block the loader
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A fifo, a directory named like a font, missing files, a missing pair and the empty name must
    // each return 0 from the add and leave no count.
    const QString cases[] = {
        fifo,
        fixture("random.ttf"),
        fixture("empty.otf"),
        fixture("missing.ttf"),
        dir.path() + QStringLiteral("/x.ttf"),
        fixture("missing.pfm") + u'|' + fixture("missing.pfb"),
        QString(),
    };
    for (const QString& name : cases) {
        EXPECT_EQ(AddFontResourceExW(name), 0) << name.toStdString();
        EXPECT_EQ(font_resource_load_count(name), 0) << name.toStdString();
        EXPECT_FALSE(RemoveFontResourceExW(name)) << name.toStdString();
    }
}

TEST(FontRegistry, ConcurrentLoadsAndRemovalsBalance)
{
    const QString font = fixture("shapes.ttf");
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // A thread removes only after its own add succeeded, so the 8 × 200 attempts
                // balance and the final count is 0 whatever the interleaving.
                if (AddFontResourceExW(font) > 0)
                    RemoveFontResourceExW(font);
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(font_resource_load_count(font), 0);
}
