// A font-list record as the catalogue loads it: what older lists lack is read from the font,
// which is loaded only for that; "*" records take their description from the font; the
// installed and system-font marks come from the name lists.

#include "catalogue/list_file_loading.h"

#include "catalogue/catalogue.h"

#include "fontfile/logfont_cache.h"
#include "persist/lnl_fixture.h"
#include "platform/font_registry.h"
#include "records/name_list.h"
#include "records/resource_name.h"

namespace {

Records read_all(const QString& list, bool use_cache = false)
{
    return read_records(list, [use_cache](LnlReader& reader, TagFileCache& tags) {
        return read_list_record(reader, use_cache, tags);
    });
}

} // namespace

// Older lists lack what the font itself can tell; that is read from the font, which is loaded
// only for that and unloaded again.
TEST_F(LnlFile, ShortRecordsTakeWhatTheyLackFromTheFont)
{
    const QString cyr = copy_fixture("cyr_a_only.ttf", QStringLiteral("cyr.ttf"));
    const QString plain = copy_fixture("plain.ttf", QStringLiteral("plain.ttf"));
    copy_fixture("type1.pfb", QStringLiteral("t1.pfb"));
    const QString pfm = copy_fixture("type1.pfm", QStringLiteral("t1.pfm"));
    copy_fixture("type1.afm", QStringLiteral("lone.afm"));
    const QString lone = copy_fixture("type1.pfb", QStringLiteral("lone.pfb"));
    auto short_record = [&](const QString& font, const char* name) {
        return QStringList { font, QString::fromUtf8(name), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                             QStringLiteral("0"), QStringLiteral("-16\t0\t0\t0\t400\t0\t0\t0\t1\t0\t0\t0\t0\t") + QString::fromUtf8(name) };
    };
    const QStringList records = short_record(cyr, "LN Cyr A Only") + short_record(plain, "LN Plain")
        + short_record(pfm, "LN Type One") + short_record(lone, "LN Type One");

    struct Expect {
        QString resource;
        bool cyrillic;
        int glyphs;
        uint32_t glyphs_real;
    };
    const std::vector<Expect> want = {
        { cyr, true, 8, 9 },
        { plain, false, 7, 8 },
        // No 'maxp' table: no real count, and no failure either. -1: any count the font reports.
        { pfm + u'|' + path(QStringLiteral("t1.pfb")), false, -1, 0 },
        { lone, false, -1, 0 },
    };

    // Without a "#step:" line records have 7 lines; a step of 19 carries the Cyrillic flag.
    for (const char* header : { "LetternestList3", "LetternestList4" }) {
        SCOPED_TRACE(header);
        const Records got = read_all(list_with(QStringList { QString::fromUtf8(header) } + records));
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            const TFontRec& fr = *got[i];
            SCOPED_TRACE(fr.FName.toStdString());
            EXPECT_FALSE(fr.Load_Error);
            EXPECT_EQ(fr.FFName_Corrected, want[i].resource);
            EXPECT_EQ(fr.Font_Props.Is_Cyrillic, want[i].cyrillic);
            if (want[i].glyphs >= 0) {
                EXPECT_EQ(fr.GlyphsCount, want[i].glyphs);
            } else {
                EXPECT_GT(fr.GlyphsCount, 0);
            }
            EXPECT_EQ(fr.GlyphsCountReal, want[i].glyphs_real);
            EXPECT_EQ(fr.LFontW.lfHeight, -16); // counting glyphs does not change the description
            EXPECT_TRUE(fr.Font_Props.FaceName.isEmpty());
            EXPECT_EQ(font_resource_load_count(fr.FFName_Corrected), 0);
        }
    }

    QStringList step19 = example_record(cyr);
    step19.removeLast();
    step19[8] = cyr;
    step19[18] = QStringLiteral("0"); // the line wins over the font
    const Records got = read_all(list_with(QStringList { QStringLiteral("LetternestList5"), QStringLiteral("#step:19") } + step19));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0]->Font_Props.Is_Cyrillic);
    EXPECT_EQ(got[0]->GlyphsCount, 8);
    EXPECT_EQ(got[0]->GlyphsCountReal, 9u);
    EXPECT_EQ(got[0]->Font_Props.FaceName, u"Sample Face");
    EXPECT_EQ(font_resource_load_count(got[0]->FFName_Corrected), 0);
}

