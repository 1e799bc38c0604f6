// Capturing text as contours: character placement, text modes, blank characters, and capture
// from a catalogue record with its font resource loaded and released around it.

#include "outline/text_capture.h"

#include "catalogue/catalogue.h"
#include "platform/font_handle.h"
#include "platform/font_registry.h"
#include "platform/font_resource_info.h"
#include "platform/system_language.h"

#include "test_paths.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<FontHandle> capture_font(const QString& path)
{
    const auto info = GetFontResourceInfoW(path, FONT_RESOURCE_LOGFONTS);
    if (!info)
        return nullptr;
    // Starts from the font's own first stored logical font, so face name and character set come
    // from the file; only the height is changed before the handle is made.
    LOGFONTW lf = logfont_from_bytes({ reinterpret_cast<const uint8_t*>(info->constData()), size_t(info->size()) });
    // A negative height asks for the em size, not the cell height, so the em is 3000 pixels;
    // ShapesCapture's scale of 3 pixels per font unit and its 2400-pixel baseline rest on this.
    lf.lfHeight = -3000;
    return CreateFontIndirectW(lf, path);
}

// Mode 2 is the Unicode mode: the ShapesCapture mode test compares every other mode against this
// default. A failed capture is only an expectation failure, so the test still goes on to compare
// the curves.
TArray_MultiCurves capture(const FontHandle& font, const QString& text, int mode = 2)
{
    TArray_MultiCurves curves;
    EXPECT_TRUE(capture_text_curves(font, text, mode, curves));
    return curves;
}

// A contour that stands for whatever a caller had in its array before.
TArray_MultiCurves stale_curves()
{
    // One contour of one point, matching no real capture, so a test can tell whether a call
    // cleared, replaced or kept what the caller passed in.
    TArray_MultiCurves curves(1);
    curves[0].pts = { { 1, 2 } };
    curves[0].ptsF = { { 1, 2 } };
    return curves;
}

// shapes.ttf at an em of 3000 pixels: one font unit is 3 pixels, the baseline lies 2400 pixels
// below the cell's top, every mapped glyph advances 1800 pixels.
class ShapesCapture : public ::testing::Test {
protected:
    // Members are built in declaration order, so `load` has already loaded `path` when this runs;
    // the handle is only made once that load has succeeded.
    void SetUp() override
    {
        ASSERT_TRUE(load.ok());
        font = capture_font(path);
        ASSERT_TRUE(font);
    }

    // Flips y because device rows grow downward from the cell's top. Example: dev(100, 700) is
    // (300, 2400 - 2100) = (300, 300).
    static QPoint dev(int x_units, int y_units) { return { 3 * x_units, 2400 - 3 * y_units }; }

    const QString path = fixture("shapes.ttf");
    ScopedLoad load { path };
    std::unique_ptr<FontHandle> font;
};

} // namespace

// The "l" of shapes.ttf is a rectangle from (100, 0) to (200, 700) in font units. Exactly one
// contour comes back, in the same line-only chain form PolyDraw_to_mCurves gives a straight-sided
// figure.
TEST_F(ShapesCapture, CharacterBecomesChainWithoutItsBackgroundBox)
{
    const TArray_MultiCurves curves = capture(*font, QStringLiteral("l"));
    ASSERT_EQ(curves.size(), 1u);
    const QPoint s = dev(100, 0), a = dev(100, 700), b = dev(200, 700), c = dev(200, 0);
    EXPECT_EQ(curves[0].pts, (std::vector<QPoint> { s, s, a, a, a, b, b, b, c, c, s, s, s }));
    EXPECT_TRUE(curves[0].is_Start_New_Char);
    EXPECT_TRUE(curves[0].is_Closed);
}

TEST_F(ShapesCapture, EmptyTextEmptiesTheArray)
{
    TArray_MultiCurves curves = stale_curves();
    EXPECT_TRUE(capture_text_curves(*font, QString(), 2, curves));
    EXPECT_TRUE(curves.empty());
}

