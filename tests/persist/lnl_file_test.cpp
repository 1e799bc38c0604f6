/*
 * Tests the font-list reader LnlReader and the writer Save_LNL, along with the shared readers of
 * set, tag and text files. Lists are either built from the fixture's header and twenty-line
 * example records (v5_header, example_record, list_with) or saved from TFontRec records made by
 * record_of. They are then read back with read_all, which takes one record per call from
 * LnlReader::next. The cases check field parsing and fallback defaults, how the header and step
 * line split records, how fonts are found again when a list moves, odd file names, the record
 * limit, appending, save failures, FIFOs, and large or random input.
 */
#include "persist/lnl_file.h"

#include "fontfile/font_props.h"
#include "fontfile/logfont_cache.h"
#include "persist/lgset_file.h"
#include "persist/lnl_fixture.h"
#include "persist/text_lines.h"
#include "platform/font_registry.h"
#include "records/resource_name.h"
#include "byte_named_files.h"
#include "non_regular_files.h"

#include <random>

namespace {

// The records of a list as the file gives them.
Records read_all(const QString& list)
{
    // Only the record is kept from next(). The tag cache is supplied by read_records for each
    // call.
    return read_records(list, [](LnlReader& reader, TagFileCache& tags) { return reader.next(tags).fr; });
}

// A record made the way the catalogue makes one: the font loaded, its description and
// properties read from it.
std::unique_ptr<TFontRec> record_of(const QString& font_path)
{
    auto fr = std::make_unique<TFontRec>();
    // font_path must contain a slash. Dir is everything before the last slash and FName everything
    // after it.
    const qsizetype slash = font_path.lastIndexOf(u'/');
    fr->Dir = font_path.left(slash);
    fr->FName = font_path.sliced(slash + 1);
    // The resource name is worked out first, because the logfont is read through it and the face
    // name is then taken from the logfont.
    fr->FFName_Corrected = Get_Font_Resource_Name(font_path);
    fr->LFontW = Get_Font_LogFont(fr->FFName_Corrected, font_path, false);
    fr->FontName = logfont_face_name(fr->LFontW);
    // The font is loaded under its resource name before its properties are read. Both steps are
    // checked, so a broken fixture is reported with its path.
    ScopedLoad load(fr->FFName_Corrected);
    EXPECT_TRUE(load.ok()) << font_path.toStdString();
    EXPECT_TRUE(Read_Font_Props(fr.get())) << font_path.toStdString();
    fr->LFontW.lfHeight = -16; // the props reading leaves its screen size behind
    return fr;
}

// Compares the fields a saved list is expected to give back. Fields such as Sel, Font_Width_Curr
// and GlyphsCountReal are not compared, so changing them has no effect on these checks.
void expect_same_saved_fields(const TFontRec& got, const TFontRec& want)
{
    EXPECT_EQ(got.Dir, want.Dir);
    EXPECT_EQ(got.FName, want.FName);
    EXPECT_EQ(got.FontName, want.FontName);
    EXPECT_EQ(got.FFName_Corrected, want.FFName_Corrected);
    // LFontW is compared with ==, and the face name is printed on failure so a mismatch can be
    // read.
    EXPECT_TRUE(got.LFontW == want.LFontW) << logfont_face_name(got.LFontW).toStdString();
    EXPECT_EQ(got.Glyphseek_Match, want.Glyphseek_Match);
    EXPECT_EQ(got.Glyphseek_Percent, want.Glyphseek_Percent);
    EXPECT_EQ(got.Glyphseek_Aspect, want.Glyphseek_Aspect);
    EXPECT_EQ(got.Font_Props.FaceName, want.Font_Props.FaceName);
    EXPECT_EQ(got.Font_Props.FamilyName, want.Font_Props.FamilyName);
    EXPECT_EQ(got.Font_Props.FullName, want.Font_Props.FullName);
    EXPECT_EQ(got.Font_Props.StyleName, want.Font_Props.StyleName);
    EXPECT_EQ(got.Font_Props.Styles, want.Font_Props.Styles);
    EXPECT_EQ(got.Font_Props.Font_Type, want.Font_Props.Font_Type);
    EXPECT_EQ(got.Font_Props.Is_Cyrillic, want.Font_Props.Is_Cyrillic);
    EXPECT_EQ(got.GlyphsCount, want.GlyphsCount);
    // A record read back must also have loaded its font.
    EXPECT_FALSE(got.Load_Error);
}

} // namespace

