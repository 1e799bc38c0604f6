/*
 * Checks Read_TT_Props, which reads the Windows-platform strings of a font's name table into a
 * record of texts and language IDs indexed by name ID, choosing among language records by a given
 * system language. The cases cover the order of choice (system language, then US English, then the
 * later other record), which IDs are read, damaged tables that keep what was read before them,
 * inputs that are no plain sfnt file, and every truncation of a file read through a QBuffer.
 */
#include "fontfile/tt_props.h"

#include "non_regular_files.h"
#include "test_paths.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Windows language IDs, passed as the system language and expected back in LangID for the chosen
// record.
constexpr uint16_t kGerman = 0x0407, kEnglishUS = 0x0409, kFrench = 0x040C, kItalian = 0x0410;

} // namespace

TEST(TtProps, SystemLanguageThenUsEnglishThenTheLastOther)
{
    struct Case {
        const char* file;
        uint16_t sys_lang;
        const char* family;
        uint16_t family_lang;
    };
    // names_fr_it with German has neither the system language nor US English, so the record later
    // in the table, Italian, is the one kept.
    const Case cases[] = {
        { "names_en_de.ttf", kGerman, "LN Namen DE", kGerman },
        { "names_en_de.ttf", kEnglishUS, "LN Names US", kEnglishUS },
        { "names_en_de.ttf", kFrench, "LN Names US", kEnglishUS },
        { "names_en_fr.ttf", kGerman, "LN Names US", kEnglishUS },
        { "names_fr_it.ttf", kGerman, "LN Nomi IT", kItalian }, // the later record in the table
        { "names_fr_it.ttf", kFrench, "LN Noms FR", kFrench },
        { "cff.otf", kGerman, "LN CFF", kEnglishUS }, // 'OTTO' files are read too
    };
    for (const Case& c : cases) {
        // Index 1 of Text and LangID is the family name ID.
        const TT_Props_Rec r = Read_TT_Props(fixture(c.file), c.sys_lang);
        EXPECT_EQ(r.Text[1], QString::fromUtf8(c.family)) << c.file << " " << std::hex << c.sys_lang;
        EXPECT_EQ(r.LangID[1], c.family_lang) << c.file << " " << std::hex << c.sys_lang;
    }
}

TEST(TtProps, ReadsEveryWindowsStringUpToId20)
{
    const TT_Props_Rec r = Read_TT_Props(fixture("names_en_de.ttf"), kGerman);
    EXPECT_EQ(r.Text[0], u"Copyright LN fixtures");
    EXPECT_EQ(r.Text[2], u"Standard");
    EXPECT_EQ(r.Text[5], u"Version 1.000");
    EXPECT_EQ(r.LangID[5], kEnglishUS);
    // ID 7 has no Windows record in this file: its text stays empty and its language 0.
    EXPECT_TRUE(r.Text[7].isEmpty());
    EXPECT_EQ(r.LangID[7], 0);
    for (const QString& t : r.Text)
        EXPECT_NE(t, u"LN Mac Family"); // Macintosh records are not used
}

TEST(TtProps, DamagedTablesKeepWhatWasReadBefore)
{
    // A record pointing past the table's end yields nothing, while the records read before it stay
    // filled.
    const TT_Props_Rec past_end = Read_TT_Props(fixture("name_past_end.ttf"), kEnglishUS);
    EXPECT_EQ(past_end.Text[1], u"LN Plain");
    EXPECT_EQ(past_end.Text[4], u"LN Plain Regular");
    EXPECT_TRUE(past_end.Text[9].isEmpty());

    const TT_Props_Rec huge_count = Read_TT_Props(fixture("name_count_65535.ttf"), kEnglishUS);
    EXPECT_EQ(huge_count.Text[1], u"LN Plain");

    // A byte length that is not a whole number of UTF-16 units is read up to its last whole unit,
    // one character short here.
    EXPECT_EQ(Read_TT_Props(fixture("name_odd_length.ttf"), kEnglishUS).Text[1], u"LN Plai");
}

TEST(TtProps, FilesThatAreNoPlainSfntGiveEmptyStrings)
{
    QTemporaryDir dir;
    // A directory named like a font file, so the path exists but is no regular file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("x.ttf")));
    // A FIFO must not block the open: no one ever writes to it.
    ASSERT_TRUE(make_non_regular(NonRegular::Fifo, dir.filePath(QStringLiteral("fifo.ttf"))));
    ASSERT_TRUE(make_non_regular(NonRegular::Socket, dir.filePath(QStringLiteral("socket.ttf"))));
    const QString cases[] = {
        fixture("collection.ttc"), fixture("random.ttf"), fixture("empty.otf"), fixture("truncated.ttf"),
        fixture("type1.pfb"), fixture("missing.ttf"), dir.path() + QStringLiteral("/x.ttf"),
        dir.filePath(QStringLiteral("fifo.ttf")), dir.filePath(QStringLiteral("socket.ttf")),
    };
    for (const QString& path : cases) {
        const TT_Props_Rec r = Read_TT_Props(path, kEnglishUS);
        // Comparing with a default-constructed record checks that no string and no language was
        // filled in.
        EXPECT_EQ(r.Text, TT_Props_Rec {}.Text) << path.toStdString();
        EXPECT_EQ(r.LangID, TT_Props_Rec {}.LangID) << path.toStdString();
    }
}

TEST(TtProps, EveryTruncationReadsQuietly)
{
    QFile f(fixture("names_en_de.ttf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    // The file holds each string in German, in US English or in both.
    const TT_Props_Rec german = Read_TT_Props(fixture("names_en_de.ttf"), kGerman);
    const TT_Props_Rec english = Read_TT_Props(fixture("names_en_de.ttf"), kEnglishUS);
    // n runs from 0 to the full size inclusive, so both the empty buffer and the whole file are
    // read.
    for (qsizetype n = 0; n <= whole.size(); ++n) {
        QByteArray prefix = whole.left(n);
        QBuffer buf(&prefix);
        buf.open(QIODevice::ReadOnly);
        const TT_Props_Rec r = Read_TT_Props(buf, kGerman);
        // A cut file never invents text: each string read is one the whole file holds.
        for (size_t id = 0; id < r.Text.size(); ++id)
            if (!r.Text[id].isEmpty()) {
                EXPECT_TRUE(r.Text[id] == german.Text[id] || r.Text[id] == english.Text[id]) << n << " " << id;
            }
        // Only the uncut buffer must give exactly what reading the file with German gives.
        if (n == whole.size()) {
            EXPECT_EQ(r.Text, german.Text);
        }
    }
}