// Two spaces before "l" must move it by two advances, 3600 pixels. A zoom of 1 about the origin
// makes Offset_mCurves a pure move.
TEST_F(ShapesCapture, SpaceAddsNoContourButAdvances)
{
    TArray_MultiCurves l = capture(*font, QStringLiteral("l"));
    EXPECT_TRUE(capture(*font, QStringLiteral(" ")).empty());
    EXPECT_TRUE(capture(*font, QStringLiteral("   ")).empty());
    Offset_mCurves(l, 2 * 1800, 0, 0, 0, 1);
    EXPECT_EQ(capture(*font, QStringLiteral("  l")), l);
}

// Unlike a font that cannot be loaded, a bad mode empties the caller's array as well as returning
// false.
TEST_F(ShapesCapture, UnknownTextModeCapturesNothing)
{
    for (int mode : { -1, 3, 255 }) {
        TArray_MultiCurves curves = stale_curves();
        EXPECT_FALSE(capture_text_curves(*font, QStringLiteral("l"), mode, curves)) << mode;
        EXPECT_TRUE(curves.empty()) << mode;
    }
}

TEST_F(ShapesCapture, TextModeDecidesWhichGlyphACharacterReaches)
{
    // Under the Cyrillic code page 1251, я is the byte 0xFF: the ANSI mode maps it back to я,
    // the advanced mode draws U+00FF, which the font lacks.
    const uint16_t language = system_language_id();
    // The global language id changes for the whole process. It is put back at the end, which is
    // reached because no fatal assertion comes in between.
    set_system_language_id(0x0419);
    const struct {
        int mode;
        QString text;
        QString as_unicode; // the text that draws the same in Unicode mode
    } cases[] = {
        { 2, QStringLiteral("l"), QStringLiteral("l") },
        { 1, QStringLiteral("l"), QStringLiteral("l") },
        { 0, QStringLiteral("l"), QStringLiteral("l") },
        { 1, QStringLiteral("\u044F"), QStringLiteral("\u044F") },
        { 0, QStringLiteral("\u044F"), QStringLiteral("\u00FF") },
    };
    for (const auto& tc : cases)
        EXPECT_EQ(capture(*font, tc.text, tc.mode), capture(*font, tc.as_unicode))
            << "mode " << tc.mode << " " << tc.text.toStdString();
    // Without this the mode-0 case could pass only because both glyphs draw alike.
    EXPECT_NE(capture(*font, QStringLiteral("\u044F")), capture(*font, QStringLiteral("\u00FF")));
    set_system_language_id(language);
}

TEST(TextCapture, TwoLettersAreTheFirstThenTheSecondMovedByItsAdvance)
{
    const QString path = system_font("dejavu/DejaVuSans.ttf");
    SKIP_UNLESS_EXISTS(path);
    ScopedLoad load(path);
    ASSERT_TRUE(load.ok());
    const auto font = capture_font(path);
    ASSERT_TRUE(font);

    const TArray_MultiCurves a = capture(*font, QStringLiteral("a"));
    TArray_MultiCurves b = capture(*font, QStringLiteral("b"));
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    // The advance is read from the font itself, so the test holds at whatever size capture_font
    // picks for this font.
    const int advance_a = font->glyph_advance(font->GetGlyphIndicesW(u"a").front());
    ASSERT_GT(advance_a, 0);
    Offset_mCurves(b, advance_a, 0, 0, 0, 1);

    TArray_MultiCurves expected = a;
    expected.insert(expected.end(), b.begin(), b.end());
    const TArray_MultiCurves ab = capture(*font, QStringLiteral("ab"));
    EXPECT_EQ(ab, expected);
    ASSERT_EQ(ab.size(), a.size() + b.size());
    EXPECT_TRUE(ab[0].is_Start_New_Char);
    EXPECT_TRUE(ab[a.size()].is_Start_New_Char);
    // Only the first contour of each character carries the start mark, and a character made of
    // several contours shows this.
    for (size_t i = 1; i < ab.size(); ++i)
        EXPECT_EQ(ab[i].is_Start_New_Char, i == a.size()) << i;
}