TEST_F(LnlFile, ExampleRecordReadsAsItsFieldsSay)
{
    const QString font = copy_fixture("plain.ttf", QStringLiteral("fonts/a.ttf"));
    const QString list = list_with(v5_header() + example_record(font));
    // The tag file sits beside the font. Its [A.TTF] section matches a.ttf despite the case
    // difference, and star=1,4 should set categories 1 and 4 checked at the end.
    ASSERT_TRUE(write_bytes(path(QStringLiteral("fonts/")) + kTagFileName, "[A.TTF]\r\nstar=1,4\r\n"));

    LnlReader reader(list);
    ASSERT_TRUE(reader.valid());
    // 22 lines are the two header lines plus one twenty-line record. The position starts at 2,
    // just past the header, and reaches 22 after that record.
    EXPECT_EQ(reader.line_count(), 22);
    EXPECT_EQ(reader.position(), 2);
    ASSERT_TRUE(reader.has_next());
    TagFileCache tags;
    const auto fr = reader.next(tags).fr;
    ASSERT_NE(fr, nullptr);
    EXPECT_EQ(reader.position(), 22);
    EXPECT_FALSE(reader.has_next());

    EXPECT_FALSE(fr->Load_Error);
    EXPECT_EQ(fr->Dir, path(QStringLiteral("fonts")));
    EXPECT_EQ(fr->FName, u"a.ttf");
    EXPECT_EQ(fr->FontName, u"Sample");
    EXPECT_EQ(fr->Glyphseek_Match, 3);
    EXPECT_EQ(fr->Glyphseek_Percent, 0.25f);
    EXPECT_EQ(fr->Glyphseek_Aspect, 1.5f);
    EXPECT_EQ(fr->LFontW.lfHeight, -16);
    EXPECT_EQ(fr->LFontW.lfWeight, 400);
    EXPECT_EQ(fr->LFontW.lfCharSet, 1);
    EXPECT_EQ(fr->LFontW.lfQuality, 0);
    EXPECT_EQ(logfont_face_name(fr->LFontW), u"Sample");
    // The stored resource name is taken as written, in this system's separators.
    EXPECT_EQ(fr->FFName_Corrected, u"D:/Stored/resource.ttf");
    EXPECT_EQ(fr->Font_Props.FaceName, u"Sample Face");
    EXPECT_EQ(fr->Font_Props.FamilyName, u"Sample Family");
    EXPECT_EQ(fr->Font_Props.FullName, u"Sample Full");
    EXPECT_EQ(fr->Font_Props.StyleName, u"Regular");
    EXPECT_EQ(fr->Font_Props.Styles, 33u);
    EXPECT_EQ(fr->Font_Props.Font_Type, 1u);
    EXPECT_TRUE(fr->Font_Props.Is_Cyrillic);
    EXPECT_EQ(fr->GlyphsCount, 42);
    // The real glyph count is not taken from the list, so it stays 0.
    EXPECT_EQ(fr->GlyphsCountReal, 0u);
    EXPECT_FALSE(fr->F_is_System_Font);
    EXPECT_FALSE(fr->F_is_Installed_Font);
    TTagsSwithes tagged;
    tagged[1] = tagged[4] = true;
    EXPECT_EQ(fr->Categories, tagged);
}

TEST_F(LnlFile, LogfontLineIsParsedStrictly)
{
    struct Case {
        const char* line;
        bool ok;
        int32_t height;
        uint8_t italic;      // a one-byte field keeps its low byte
        uint8_t charset;
        const char16_t* face;
    };
    // The line holds thirteen tab-separated numbers and then the face name, which takes the rest
    // of the line, tabs included. Forty digits of face name come back as 31. Italic 257 keeps its
    // low byte, 1, and charset -1 becomes 255. Thirteen numbers with no face give an empty face. A
    // word in a number field, a value past int32 such as 2147483648, an empty field, or an empty
    // line fail the whole record.
    const Case cases[] = {
        { "-16\t0\t0\t0\t400\t0\t0\t0\t1\t0\t0\t0\t0\tSample", true, -16, 0, 1, u"Sample" },
        { "12\t0\t0\t0\t700\t257\t0\t0\t-1\t0\t0\t0\t0\tX", true, 12, 1, 255, u"X" },
        { "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\tTabbed\tFace", true, 1, 0, 0, u"Tabbed\tFace" },
        { "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0123456789012345678901234567890123456789", true, 1, 0, 0,
          u"0123456789012345678901234567890" },
        { "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0", true, 1, 0, 0, u"" },
        { "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\tShort", false, 0, 0, 0, u"" },
        { "1\t0\t0\t0\tbold\t0\t0\t0\t0\t0\t0\t0\t0\tX", false, 0, 0, 0, u"" },
        { "2147483648\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\tX", false, 0, 0, 0, u"" },
        { "1\t\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\tX", false, 0, 0, 0, u"" },
        { "", false, 0, 0, 0, u"" },
    };
    const QString font = copy_fixture("plain.ttf", QStringLiteral("a.ttf"));
    QStringList lines = v5_header();
    for (const Case& c : cases) {
        QStringList rec = example_record(font);
        rec[6] = QString::fromUtf8(c.line);
        lines += rec;
    }
    const Records got = read_all(list_with(lines));
    // A failing logfont still yields a record, so the records line up with the cases by index.
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        const Case& c = cases[i];
        const TFontRec& fr = *got[i];
        SCOPED_TRACE(c.line);
        EXPECT_EQ(fr.Load_Error, !c.ok);
        if (!c.ok) {
            EXPECT_TRUE(fr.FontName.isEmpty()); // the rest of the record was not read
            continue;
        }
        EXPECT_EQ(fr.FontName, u"Sample");
        EXPECT_EQ(fr.LFontW.lfHeight, c.height);
        EXPECT_EQ(fr.LFontW.lfItalic, c.italic);
        EXPECT_EQ(fr.LFontW.lfCharSet, c.charset);
        EXPECT_EQ(logfont_face_name(fr.LFontW), QString::fromUtf16(c.face));
    }
}