TEST_F(LnlFile, VersionFiveListOpensNoFontFile)
{
    // shapes.ttf has Cyrillic and 11 characters; the list says otherwise, and the list wins.
    const QString font = copy_fixture("shapes.ttf", QStringLiteral("shapes.ttf"));
    copy_fixture("type1.pfb", QStringLiteral("t1.pfb"));
    const QString pfm = copy_fixture("type1.pfm", QStringLiteral("t1.pfm"));
    QStringList tt = example_record(font);
    tt[8] = font;
    tt[18] = QStringLiteral("0");
    QStringList t1 = example_record(pfm);
    t1[8] = QString();
    const Records got = read_all(list_with(v5_header() + tt + t1));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0]->Font_Props.Is_Cyrillic);
    EXPECT_EQ(got[0]->GlyphsCount, 42);
    // The real glyph count would need the font opened.
    EXPECT_EQ(got[0]->GlyphsCountReal, 0u);
    // A Type 1 font is not marked broken for lacking what only TrueType fonts have.
    EXPECT_FALSE(got[1]->Load_Error);
    EXPECT_EQ(got[1]->FFName_Corrected, Get_Font_Resource_Name(pfm));
    EXPECT_EQ(got[1]->FontName, u"Sample");
    EXPECT_FALSE(QFile::exists(ln_cache_path(font)));
    for (const auto& fr : got)
        EXPECT_EQ(font_resource_load_count(fr->FFName_Corrected), 0);
}

TEST_F(LnlFile, StarRecordTakesDescriptionAndNameFromTheFont)
{
    const QString font = copy_fixture("plain.ttf", QStringLiteral("a.ttf"));
    QStringList rec = example_record(font);
    rec[1] = QStringLiteral("*");
    rec[8] = font;
    rec[6] = QStringLiteral("not\ta\tdescription");
    const QString list = list_with(v5_header() + rec);

    for (bool use_cache : { false, true }) {
        const Records got = read_all(list, use_cache);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_FALSE(got[0]->Load_Error);
        EXPECT_EQ(got[0]->FontName, u"LN Plain");
        EXPECT_EQ(logfont_face_name(got[0]->LFontW), u"LN Plain");
        EXPECT_EQ(got[0]->LFontW.lfHeight, -16);
        EXPECT_EQ(QFile::exists(ln_cache_path(font)), use_cache);
        EXPECT_EQ(font_resource_load_count(font), 0);
    }
}

TEST_F(LnlFile, InstalledAndSystemFlagsComeFromTheNameLists)
{
    const QString font = copy_fixture("plain.ttf", QStringLiteral("a.ttf"));
    const QString gone = path(QStringLiteral("gone.ttf"));
    const QStringList installed_before = Installed_Font_Names().names();
    const QStringList system_before = System_Font_Files().names();
    // A file counts as installed by its family and style, without regard to case; its family
    // alone (its face name) is not enough.
    Installed_Font_Names().assign({ QStringLiteral("SAMPLE FAMILY regular"), QStringLiteral("Other") });
    System_Font_Files().assign({ font, gone });

    QStringList other_name = example_record(font);
    other_name[1] = QStringLiteral("Other");
    other_name[10] = QStringLiteral("Other");
    const Records got = read_all(list_with(v5_header() + example_record(font) + other_name + example_record(gone)));
    Installed_Font_Names().assign(installed_before);
    System_Font_Files().assign(system_before);

    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0]->F_is_Installed_Font);
    EXPECT_TRUE(got[0]->F_is_System_Font);
    EXPECT_FALSE(got[1]->F_is_Installed_Font);
    EXPECT_TRUE(got[1]->F_is_System_Font);
    // A missing file is neither.
    EXPECT_FALSE(got[2]->F_is_Installed_Font);
    EXPECT_FALSE(got[2]->F_is_System_Font);
}