namespace {

struct RecordCapture : public ::testing::Test {
    Catalogue catalogue;

    // Height 12 and draft quality are placeholders. The capture must replace them: the test below
    // finds -3000 and proof quality in the record afterwards.
    static void init_file_record(TFontRec& fr, const QString& path)
    {
        const QFileInfo fi(path);
        fr.Dir = fi.absolutePath();
        fr.FName = fi.fileName();
        fr.FFName_Corrected = fi.absoluteFilePath();
        fr.FontName = fi.completeBaseName();
        if (const auto info = GetFontResourceInfoW(path, FONT_RESOURCE_LOGFONTS))
            fr.LFontW = logfont_from_bytes({ reinterpret_cast<const uint8_t*>(info->constData()), size_t(info->size()) });
        fr.LFontW.lfHeight = 12;
        fr.LFontW.lfQuality = DRAFT_QUALITY;
    }
};

} // namespace

TEST_F(RecordCapture, CapturesInTheRecordsFontAndReleasesIt)
{
    const QString path = fixture("shapes.ttf");
    TFontRec fr;
    init_file_record(fr, path);
    TArray_MultiCurves curves = stale_curves();
    ASSERT_TRUE(capture_record_curves(fr, QStringLiteral("lo"), 2, catalogue, curves));

    // A count of zero shows the capture released the font resource it had loaded itself. The
    // ScopedLoad below then loads it again for the comparison.
    EXPECT_EQ(font_resource_load_count(path), 0);
    EXPECT_EQ(fr.LFontW.lfHeight, -3000);
    EXPECT_EQ(fr.LFontW.lfQuality, PROOF_QUALITY);

    ScopedLoad load(path);
    const auto font = capture_font(path);
    ASSERT_TRUE(font);
    EXPECT_EQ(curves, capture(*font, QStringLiteral("lo")));
}

TEST_F(RecordCapture, FontThatCannotBeLoadedLeavesTheArray)
{
    TFontRec broken, missing;
    init_file_record(broken, fixture("random.ttf"));
    init_file_record(missing, fixture("no_such_font.ttf"));
    TFontRec nameless; // neither file nor name
    // A garbled file, a missing file, a record with neither file nor name, and no record at all.
    // For each, the caller's array is left exactly as it was.
    for (TFontRec* fr : { &broken, &missing, &nameless, static_cast<TFontRec*>(nullptr) }) {
        TArray_MultiCurves curves = stale_curves();
        EXPECT_FALSE(capture_record_curves(fr, QStringLiteral("l"), 2, catalogue, curves));
        EXPECT_EQ(curves, stale_curves());
    }
    EXPECT_EQ(font_resource_load_count(broken.FFName_Corrected), 0);
}

TEST_F(RecordCapture, InstalledFontByName)
{
    const QString path = system_font("dejavu/DejaVuSans.ttf");
    SKIP_UNLESS_EXISTS(path);
    // With the system font list marked as loaded, the record is found by its face name alone; it
    // has no file path.
    catalogue.set_System_Fonts_List_Loaded(true);
    TFontRec fr;
    fr.FontName = QStringLiteral("DejaVu Sans");
    set_logfont_face_name(fr.LFontW, fr.FontName);
    fr.LFontW.lfCharSet = DEFAULT_CHARSET;

    TArray_MultiCurves curves;
    ASSERT_TRUE(capture_record_curves(fr, QStringLiteral("a"), 2, catalogue, curves));
    ScopedLoad load(path);
    const auto font = capture_font(path);
    ASSERT_TRUE(font);
    EXPECT_EQ(curves, capture(*font, QStringLiteral("a")));
}