TEST_F(LnlFile, BadNumbersInOtherFieldsFallBackToDefaults)
{
    struct Case {
        int offset;
        const char* text;
        std::function<bool(const TFontRec&)> holds;
    };
    // Each case replaces one line of the example record. A bad value gives that field its default
    // while the record still loads. The percentage falls back to 1.0 for a comma decimal, an
    // overflowing 1e99, or nan. The aspect accepts exponent form, so 2.5e-3 reads as 0.0025. The
    // Cyrillic flag is false only for "0" or "FALSE"; any other text, including "maybe", reads as
    // true.
    const Case cases[] = {
        { 2, "many", [](const TFontRec& r) { return r.Glyphseek_Match == 0; } },
        { 3, "1,5", [](const TFontRec& r) { return r.Glyphseek_Percent == 1.0f; } },
        { 3, "1e99", [](const TFontRec& r) { return r.Glyphseek_Percent == 1.0f; } },
        { 3, "nan", [](const TFontRec& r) { return r.Glyphseek_Percent == 1.0f; } },
        { 4, "wide", [](const TFontRec& r) { return r.Glyphseek_Aspect == 0.0f; } },
        { 4, "2.5e-3", [](const TFontRec& r) { return r.Glyphseek_Aspect == 0.0025f; } },
        { 13, "-1", [](const TFontRec& r) { return r.Font_Props.Styles == 0; } },
        { 14, "", [](const TFontRec& r) { return r.Font_Props.Font_Type == 0; } },
        { 18, "0", [](const TFontRec& r) { return !r.Font_Props.Is_Cyrillic; } },
        { 18, "5", [](const TFontRec& r) { return r.Font_Props.Is_Cyrillic; } },
        { 18, "FALSE", [](const TFontRec& r) { return !r.Font_Props.Is_Cyrillic; } },
        { 18, "True", [](const TFontRec& r) { return r.Font_Props.Is_Cyrillic; } },
        { 18, "maybe", [](const TFontRec& r) { return r.Font_Props.Is_Cyrillic; } },
        { 19, "12x", [](const TFontRec& r) { return r.GlyphsCount == 0; } },
    };
    const QString font = copy_fixture("plain.ttf", QStringLiteral("a.ttf"));
    QStringList lines = v5_header();
    for (const Case& c : cases) {
        QStringList rec = example_record(font);
        rec[c.offset] = QString::fromUtf8(c.text);
        lines += rec;
    }
    const Records got = read_all(list_with(lines));
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        // The offset and text identify a failing case, since the check itself is a lambda.
        EXPECT_TRUE(cases[i].holds(*got[i])) << "offset " << cases[i].offset << " '" << cases[i].text << "'";
        EXPECT_FALSE(got[i]->Load_Error) << cases[i].text;
    }
}

TEST_F(LnlFile, SavedRecordsReadBackTheSame)
{
    Records saved;
    // The fixtures span TrueType, CFF OpenType, a Type 1 pair of .pfm and .pfb, and a lone .pfb
    // with its .afm, so each kind of resource name is saved and read back.
    for (const char* name : { "plain.ttf", "cyr_a_only.ttf", "styles.ttf", "cff.otf" })
        saved.push_back(record_of(copy_fixture(name, QStringLiteral("fonts/") + QLatin1String(name))));
    copy_fixture("type1.pfb", QStringLiteral("fonts/type1.pfb"));
    saved.push_back(record_of(copy_fixture("type1.pfm", QStringLiteral("fonts/type1.pfm"))));
    // A Type 1 outline file alone, with its .afm, as Linux ships them.
    copy_fixture("type1.afm", QStringLiteral("fonts/lone/t.afm"));
    saved.push_back(record_of(copy_fixture("type1.pfb", QStringLiteral("fonts/lone/t.pfb"))));
    // Values chosen to test exact round trips: floats such as 1/3 and 123456.789 must come back
    // bit for bit.
    saved[0]->Glyphseek_Match = 17;
    saved[0]->Glyphseek_Percent = 0.1f;
    saved[0]->Glyphseek_Aspect = 1.0f / 3;
    saved[1]->Glyphseek_Percent = 123456.789f;
    saved[2]->Font_Width_Curr = 321;
    // Names the font services never give but a user's list may hold.
    saved[3]->FontName = QStringLiteral("Ünïcødé Шрифт");
    set_logfont_face_name(saved[3]->LFontW, QStringLiteral("Face\twith tab"));
    saved[3]->LFontW.lfItalic = 255;
    // The lowest int32 and an italic of 255 test the ends of the logfont's numeric ranges.
    saved[3]->LFontW.lfWidth = -2147483647 - 1;

    const QString list = path(QStringLiteral("saved.lnl"));
    ASSERT_TRUE(Save_LNL(list, saved, false, false, {}));
    // A saved list always starts with the version 5 header and a step of 20, written with CRLF.
    EXPECT_TRUE(file_bytes(list).startsWith("LetternestList5\r\n#step:20\r\n"));

    const Records got = read_all(list);
    ASSERT_EQ(got.size(), saved.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(saved[i]->FName.toStdString());
        expect_same_saved_fields(*got[i], *saved[i]);
    }
    EXPECT_TRUE(got[3]->Font_Props.Is_Cyrillic);
    // The .pfm record's resource name joins the .pfm and .pfb paths with '|'.
    EXPECT_EQ(got[4]->FFName_Corrected, path(QStringLiteral("fonts/type1.pfm|")) + path(QStringLiteral("fonts/type1.pfb")));
    // The lone .pfb needs no partner in its resource name.
    EXPECT_EQ(got[5]->FFName_Corrected, path(QStringLiteral("fonts/lone/t.pfb")));
    EXPECT_EQ(got[5]->Font_Props.FamilyName, u"LN Type One");
}

TEST_F(LnlFile, SavingWritesEachRecordsPlaceCountingEmptySlots)
{
    const QString font = copy_fixture("plain.ttf", QStringLiteral("a.ttf"));
    Records matrix;
    for (int i = 0; i < 4; ++i) {
        // Slot 1 is empty and slot 2 is not selected, which gives different record sets for the
        // two save modes.
        matrix.push_back(i == 1 ? nullptr : std::make_unique<TFontRec>());
        if (matrix.back()) {
            matrix.back()->Dir = dir.path();
            matrix.back()->FName = QStringLiteral("a.ttf");
            matrix.back()->FontName = QStringLiteral("Font %1").arg(i);
            matrix.back()->Sel = i != 2;
        }
    }
    struct Case {
        bool sel_only;
        std::vector<int> indexes;
    };
    // Saving everything writes slots 0, 2 and 3, skipping the null slot. Saving only the selection
    // writes 0 and 3.
    for (const Case& c : { Case { false, { 0, 2, 3 } }, Case { true, { 0, 3 } } }) {
        const QString list = path(QStringLiteral("places.lnl"));
        ASSERT_TRUE(Save_LNL(list, matrix, c.sel_only, false, {}));
        const QStringList lines = split_lines(QString::fromUtf8(file_bytes(list)));
        // Two header lines plus twenty lines for each record written.
        ASSERT_EQ(lines.size(), 2 + 20 * qsizetype(c.indexes.size())) << c.sel_only;
        for (size_t k = 0; k < c.indexes.size(); ++k) {
            EXPECT_EQ(lines[2 + 20 * k], dir.path() + QStringLiteral("/a.ttf"));
            EXPECT_EQ(lines[2 + 20 * k + 1], QStringLiteral("Font %1").arg(c.indexes[k]));
            EXPECT_EQ(lines[2 + 20 * k + 5], QString::number(c.indexes[k])) << c.sel_only;
        }
    }
}

