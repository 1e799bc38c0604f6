/*
 * Tests version text and hex: text from four numeric parts, hex from dotted text, both read from
 * the version of program files, and the test executable's own version against program_version.
 */
#include "fontfile/file_version.h"

#include "test_paths.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(FileVersion, TextShowsReleaseAndBuildOnlyWhenSet)
{
    struct Case {
        uint16_t major, minor, release, build;
        const char* text;
    };
    // A build other than zero forces the release to be shown, even when the release is zero, as in
    // 5.2.0.17.
    const Case cases[] = {
        { 5, 2, 0, 0, "5.2" }, { 5, 2, 3, 0, "5.2.3" }, { 5, 2, 0, 17, "5.2.0.17" }, { 5, 2, 3, 17, "5.2.3.17" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(format_file_version(c.major, c.minor, c.release, c.build), QString::fromLatin1(c.text));
}

TEST(FileVersion, HexHasTwoDigitsForEachOfFourParts)
{
    struct Case {
        const char* version;
        const char* hex;
    };
    // Each part gives two hex digits and missing parts give 00. A part that is not a number, such
    // as x, gives 00. A part over 255 gives more digits: 300 gives 12C. Empty text gives empty
    // hex.
    const Case cases[] = {
        { "2.15.1", "020F0100" }, { "5.2.3", "05020300" }, { "1.10", "010A0000" }, { "5.2.0.17", "05020011" },
        { "1.x.3", "01000300" }, { "300.1", "12C010000" }, { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(version_text_to_hex(QString::fromLatin1(c.version)), QString::fromLatin1(c.hex)) << c.version;
}

TEST(FileVersion, ProgramFiles)
{
    EXPECT_EQ(Get_File_Version(fixture("version_2_15_1.exe")), u"2.15.1");
    EXPECT_EQ(Get_File_Version_Hex(fixture("version_2_15_1.exe")), u"020F0100");
    EXPECT_EQ(Get_File_Version(fixture("version_5_2_0_17.dll")), u"5.2.0.17");
    // A font, a missing file and an empty file each give empty text and empty hex.
    for (const char* other : { "plain.ttf", "missing.exe", "empty.otf" }) {
        EXPECT_TRUE(Get_File_Version(fixture(other)).isEmpty()) << other;
        EXPECT_TRUE(Get_File_Version_Hex(fixture(other)).isEmpty()) << other;
    }
    EXPECT_TRUE(Get_File_Version(QString()).isEmpty());
}

TEST(FileVersion, OwnExecutableReportsTheBuiltVersion)
{
    // On Linux, /proc/self/exe resolves to this test binary. Its version must equal
    // program_version and consist of dotted digits only.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    EXPECT_EQ(Get_File_Version(self), program_version());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+(\\.\\d+)*$")).match(program_version()).hasMatch());
}