TEST_F(LnlFile, SystemFontMarkFindsAFontStoredWithDots)
{
    const QString font = copy_fixture("plain.ttf", QStringLiteral("sys/a.ttf"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("sys/x"))));
    const QStringList system_before = System_Font_Files().names();
    System_Font_Files().assign({ font });
    const Records got = read_all(list_with(v5_header() + example_record(path(QStringLiteral("sys/x/../a.ttf")))
        + example_record(QStringLiteral("sys/./a.ttf"))));
    System_Font_Files().assign(system_before);

    ASSERT_EQ(got.size(), 2u);
    for (const auto& fr : got) {
        EXPECT_EQ(record_file_path(*fr), font);
        EXPECT_TRUE(fr->F_is_System_Font);
    }
}

// A list of nothing but empty lines is passed over quickly, but still in steps that show
// progress and can be broken off, like a list of real records.
TEST_F(LnlFile, BreakingStopsAReadThatPassesOverEmptyLines)
{
    const QString font = copy_fixture("plain.ttf", QStringLiteral("a.ttf"));
    QByteArray bytes = "LetternestList5\r\n#step:1\r\n" + QByteArray(300000, '\n') + font.toUtf8() + "\r\n";
    const QString list = path(QStringLiteral("empty-lines.lnl"));
    ASSERT_TRUE(write_bytes(list, bytes));

    for (bool do_break : { false, true }) {
        SCOPED_TRACE(do_break);
        Catalogue c;
        int moves = 0;
        QObject::connect(&c, &Catalogue::progress_moved, [&](int) {
            ++moves;
            if (do_break)
                c.break_list_file_reads();
        });
        c.Fill_List_From_LNL(list, true, false);
        EXPECT_EQ(c.Matrix_Orig.size(), do_break ? 0u : 1u);
        if (do_break) {
            EXPECT_EQ(moves, 1);
        } else {
            EXPECT_GT(moves, 1); // progress while passing over the empty lines too
        }
    }
}

// A list with more fonts than any collection is refused with a message before a record is
// made; what the catalogue holds stays, and the list does not become one of its sources.
TEST_F(LnlFile, ListOverTheLimitIsRefusedAndTheCatalogueKept)
{
    const QString font = copy_fixture("plain.ttf", QStringLiteral("a.ttf"));
    const QString small = list_with(v5_header() + example_record(font), QStringLiteral("small.lnl"));
    // One-letter paths, one more than allowed: 10 MB, counted without making a record.
    const QString huge = path(QStringLiteral("huge.lnl"));
    ASSERT_TRUE(write_bytes(huge, "LetternestList5\n#step:1\n" + QByteArray("a\n").repeated(kMaxListRecords + 1)));
    const QString message = QStringLiteral("The list %1 was not opened: it holds more than %2 fonts, more than any real collection.")
                                .arg(QDir::toNativeSeparators(huge), QLocale().toString(kMaxListRecords));

    Catalogue c;
    QStringList told;
    QObject::connect(&c, &Catalogue::list_refused, [&](const QString& why) { told << why; });
    c.Fill_List_From_LNL(small, true, false);
    ASSERT_EQ(c.Matrix_Orig.size(), 1u);

    // Opened on its own, as "Open list..." does: the catalogue is cleared only for a list that is read.
    c.Fill_List_From_LNL(huge, true, false);
    EXPECT_EQ(told, QStringList { message });
    EXPECT_EQ(c.Matrix_Orig.size(), 1u);
    EXPECT_EQ(c.Matrix.size(), 1u);
    EXPECT_EQ(c.F_Multiple_Loaded_LNL().items(), QStringList { small });

    // Among other paths: the others load.
    c.Fill_List_From_FileList({ huge, small }, false, false, false);
    EXPECT_EQ(told, QStringList(2, message));
    EXPECT_EQ(c.Matrix_Orig.size(), 2u);
    EXPECT_FALSE(c.F_Multiple_Loaded_LNL().contains(huge));
    EXPECT_TRUE(c.F_Multiple_Loaded_LNL().contains(small));
}