TEST_F(LnlFile, LineBreaksInsideFieldsDoNotShiftLaterRecords)
{
    const QString font = copy_fixture("plain.ttf", QStringLiteral("a.ttf"));
    Records matrix;
    // A CR and LF inside a field would otherwise split it into extra lines and shift every later
    // record.
    for (const char* name : { "Two\r\nLines", "Next" }) {
        auto fr = std::make_unique<TFontRec>();
        fr->Dir = dir.path();
        fr->FName = QStringLiteral("a.ttf");
        fr->FontName = QString::fromUtf8(name);
        fr->Font_Props.FullName = QStringLiteral("Full\nName");
        matrix.push_back(std::move(fr));
    }
    const QString list = path(QStringLiteral("breaks.lnl"));
    ASSERT_TRUE(Save_LNL(list, matrix, false, false, {}));
    const Records got = read_all(list);
    ASSERT_EQ(got.size(), 2u);
    // The line-break characters are dropped on saving, so "Two\r\nLines" reads back as "TwoLines"
    // and the next record starts where it should.
    EXPECT_EQ(got[0]->FontName, u"TwoLines");
    EXPECT_EQ(got[1]->FontName, u"Next");
    EXPECT_EQ(got[1]->Font_Props.FullName, u"FullName");
}

// File names may hold a backslash, bytes that are not UTF-8, CR or LF. The first two come
// back from a list as the same files; a list of lines cannot hold the others, so their records
// are left out and counted instead of being saved under a name that is another file's.
TEST_F(LnlFile, OddFileNamesRoundTripOrAreCounted)
{
    const RemoveTreeOnExit cleanup { dir.path() };
    const QByteArray font = file_bytes(fixture("plain.ttf"));
    Records matrix;
    for (const QByteArray& name : { QByteArray("back\\slash.ttf"), QByteArray("caf\xE9.ttf"), QByteArray("line\nbreak.ttf"),
                                   QByteArray("car\rriage.ttf"), QByteArray("plain.ttf") }) {
        // The folder and file name are joined as bytes, so "caf\xE9" reaches the file system as a
        // single non-UTF-8 byte.
        ASSERT_TRUE(write_named_file(QFile::encodeName(dir.path()) + '/' + name, font)) << name.toStdString();
        matrix.push_back(record_of(from_name_bytes(QFile::encodeName(dir.path()) + '/' + name)));
    }
    // A record of a font name only has no path to store; it comes back as a failed record that
    // still says which font it was.
    matrix.push_back(std::make_unique<TFontRec>());
    matrix.back()->FontName = QStringLiteral("Installed Face");

    const QString list = path(QStringLiteral("odd.lnl"));
    const LnlSaveResult saved = Save_LNL(list, matrix, false, false, {});
    ASSERT_TRUE(saved);
    // The two left out are the names holding LF and CR.
    EXPECT_EQ(saved.left_out, 2);
    // The non-UTF-8 byte is written into the list as-is.
    EXPECT_TRUE(file_bytes(list).contains("/caf\xE9.ttf\r\n"));

    const Records got = read_all(list);
    ASSERT_EQ(got.size(), 4u);
    for (size_t k : { 0u, 1u, 2u }) {
        // Read records 0, 1 and 2 come from matrix slots 0, 1 and 4, because slots 2 and 3 were
        // left out. Read record 3 is the name-only entry.
        const size_t from = k == 0 ? 0 : k == 1 ? 1 : 4;
        SCOPED_TRACE(matrix[from]->FName.toStdString());
        EXPECT_FALSE(got[k]->Load_Error);
        EXPECT_EQ(record_file_path(*got[k]), record_file_path(*matrix[from]));
        EXPECT_EQ(got[k]->FFName_Corrected, matrix[from]->FFName_Corrected);
    }
    EXPECT_TRUE(got[3]->Dir.isEmpty());
    EXPECT_TRUE(got[3]->FName.isEmpty());
    EXPECT_TRUE(got[3]->Load_Error);
    EXPECT_EQ(got[3]->FontName, u"Installed Face");
    // The message reports the count given to it.
    EXPECT_EQ(left_out_message(2), QStringLiteral("2 font(s) left out of the list: their file paths hold a line break, which a list file cannot store."));
}

