/*
 * Tests the installed-font listing: face names, "Family Style" entries, and matching a LOGFONTW's
 * face name, weight and italic flag to a file path. Checks tied to DejaVu files are skipped where
 * those files are absent.
 */
#include "platform/installed_fonts.h"

#include "test_paths.h"

#include <gtest/gtest.h>

TEST(InstalledFonts, FaceNamesStartWithDefaultThenSortedWithoutCaseDuplicates)
{
    const QStringList names = installed_face_names();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.front(), u"Default");
    // Starting at 2 leaves "Default" out of the ordering check. Strict less-than also rules out
    // two names that differ only in case.
    for (qsizetype i = 2; i < names.size(); ++i)
        EXPECT_LT(names[i - 1].compare(names[i], Qt::CaseInsensitive), 0) << names[i - 1].toStdString() << " / " << names[i].toStdString();
    if (QFileInfo::exists(system_font("dejavu/DejaVuSans.ttf"))) {
        EXPECT_TRUE(names.contains(QStringLiteral("DejaVu Sans")));
    }
}

TEST(InstalledFonts, EntriesJoinFamilyAndStyle)
{
    SKIP_UNLESS_EXISTS(system_font("dejavu/DejaVuSans-Bold.ttf"));
    EXPECT_TRUE(installed_font_entries().contains(QStringLiteral("DejaVu Sans Bold")));
}

TEST(InstalledFonts, MatchHonoursWeightAndItalic)
{
    SKIP_UNLESS_EXISTS(system_font("dejavu/DejaVuSans-BoldOblique.ttf"));
    LOGFONTW lf;
    set_logfont_face_name(lf, QStringLiteral("DejaVu Sans"));
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    const auto face = match_installed_face(lf);
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->path.endsWith(QStringLiteral("DejaVuSans-BoldOblique.ttf"))) << face->path.toStdString();
}
