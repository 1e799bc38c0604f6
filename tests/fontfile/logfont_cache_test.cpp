/*
 * Tests the cache of a font's LOGFONTW kept in a file beside the font, whose path comes from
 * ln_cache_path. The fixture copies plain.ttf into a fresh temporary folder. write_cache fakes a
 * cache naming another face, dated relative to the font's modification time. With the switch off,
 * Get_Font_LogFont must neither read nor write the cache. With it on, only a cache that is newer
 * than the font and a whole description long is used; any other is replaced by the font's own
 * description.
 */
#include "fontfile/logfont_cache.h"

#include "test_paths.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LogfontCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        font = dir.filePath(QStringLiteral("a.ttf"));
        ASSERT_TRUE(QFile::copy(fixture("plain.ttf"), font));
        cache = ln_cache_path(font);
    }

    // A cache file naming another face, dated `age_seconds` after the font.
    void write_cache(int age_seconds, qsizetype size = LOGFONTW_SIZE)
    {
        // Only the first `size` bytes are written, so a cache shorter than a description can be
        // made.
        LOGFONTW lf;
        set_logfont_face_name(lf, QStringLiteral("Cached Face"));
        const auto bytes = logfont_to_bytes(lf);
        QFile f(cache);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), size);
        f.close();
        const QDateTime font_time = QFileInfo(font).lastModified();
        // The time is set only after the bytes are written and the file closed, so the write does
        // not overwrite it.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(font_time.addSecs(age_seconds), QFileDevice::FileModificationTime));
    }

    QByteArray cache_bytes() const
    {
        QFile f(cache);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString font, cache;
};

} // namespace

TEST_F(LogfontCache, SwitchedOffNeitherReadsNorWritesCacheFiles)
{
    EXPECT_EQ(logfont_face_name(Get_Font_LogFont(font, font, false)), u"LN Plain");
    EXPECT_FALSE(QFile::exists(cache));

    for (int age : { -100, 100 }) {
        write_cache(age);
        // The bytes before and after are compared, to show the cache was not rewritten.
        const QByteArray before = cache_bytes();
        EXPECT_EQ(logfont_face_name(Get_Font_LogFont(font, font, false)), u"LN Plain") << age;
        EXPECT_EQ(cache_bytes(), before) << age;
    }
}

TEST_F(LogfontCache, SwitchedOnUsesOnlyANewerCompleteCache)
{
    write_cache(100);
    EXPECT_EQ(logfont_face_name(Get_Font_LogFont(font, font, true)), u"Cached Face");

    // An older cache, or one shorter than a description, is replaced by the font's own.
    write_cache(-100);
    EXPECT_EQ(logfont_face_name(Get_Font_LogFont(font, font, true)), u"LN Plain");
    // The replacement is a whole description long.
    EXPECT_EQ(cache_bytes().size(), qsizetype(LOGFONTW_SIZE));
    // 91 bytes are written, too short for a description, so the cache is replaced even though it
    // is newer.
    write_cache(100, 91);
    EXPECT_EQ(logfont_face_name(Get_Font_LogFont(font, font, true)), u"LN Plain");

    const LOGFONTW written = logfont_from_bytes({ reinterpret_cast<const uint8_t*>(cache_bytes().constData()), LOGFONTW_SIZE });
    EXPECT_EQ(logfont_face_name(written), u"LN Plain");
    // The written description names the font's own face, with a height of -16.
    EXPECT_EQ(written.lfHeight, -16);
}

TEST_F(LogfontCache, UnreadableFontGivesAnEmptyDescription)
{
    const QString broken = fixture("random.ttf");
    // An unreadable font gives an all-zero description and leaves neither file loaded.
    EXPECT_EQ(Get_Font_LogFont(broken, broken, false), LOGFONTW {});
    EXPECT_EQ(font_resource_load_count(broken), 0);
    EXPECT_EQ(font_resource_load_count(font), 0);
}