TEST_F(LnlFile, MovedListFindsItsFontsAtTheSameRelativePlaces)
{
    const QString a = copy_fixture("plain.ttf", QStringLiteral("moved/sub/a.ttf"));
    const QString b = copy_fixture("cyr_a_only.ttf", QStringLiteral("moved/b.ttf"));
    const QString c = copy_fixture("plain.ttf", QStringLiteral("moved/c.ttf"));
    copy_fixture("type1.pfb", QStringLiteral("moved/t1/x.pfb"));
    const QString pfm = copy_fixture("type1.pfm", QStringLiteral("moved/t1/x.pfm"));
    // The file name alone must not match in the list's folder: a.ttf there is another font.
    QStringList lines = v5_header();
    // b and c were in one folder, which is not here: the second is found as the first was.
    for (const char* stored : { "D:\\Fonts\\sub\\a.ttf", "D:/Fonts/b.ttf", "D:/Fonts/c.ttf", "E:\\Old\\Deep\\t1\\x.pfm", "D:\\Fonts\\gone.ttf" }) {
        // Each stored path is absolute in the old place. The font is found under the list's folder
        // by the stored path's trailing folders. For example, D:\Fonts\sub\a.ttf is found as
        // moved/sub/a.ttf, and E:\Old\Deep\t1\x.pfm as moved/t1/x.pfm.
        QStringList rec = example_record(QString::fromUtf8(stored));
        rec[8] = QString::fromUtf8(stored);
        lines += rec;
    }
    const Records got = read_all(list_with(lines, QStringLiteral("moved/list.lnl")));
    ASSERT_EQ(got.size(), 5u);

    const QString found[] = { a, b, c, pfm };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(got[i]->Load_Error);
        EXPECT_EQ(got[i]->Dir + u'/' + got[i]->FName, found[i]);
        // The stored resource name points to the old place; it is worked out anew.
        EXPECT_EQ(got[i]->FFName_Corrected, Get_Font_Resource_Name(found[i]));
        EXPECT_EQ(got[i]->FontName, u"Sample");
    }
    // A font not found keeps its stored place, with backslashes turned into slashes.
    EXPECT_TRUE(got[4]->Load_Error);
    EXPECT_EQ(got[4]->Dir, u"D:/Fonts");
    EXPECT_EQ(got[4]->FName, u"gone.ttf");
}

TEST_F(LnlFile, StoredPathsAreCleanedAndRelativeOnesTakenFromTheListsFolder)
{
    const QString font = copy_fixture("plain.ttf", QStringLiteral("fonts/a.ttf"));
    const QString beside = copy_fixture("plain.ttf", QStringLiteral("lists/b.ttf"));
    // Fonts where the working folder or a climb out of the list's folder would find them.
    copy_fixture("cyr_a_only.ttf", QStringLiteral("fonts/b.ttf"));
    copy_fixture("cyr_a_only.ttf", QStringLiteral("outside.ttf"));
    struct Case {
        QString stored;
        QString path; // Dir/FName of the record
        bool found;
    };
    // Relative stored paths are resolved against the list's folder and cleaned of "." and "..",
    // whichever separator they use.
    const Case cases[] = {
        { QStringLiteral("b.ttf"), beside, true },
        { QStringLiteral("../fonts/a.ttf"), font, true },
        { QStringLiteral("..\\fonts\\.\\a.ttf"), font, true },
        { path(QStringLiteral("lists/../fonts/./a.ttf")), font, true },
        // Relocation looks inside the list's folder only.
        { QStringLiteral("D:\\Old\\..\\..\\..\\outside.ttf"), QStringLiteral("D:/outside.ttf"), false },
    };
    QStringList lines = v5_header();
    // Only the stored path changes from case to case; the other nineteen lines are the example's.
    for (const Case& c : cases)
        lines += example_record(c.stored);
    const QString list = list_with(lines, QStringLiteral("lists/list.lnl"));

    const QString working = QDir::currentPath();
    // The working folder is set to fonts/, where a different b.ttf exists. If "b.ttf" were
    // resolved against the working folder, it would match the wrong font.
    ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("fonts"))));
    const Records got = read_all(list);
    // The working folder is restored before any ASSERT, so a failure cannot leave it changed.
    QDir::setCurrent(working);

    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.stored.toStdString());
        // The last case cleans to D:/outside.ttf, since it cannot climb above the drive. It is not
        // looked for outside the list's folder, even though outside.ttf exists one level above it.
        EXPECT_EQ(got[i]->Dir + u'/' + got[i]->FName, c.path);
        EXPECT_EQ(got[i]->Load_Error, !c.found);
        // The stored resource name was for the path as stored.
        if (c.found) {
            EXPECT_EQ(got[i]->FFName_Corrected, Get_Font_Resource_Name(c.path));
        }
    }
}

TEST_F(LnlFile, MissingFontKeepsItsRecordWithoutNames)
{
    QStringList rec = example_record(path(QStringLiteral("nowhere/gone.ttf")));
    const Records got = read_all(list_with(v5_header() + rec));
    ASSERT_EQ(got.size(), 1u);
    const TFontRec& fr = *got[0];
    EXPECT_TRUE(fr.Load_Error);
    EXPECT_EQ(fr.Dir, path(QStringLiteral("nowhere")));
    EXPECT_EQ(fr.FName, u"gone.ttf");
    // Names that come from the font file stay empty when the file is missing.
    EXPECT_TRUE(fr.FontName.isEmpty());
    EXPECT_TRUE(fr.Font_Props.FaceName.isEmpty());
    EXPECT_TRUE(fr.Font_Props.FamilyName.isEmpty());
    EXPECT_TRUE(fr.Font_Props.FullName.isEmpty());
    // What the font file is not needed for stays.
    EXPECT_EQ(fr.Font_Props.StyleName, u"Regular");
    EXPECT_EQ(fr.Glyphseek_Match, 3);
    EXPECT_EQ(fr.GlyphsCount, 42);
}

// A list of fonts that are not there is read as failed records, which may come by the million:
// each keeps what it shows and what saving writes back, and not a byte more.
TEST_F(LnlFile, FailedRecordsShareTheirFolderAndKeepNoSpareRoom)
{
    // One line per record, with paths relative to the list's folder (dir). None of these files
    // exists.
    const QString list = list_with({ "LetternestList5", "#step:1", "a", "b", "sub/c", "sub/d" }, QStringLiteral("gone.lnl"));
    const Records got = read_all(list);
    ASSERT_EQ(got.size(), 4u);
    for (const auto& fr : got) {
        SCOPED_TRACE(fr->FName.toStdString());
        EXPECT_TRUE(fr->Load_Error);
        // A failed record's resource name is its own file path.
        EXPECT_EQ(fr->FFName_Corrected, record_file_path(*fr));
        // No string keeps spare capacity beyond one character.
        for (const QString* s : { &fr->Dir, &fr->FName, &fr->FFName_Corrected })
            EXPECT_LE(s->capacity(), s->size() + 1) << s->toStdString();
    }
    EXPECT_EQ(got[0]->Dir, dir.path());
    EXPECT_EQ(got[2]->Dir, path(QStringLiteral("sub")));
    // The fonts of one folder hold one copy of its name.
    EXPECT_EQ(got[0]->Dir.constData(), got[1]->Dir.constData());
    EXPECT_EQ(got[2]->Dir.constData(), got[3]->Dir.constData());

    // Saved and read again, they are the same records, written the same way.
    const QString saved = path(QStringLiteral("saved.lnl"));
    const QString again = path(QStringLiteral("again.lnl"));
    ASSERT_TRUE(Save_LNL(saved, got, false, false, {}));
    const Records back = read_all(saved);
    ASSERT_TRUE(Save_LNL(again, back, false, false, {}));
    // The second save is byte-for-byte the same as the first, so reading and saving change
    // nothing.
    EXPECT_EQ(file_bytes(again), file_bytes(saved));
    ASSERT_EQ(back.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(record_file_path(*back[i]), record_file_path(*got[i]));
        EXPECT_EQ(back[i]->FFName_Corrected, got[i]->FFName_Corrected);
        EXPECT_TRUE(back[i]->LFontW == got[i]->LFontW);
        EXPECT_TRUE(back[i]->Load_Error);
    }
}

// More records than any collection holds: the list is refused before a record is made. Only
// records that name something count; the limit is the reader's to take.
TEST_F(LnlFile, ListWithMoreRecordsThanAllowedIsRefusedWhole)
{
    constexpr qsizetype limit = 3;
    const QStringList gone20 = example_record(path(QStringLiteral("gone.ttf")));
    const QStringList name_only = example_record(QString());
    const QStringList blank20(20, QString());
    struct Case {
        const char* name;
        QStringList lines;
        bool refused;
        size_t records;
    };
    // With a limit of 3: three one-line names pass and four are refused. Empty lines and lines of
    // whitespace do not count. Four full missing-font records are refused. Three full records with
    // a blank record and a 19-line cut-off record between them pass. Version 3 lists are cut into
    // seven-line records with no step line.
    const Case cases[] = {
        { "as many as allowed", { "LetternestList5", "#step:1", "a", "b", "c" }, false, 3 },
        { "one more", { "LetternestList5", "#step:1", "a", "b", "c", "d" }, true, 0 },
        { "lines naming nothing do not count", { "LetternestList5", "#step:1", "", "a", " ", "b", "", "\t", "c", "", "" }, false, 3 },
        { "twenty-line records", v5_header() + gone20 + gone20 + gone20 + gone20, true, 0 },
        { "blank and cut-off records do not count", v5_header() + gone20 + blank20 + gone20 + gone20 + gone20.mid(0, 19), false, 3 },
        { "font names without a path count", v5_header() + name_only + name_only + name_only + name_only, true, 0 },
        { "seven-line records", QStringList { "LetternestList3" } + gone20.mid(0, 7) + gone20.mid(0, 7) + gone20.mid(0, 7)
              + gone20.mid(0, 7), true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit is passed to the reader and checked when it opens the list, before any record
        // is read.
        LnlReader reader(list_with(c.lines, QStringLiteral("limit.lnl")), limit);
        EXPECT_EQ(reader.too_many_records(), c.refused);
        EXPECT_EQ(reader.valid(), !c.refused);
        TagFileCache tags;
        size_t records = 0;
        // next() gives a null record once the list is refused or used up.
        while (reader.next(tags).fr)
            ++records;
        EXPECT_EQ(records, c.records);
        EXPECT_FALSE(reader.has_next());
    }
}

TEST_F(LnlFile, HeaderAndStepDecideHowRecordsAreCut)
{
    const QString font = copy_fixture("plain.ttf", QStringLiteral("a.ttf"));
    const QStringList rec7 = example_record(font).mid(0, 7);
    const QStringList rec20 = example_record(font);
    struct Case {
        const char* name;
        QStringList lines;
        bool valid;
        int step;
        size_t records;
    };
    // With no step line, records are seven lines long. A step that does not fit an int (2^31, or
    // ten nines) or has text after it also falls back to 7 and the list stays valid. Step 0 or a
    // negative step makes the list invalid. Only the first ten characters after "#step:" are read:
    // "00000000207" gives "0000000020", which is 20. A step line in other case is not a step line,
    // so it becomes the first of seven record lines.
    const Case cases[] = {
        { "header only", { "LetternestList5" }, true, 7, 0 },
        { "header and step only", { "LetternestList5", "#step:20" }, true, 20, 0 },
        { "version 4 with step", QStringList { "LetternestList4", "#step:20" } + rec20 + rec20, true, 20, 2 },
        { "no step line", QStringList { "LetternestList3" } + rec7 + rec7, true, 7, 2 },
        { "cut-off last record", QStringList { "LetternestList5", "#step:20" } + rec20 + rec20.mid(0, 19), true, 20, 1 },
        { "header in other case", QStringList { "letternestlist5", "#step:20" } + rec20, false, 20, 0 },
        { "unknown version", QStringList { "LetternestList6", "#step:20" } + rec20, false, 20, 0 },
        { "empty file", {}, false, 7, 0 },
        { "step 0", QStringList { "LetternestList5", "#step:0" } + rec20, false, 0, 0 },
        { "negative step", QStringList { "LetternestList5", "#step:-20" } + rec20, false, -20, 0 },
        { "step 2^31", QStringList { "LetternestList5", "#step:2147483648" } + rec7, true, 7, 1 },
        { "step of ten nines", QStringList { "LetternestList5", "#step:9999999999" } + rec7, true, 7, 1 },
        { "largest step", QStringList { "LetternestList5", "#step:2147483647" } + rec20, true, 2147483647, 0 },
        { "step with text", QStringList { "LetternestList5", "#step:20 lines" } + rec7, true, 7, 1 },
        { "step past ten characters", QStringList { "LetternestList5", "#step:00000000207" } + rec20, true, 20, 1 },
        { "step line in other case", QStringList { "LetternestList5", "#STEP:20" } + rec7.mid(0, 6), true, 7, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString list = list_with(c.lines, QStringLiteral("cut.lnl"));
        LnlReader reader(list);
        EXPECT_EQ(reader.valid(), c.valid);
        // The line count includes the header and step lines, whatever the outcome.
        EXPECT_EQ(reader.line_count(), c.lines.size());
        if (c.valid) {
            // The step is only checked when the list is valid.
            EXPECT_EQ(reader.step(), c.step);
        }
        EXPECT_EQ(read_all(list).size(), c.records);
    }
}

TEST_F(LnlFile, RecordsThatNameNothingArePassedOver)
{
    const QString font = copy_fixture("plain.ttf", QStringLiteral("a.ttf"));
    const QString gone = path(QStringLiteral("gone.ttf"));
    const QStringList blank20(20, QString());
    QStringList no_path_no_name = example_record(QString());
    no_path_no_name[1] = QStringLiteral(" \t");
    QStringList name_only = example_record(QString());
    struct Case {
        const char* name;
        QStringList lines;
        QStringList paths; // Dir/FName of the records read, in order
    };
    // Empty records and records of blanks are skipped. A record with no path and a blank name is
    // skipped too.
    const Case cases[] = {
        { "one-line records", { "LetternestList5", "#step:1", "", font, "", "", " ", gone, "" }, { font, gone } },
        { "twenty-line records", v5_header() + blank20 + example_record(font) + no_path_no_name + blank20 + example_record(gone),
          { font, gone } },
        { "seven-line records", QStringList { "LetternestList3" } + blank20.mid(0, 7) + example_record(font).mid(0, 7), { font } },
        { "nothing but empty lines", QStringList { "LetternestList5", "#step:1" } + blank20, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Records got = read_all(list_with(c.lines));
        QStringList paths;
        for (const auto& fr : got)
            paths << fr->Dir + u'/' + fr->FName;
        EXPECT_EQ(paths, c.paths);
    }

    // A name without a path is still the user's entry: it is kept, as a font that cannot be found.
    name_only[1] = QStringLiteral("Sample");
    // Blank records ahead of it do not stop the name-only record from being read.
    const Records got = read_all(list_with(v5_header() + blank20 + name_only));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0]->Load_Error);
    EXPECT_TRUE(got[0]->FName.isEmpty());
}

TEST_F(LnlFile, LineEndingsAndByteOrderMarkAreAccepted)
{
    const QString font = copy_fixture("plain.ttf", QStringLiteral("a.ttf"));
    const QStringList lines = v5_header() + example_record(font);
    for (const char* eol : { "\n", "\r", "\r\n" }) {
        const QString list = path(QStringLiteral("eol.lnl"));
        // A UTF-8 byte-order mark is put in front of every variant.
        ASSERT_TRUE(write_bytes(list, "\xEF\xBB\xBF" + lines.join(QLatin1String(eol)).toUtf8()));
        const Records got = read_all(list);
        ASSERT_EQ(got.size(), 1u) << int(eol[0]);
        EXPECT_EQ(got[0]->FontName, u"Sample");
        EXPECT_EQ(got[0]->GlyphsCount, 42);
    }
}

TEST_F(LnlFile, AppendingToAnotherKindOfListLeavesItUntouched)
{
    const QString font = copy_fixture("plain.ttf", QStringLiteral("a.ttf"));
    Records matrix;
    matrix.push_back(std::make_unique<TFontRec>());
    matrix.back()->Dir = dir.path();
    matrix.back()->FName = QStringLiteral("a.ttf");

    // Each of these is not a list that can be appended to: another version, another step, no step
    // line, a step that is not a number or is written with too many characters, an empty file, or
    // an existing seven-line list.
    const QByteArray contents[] = {
        "LetternestList4\r\n#step:20\r\n",
        "LetternestList5\r\n#step:19\r\n",
        "LetternestList5\r\n",
        "LetternestList5\r\n#step:twenty\r\n",
        "LetternestList5\n#step:0000000000020\n",
        "",
        "\xEF\xBB\xBFLetternestList5\r\n#step:7\r\nx\r\n",
    };
    for (const QByteArray& before : contents) {
        SCOPED_TRACE(before.toStdString());
        const QString list = path(QStringLiteral("other.lnl"));
        ASSERT_TRUE(write_bytes(list, before));
        QStringList told;
        // The callback is told the list's path once, and the save still reports success.
        EXPECT_TRUE(Save_LNL(list, matrix, false, true, [&](const QString& f) { told << f; }));
        EXPECT_EQ(told, QStringList { list });
        // The file is left exactly as it was.
        EXPECT_EQ(file_bytes(list), before);
    }
}

TEST_F(LnlFile, AppendingToACompatibleListAddsAfterItsRecords)
{
    Records first, second;
    first.push_back(record_of(copy_fixture("plain.ttf", QStringLiteral("plain.ttf"))));
    second.push_back(record_of(copy_fixture("cyr_a_only.ttf", QStringLiteral("Кириллица/cyr.ttf"))));
    // The null slot is skipped, so three records are written in total.
    second.push_back(nullptr);
    second.push_back(record_of(copy_fixture("styles.ttf", QStringLiteral("styles.ttf"))));

    const QString list = path(QStringLiteral("append.lnl"));
    bool told = false;
    const auto tell = [&](const QString&) { told = true; };
    // Appending to a list that is not there yet makes a new one.
    ASSERT_TRUE(Save_LNL(list, first, false, true, tell));
    const QByteArray before = file_bytes(list);
    ASSERT_TRUE(Save_LNL(list, second, false, true, tell));
    // Neither a missing list nor a compatible one calls the callback.
    EXPECT_FALSE(told);
    // Appending keeps the earlier bytes intact and adds after them.
    EXPECT_TRUE(file_bytes(list).startsWith(before));

    const Records got = read_all(list);
    ASSERT_EQ(got.size(), 3u);
    expect_same_saved_fields(*got[0], *first[0]);
    expect_same_saved_fields(*got[1], *second[0]);
    expect_same_saved_fields(*got[2], *second[2]);

    // Without appending, the list is replaced.
    ASSERT_TRUE(Save_LNL(list, first, false, false, tell));
    // Replacing with the first records gives the same bytes as the first save.
    EXPECT_EQ(file_bytes(list), before);
}

TEST_F(LnlFile, SaveFailuresAreReported)
{
    Records matrix;
    matrix.push_back(std::make_unique<TFontRec>());
    // A missing folder is not created; the save fails.
    EXPECT_FALSE(Save_LNL(path(QStringLiteral("no/such/folder/list.lnl")), matrix, false, false, {}));
    // A folder where the list should be can be neither read for appending nor replaced.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder.lnl"))));
    // Both modes are tried.
    for (bool append : { false, true })
        EXPECT_FALSE(Save_LNL(path(QStringLiteral("folder.lnl")), matrix, false, append, {})) << append;
    // Nor is a FIFO replaced by a regular file.
    const QString fifo = path(QStringLiteral("fifo.lnl"));
    ASSERT_TRUE(make_non_regular(NonRegular::Fifo, fifo));
    for (bool append : { false, true })
        EXPECT_FALSE(Save_LNL(fifo, matrix, false, append, {})) << append;
    // The FIFO itself is left in place.
    EXPECT_TRUE(is_non_regular(NonRegular::Fifo, fifo));
}

// A FIFO named like one of our files is not waited on: every reader of our text files opens
// without blocking and takes regular files only. (A blocking open would hang here until the
// test's time-out.)
TEST_F(LnlFile, ReadersDoNotWaitOnAFifo)
{
    const QString list = path(QStringLiteral("fifo.lnl"));
    const QString set = path(QStringLiteral("fifo.lgset"));
    const QString tags = path(QStringLiteral("tagged"));
    ASSERT_TRUE(QDir().mkpath(tags));
    for (const QString& p : { list, set, tags + u'/' + kTagFileName })
        ASSERT_TRUE(make_non_regular(NonRegular::Fifo, p));

    EXPECT_FALSE(LnlReader(list).valid());
    EXPECT_FALSE(read_lgset_paths(set).has_value());
    EXPECT_FALSE(read_utf8_lines(list).has_value());
    // A FIFO in place of the tag file makes the update report Unreadable, and reading tags through
    // it gives no tags.
    EXPECT_EQ(update_tag_file(tags, [](QStringList&) {}).result, TagFileWrite::Unreadable);
    EXPECT_FALSE(Get_Tags_is_Set(Load_TagsSwithes_of_File(tags, QStringLiteral("a.ttf"))));
}

TEST_F(LnlFile, RandomBytesReadWithoutHarm)
{
    // The fixed seed gives the same bytes on every run, so a failure can be reproduced.
    std::mt19937 rng(20240101);
    // Random bytes with no header, after a valid header with step 1, and after a version 3 header.
    for (const QByteArray& prefix : { QByteArray(), QByteArray("LetternestList5\r\n#step:1\r\n"),
                                      QByteArray("LetternestList3\r\n") }) {
        QByteArray bytes = prefix;
        for (int i = 0; i < 200000; ++i)
            bytes.append(char(rng()));
        const QString list = path(QStringLiteral("random.lnl"));
        ASSERT_TRUE(write_bytes(list, bytes));
        LnlReader reader(list);
        // Random bytes alone do not form a header, so only the prefixed lists are valid.
        EXPECT_EQ(reader.valid(), !prefix.isEmpty());
        const Records got = read_all(list);
        // A reader never gives more records than the file has lines.
        EXPECT_LE(qsizetype(got.size()), reader.line_count());
        // Every record read from random bytes must be a failed record.
        for (const auto& fr : got)
            EXPECT_TRUE(fr->Load_Error);
    }
}

TEST_F(LnlFile, FiftyMegabyteListReadsRecordByRecord)
{
    const QString list = path(QStringLiteral("big.lnl"));
    // A 2400-byte line at offset 11 makes each record about 2.5 KB, so 50 MiB (52,428,800 bytes)
    // holds about twenty thousand records.
    const QByteArray filler(2400, 'x');
    qsizetype records = 0;
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("LetternestList5\r\n#step:20\r\n");
        QStringList rec = example_record(QString());
        rec[11] = QString::fromLatin1(filler);
        while (f.size() < (50 << 20)) {
            // Each record gets a unique file name under a folder the test does not create, so its
            // order can be checked on reading.
            rec[0] = QStringLiteral("/nonexistent-ln/fonts/f%1.ttf").arg(records++);
            f.write((rec.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
        }
    }
    LnlReader reader(list);
    ASSERT_TRUE(reader.valid());
    // The line count is two header lines plus twenty per record.
    EXPECT_EQ(reader.line_count(), 2 + 20 * records);
    TagFileCache tags;
    qsizetype n = 0;
    // Records are taken one by one through has_next and next, not collected into a list.
    while (reader.has_next()) {
        const auto fr = reader.next(tags).fr;
        ASSERT_TRUE(fr->Load_Error);
        // Records come back in the order they were written.
        ASSERT_EQ(fr->FName, QStringLiteral("f%1.ttf").arg(n));
        ++n;
    }
    EXPECT_EQ(n, records);
}
