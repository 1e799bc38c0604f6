// One row of the font list as it is drawn: missing characters, the selection, the separator,
// the fades of a cut text, tab columns, tag labels where the mouse finds them, failed and
// waiting records.
//
// Most rows use shapes.ttf at the default row height of 100: the sample font has a 58-pixel
// cell (1000 font units), so 'a' (a solid square, 100..500 of a 600-unit advance) has its ink
// at 5.8..29 of a 35-pixel advance, from y 43 to the baseline at 72, and a character the font
// lacks draws the .notdef box (an outline 50 units thick, 500 units advance).

#include "catalogue/loading_workers.h"
#include "listview/item_renderer.h"
#include "listview/label_fonts.h"
#include "listview/list_view.h"
#include "persist/lang_text_ids.h"
#include "platform/file_names.h"

#include "gui_app.h"
#include "read_record.h"
#include "test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <memory>

namespace {


constexpr TColor kWhite = 0x00FFFFFF;
constexpr TColor kBlack = 0x00000001; // kept non-zero, as the styles keep it
constexpr TColor kDarkTheme = 0x001C1C1C;
constexpr TColor kBlue = 0x00FF0000; // 0x00BBGGRR

bool near(QRgb p, QColor c, int tolerance)
{
    return std::abs(qRed(p) - c.red()) <= tolerance && std::abs(qGreen(p) - c.green()) <= tolerance
        && std::abs(qBlue(p) - c.blue()) <= tolerance;
}

bool dark(QRgb p) { return qRed(p) < 128 && qGreen(p) < 128 && qBlue(p) < 128; }
bool reddish(QRgb p) { return qRed(p) > 150 && qRed(p) - qGreen(p) > 80 && qRed(p) - qBlue(p) > 80; }
bool bluish(QRgb p) { return qBlue(p) - qRed(p) > 80 && qBlue(p) - qGreen(p) > 80; }
bool greyish(QRgb p) { return qRed(p) < 235 && std::abs(qRed(p) - qGreen(p)) < 8 && std::abs(qRed(p) - qBlue(p)) < 8; }

struct Span {
    int first = -1, last = -1;
    bool empty() const { return first < 0; }
    int width() const { return last - first + 1; }
    double centre() const { return (first + last) / 2.0; }
    void add(int v)
    {
        if (first < 0)
            first = v;
        last = v;
    }
};

// Columns x0 <= x < x1 of rows y0 <= y < y1 holding a pixel that satisfies `ink`.
Span ink_columns(const QImage& img, int x0, int x1, int y0, int y1, const std::function<bool(QRgb)>& ink)
{
    Span s;
    for (int x = std::max(x0, 0); x < std::min(x1, img.width()); ++x)
        for (int y = std::max(y0, 0); y < std::min(y1, img.height()); ++y)
            if (ink(img.pixel(x, y))) {
                s.add(x);
                break;
            }
    return s;
}

bool any_pixel(const QImage& img, QRect r, const std::function<bool(QRgb)>& pred)
{
    return !ink_columns(img, r.left(), r.right() + 1, r.top(), r.bottom() + 1, pred).empty();
}

class RowPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensure_gui();
        g.Set_Sizes_of_BMPs(600, 100);
        text.F_TabStops_Show = false;
        text.F_SampleText = QStringLiteral("aaa");
    }

    std::unique_ptr<TFontRec> shapes()
    {
        auto fr = read_record(fixture("shapes.ttf"));
        EXPECT_TRUE(fr->FontLoaded);
        return fr;
    }

    void set_back(TColor back)
    {
        TStylePreset s = StylePreset_Default;
        s.BackList_color = back;
        look.set_style(s);
    }

    // The row drawn at the top of a picture as large as the list control.
    QImage draw(TFontRec& fr)
    {
        QImage img(g.width, g.height, QImage::Format_RGB32);
        img.fill(QColor(0xFF, 0, 0xFF)); // no row ever shows magenta
        QPainter p(&img);
        renderer.Draw_List_Item(p, fr, 0, img.width(), img.height());
        return img;
    }

    ListGeometry g;
    TextSettings text;
    ListLook look;
    ItemRenderer renderer { g, text, look };
};

} // namespace

TEST_F(RowPicture, MissingCharactersAreRedAndNeverOutlined)
{
    // "aza": 'z' is not in shapes.ttf; its box is x 40..68, between two squares.
    text.F_SampleText = QStringLiteral("aza");
    const QRect first_a(5, 26, 35, 58), z(40, 26, 29, 58), last_a(69, 26, 35, 58);
    struct Case {
        const char* what;
        bool indicate, fill, stroke;
        bool red_z, dark_z, blue_z;
    } const cases[] = {
        { "indicated", true, true, false, true, false, false },
        { "indicated without fill", true, false, false, true, false, false },
        { "indicated with an outline", true, false, true, true, false, false },
        { "indicated, filled and outlined", true, true, true, true, false, false },
        { "not indicated", false, true, false, false, true, false },
        { "not indicated, outlined", false, true, true, false, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text.F_Indicate_Empty_Glyphs = c.indicate;
        TStylePreset s = StylePreset_Default;
        s.Fill_On = c.fill;
        s.Stroke_On = c.stroke;
        s.Stroke_Color = kBlue;
        look.set_style(s);
        auto fr = shapes();
        const QImage img = draw(*fr);
        const auto pure_red = [](QRgb p) { return p == qRgb(0xFF, 0, 0); };
        EXPECT_EQ(any_pixel(img, z, pure_red), c.red_z);
        EXPECT_EQ(any_pixel(img, z, dark), c.dark_z);
        EXPECT_EQ(any_pixel(img, z, bluish), c.blue_z);
        for (const QRect& a : { first_a, last_a }) {
            EXPECT_FALSE(any_pixel(img, a, reddish));
            EXPECT_EQ(any_pixel(img, a, dark), c.fill);
            EXPECT_EQ(any_pixel(img, a, bluish), c.stroke);
        }
    }
}

TEST_F(RowPicture, SelectionTintAndSeparatorLine)
{
    // A waiting row: nothing but its message in the middle of the cell.
    struct Case {
        const char* what;
        TColor back;
        bool dark_theme, selected;
        QColor cell;      // colour of the empty cell
        QColor separator; // the row's last pixel line
    } const cases[] = {
        { "white", kWhite, false, false, QColor(255, 255, 255), QColor(235, 235, 235) },
        { "white, selected", kWhite, false, true, QColor(224, 243, 245), QColor(235, 235, 235) },
        { "dark", kDarkTheme, false, false, QColor(28, 28, 28), QColor(46, 46, 46) },
        { "dark, selected", kDarkTheme, false, true, QColor(86, 105, 107), QColor(46, 46, 46) },
        { "dark theme, selected", kDarkTheme, true, true, QColor(24, 35, 48), QColor(46, 46, 46) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        look.dark_theme = c.dark_theme;
        set_back(c.back);
        TFontRec fr;
        fr.Sel = c.selected;
        const QImage img = draw(fr);
        for (const QPoint at : { QPoint(0, 0), QPoint(597, 70), QPoint(300, 98), QPoint(50, 80) })
            EXPECT_TRUE(near(img.pixel(at), c.cell, 2)) << at.x() << "," << at.y() << " is " << std::hex << img.pixel(at);
        for (const int x : { 1, 300, 598 })
            EXPECT_TRUE(near(img.pixel(x, 99), c.separator, 2)) << x << " is " << std::hex << img.pixel(x, 99);
    }
}

TEST_F(RowPicture, CutTextFadesAtTheCellEdges)
{
    // Twenty squares on a selected row over a black background: the fades are drawn in a
    // colour of their own, so they show against the tinted cell on the empty line at y 78.
    text.F_SampleText = QString(20, u'a');
    set_back(kBlack);
    auto fr = shapes();
    fr->Sel = true;
    g.Set_Sizes_of_BMPs(2000, 100);
    draw(*fr);
    const int text_w = fr->Font_Width_Curr;
    ASSERT_GT(text_w, 600);

    auto fade_widths = [&](const QImage& img) {
        const QRgb cell = img.pixel(img.width() / 2, 78);
        const auto faded = [&](int x) { return !near(img.pixel(x, 78), cell, 2); };
        int left = 0, right = 0;
        while (left < img.width() / 2 && faded(left))
            ++left;
        while (right < img.width() / 2 && faded(img.width() - 1 - right))
            ++right;
        return std::pair(left, right);
    };
    struct Case {
        const char* what;
        int offset;
        int width; // of the cell, from the text's width
        int left_fade, right_fade;
    } const cases[] = {
        { "fits", 0, text_w + 50, 0, 0 },
        { "30 pixels too wide", 0, text_w + 5 - 30, 0, 30 },
        { "200 pixels too wide", 0, text_w + 5 - 200, 0, 50 },
        { "slid 20 to the left", -20, text_w - 10, 15, 0 },
        { "slid 100 to the left", -100, text_w - 90, 50, 0 },
        { "slid 100 to the left, too wide", -100, text_w - 300, 50, 50 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.Set_Sizes_of_BMPs(c.width, 100);
        fr->Offs_X = c.offset;
        const QImage img = draw(*fr);
        ASSERT_EQ(fr->Offs_X, c.offset);
        const auto [left, right] = fade_widths(img);
        EXPECT_NEAR(left, c.left_fade, 3);
        EXPECT_NEAR(right, c.right_fade, 3);
        if (c.left_fade == 0) {
            EXPECT_EQ(left, 0);
        }
        if (c.right_fade == 0) {
            EXPECT_EQ(right, 0);
        }
    }
}

TEST_F(RowPicture, TabColumnsPlaceAndCutTheWords)
{
    text.F_TabStops = { 200, 400 };
    text.F_TabStops_Show = true;
    struct Case {
        const char* what;
        uint8_t align;
        const char* sample;
        Span first, second; // ink columns left of 200 and between 200 and 400
    } const cases[] = {
        // Six squares from 5 reach past 200 and are cut there; seven from 200 are cut at 400.
        { "left, cut", 0, "aaaaaa aaaaaaa", { 11, 199 }, { 206, 399 } },
        { "centre", 1, "aa aa", { 71, 128 }, { 271, 328 } },
        { "right", 2, "aa aa", { 131, 188 }, { 336, 393 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text.F_TextAlign = c.align;
        text.F_SampleText = QString::fromUtf8(c.sample);
        text.Prepare_F_Substrings();
        ASSERT_EQ(text.F_Substrings.size(), 2);
        auto fr = shapes();
        fr->Offs_X = -30; // tab columns ignore a slid text
        const QImage img = draw(*fr);
        const Span first = ink_columns(img, 0, 200, 60, 61, dark);
        const Span second = ink_columns(img, 200, 400, 60, 61, dark);
        EXPECT_NEAR(first.first, c.first.first, 2);
        EXPECT_NEAR(first.last, c.first.last, 2);
        EXPECT_NEAR(second.first, c.second.first, 2);
        EXPECT_NEAR(second.last, c.second.last, 2);
        EXPECT_TRUE(ink_columns(img, 400, 600, 30, 84, dark).empty());
        EXPECT_EQ(fr->Offs_X, 0);
    }
    // Where a word is cut, one faint mark shows the column edge: #010101 at alpha 50 on white,
    // above the squares, however many characters lie past the edge.
    text.F_TextAlign = 0;
    text.F_SampleText = QStringLiteral("aaaaaaaaaa aaaaaaaaaaaaa");
    text.Prepare_F_Substrings();
    auto fr = shapes();
    const QImage img = draw(*fr);
    for (const int x : { 199, 399 })
        EXPECT_TRUE(near(img.pixel(x, 30), QColor(205, 205, 205), 4)) << x << " is " << std::hex << img.pixel(x, 30);
}

TEST_F(RowPicture, TagPillsAreWhereTheMouseFindsThem)
{
    // Tags 1 and 5 are known; tag 7 is hidden and tag 12 lies beyond the table: both unknown.
    look.tags.resize(10);
    look.tags[1] = { QStringLiteral("Star"), QColor(0, 128, 0), true };
    look.tags[5] = { QStringLiteral("Serif"), QColor(0, 0, 255), true };
    look.tags[7] = { QStringLiteral("Hidden"), QColor(0, 0, 255), false };
    auto fr = shapes();
    for (const int n : { 1, 5, 7, 12 })
        fr->Categories[n] = true;
    const std::vector<PFontRec> matrix { fr.get() };
    const QImage img = draw(*fr);
    const QString unknown = u'<' + lang_string(LangText::UnknownTag) + u'>';
    ASSERT_GT(unknown.size(), 2);

    // Known tags: their colour at alpha 200; unknown ones #FF0000 at alpha 30; over white.
    const std::map<int, QColor> fill {
        { 1, QColor(55, 155, 55) }, { 5, QColor(55, 55, 255) }, { 7, QColor(255, 225, 225) }, { 12, QColor(255, 225, 225) }
    };
    auto hits = [&](int x, int y, int n) {
        const THitTestRec r = g.Get_Hit_Test(x, y, matrix, text, look.tags);
        return r.ItemType == HitZone::Row && r.ItemType_Sub == HitPart::TagLabel && r.idx_Sub_n == n;
    };
    const auto pill = [&](int x, int y) { return img.valid(x, y) && img.pixel(x, y) != qRgb(255, 255, 255); };
    std::map<int, Span> across;
    for (const auto& [n, colour] : fill) {
        SCOPED_TRACE(n);
        Span hit_x, hit_y, pill_x, pill_y;
        int count = 0;
        for (int x = 0; x < img.width(); ++x)
            if (hits(x, 90, n)) {
                hit_x.add(x);
                ++count;
            }
        ASSERT_FALSE(hit_x.empty());
        ASSERT_EQ(count, hit_x.width()) << "in one stretch";
        across[n] = hit_x;
        // The pill from its paddings outward (the label inside is written in white).
        pill_x = { hit_x.first + 1, hit_x.last - 1 };
        while (pill(pill_x.first - 1, 90))
            --pill_x.first;
        while (pill(pill_x.last + 1, 90))
            ++pill_x.last;
        EXPECT_NEAR(pill_x.first, hit_x.first, 2);
        EXPECT_NEAR(pill_x.last, hit_x.last, 2);
        EXPECT_TRUE(near(img.pixel(hit_x.first + 2, 90), colour, 3)) << std::hex << img.pixel(hit_x.first + 2, 90);
        EXPECT_TRUE(near(img.pixel(hit_x.last - 2, 90), colour, 3)) << std::hex << img.pixel(hit_x.last - 2, 90);

        const int x = hit_x.last - 2;
        for (int y = 0; y < img.height(); ++y)
            if (hits(x, y, n))
                hit_y.add(y);
        pill_y = { 90, 90 };
        while (pill(x, pill_y.first - 1))
            --pill_y.first;
        while (pill(x, pill_y.last + 1))
            ++pill_y.last;
        EXPECT_NEAR(pill_y.first, hit_y.first, 2);
        EXPECT_NEAR(pill_y.last, hit_y.last, 2);
    }
    // Laid out from the cell's right end leftwards, 2 pixels apart.
    int rightmost = 0;
    for (const auto& [n, s] : across)
        rightmost = std::max(rightmost, s.last);
    EXPECT_EQ(rightmost, 600 - 10 + 5);
    // Unknown tags read "<...>" in red, known ones their caption in white.
    const int unknown_w = LabelFonts::get().regular_metrics.horizontalAdvance(unknown);
    EXPECT_EQ(across[7].width(), unknown_w + 11);
    EXPECT_EQ(across[12].width(), unknown_w + 11);
    EXPECT_EQ(across[5].width(), LabelFonts::get().regular_metrics.horizontalAdvance(QStringLiteral("Serif")) + 11);
    EXPECT_TRUE(any_pixel(img, QRect(across[7].first + 6, 84, across[7].width() - 12, 12), reddish));
    EXPECT_TRUE(any_pixel(img, QRect(across[5].first + 6, 84, across[5].width() - 12, 12),
        [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }));
}

TEST_F(RowPicture, FailedAndWaitingRowsSayWhy)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString gone = tmp.filePath(QStringLiteral("gone.ttf"));
    const QString broken = fixture("random.ttf");
    const QString fine = fixture("shapes.ttf");
    struct Case {
        const char* what;
        QString path;
        bool marked_failed;
        bool failed; // after drawing
        QString caption = {}; // when it is not the path
    } const cases[] = {
        { "file gone", gone, false, true },
        { "failed to read", broken, true, true },
        { "waiting", fine, false, false },
        { "a set entry that names a folder", QStringLiteral("/usr/share/"), true, true, QStringLiteral("/usr/share/") },
        { "a list record with a font name only", QString(), true, true, QStringLiteral("Gone Face") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int queued = 0;
        renderer.queue_record = [&](PFontRec) { ++queued; };
        TFontRec fr;
        if (c.caption.isEmpty())
            init_file_record(fr, c.path);
        else if (c.path.isEmpty())
            fr.FontName = c.caption;
        else
            fr.Dir = c.path.chopped(1);
        fr.Load_Error = c.marked_failed;
        const QImage img = draw(fr);
        EXPECT_EQ(fr.Load_Error.load(), c.failed);
        EXPECT_EQ(queued, c.failed ? 0 : 1);

        const auto ink = c.failed ? std::function<bool(QRgb)>(reddish) : std::function<bool(QRgb)>(greyish);
        const QFontMetrics& m = LabelFonts::get().regular_metrics;
        // The message in the middle of the cell, a third down.
        const QString message = lang_string(c.failed ? LangText::FontFileUnreadable : LangText::Loading);
        ASSERT_FALSE(message.isEmpty());
        const Span msg = ink_columns(img, 0, 600, 33, 33 + m.height(), ink);
        ASSERT_FALSE(msg.empty());
        EXPECT_NEAR(msg.centre(), 300, 3);
        EXPECT_NEAR(msg.width(), m.horizontalAdvance(message), 4);
        // The file's path at the top left.
        const Span path = ink_columns(img, 0, 600, 1, 1 + m.height(), ink);
        ASSERT_FALSE(path.empty());
        EXPECT_NEAR(path.first, 5, 2);
        EXPECT_NEAR(path.width(), m.horizontalAdvance(c.caption.isEmpty() ? record_file_path(fr) : c.caption), 4);
    }
}

TEST(RowText, FolderBeforeTheFileName)
{
    const struct {
        QString dir, shown;
    } cases[] = {
        { QStringLiteral("/"), QStringLiteral("/") },
        { QStringLiteral("/fonts"), QStringLiteral("/fonts/") },
        { QStringLiteral("/fonts/"), QStringLiteral("/fonts/") },
        { from_name_bytes("/d\xE9j\xE0"), QStringLiteral("/d\uFFFDj\uFFFD/") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown_folder(c.dir), c.shown) << c.dir.toStdString();
}

TEST_F(RowPicture, ANarrowRowCutsThePathBeforeItReachesTheNameAndCounts)
{
    // The same record in a wide and in narrower rows: the name and counts on the left of the
    // title line are the same pixels in all of them; the file name right of them keeps its
    // place before the icon gap; the folder loses its start to an ellipsis, or all of it.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString dir = tmp.filePath(QStringLiteral("a folder with a rather long name/and another one below it"));
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = dir + QStringLiteral("/shapes font file.ttf");
    ASSERT_TRUE(QFile::copy(fixture("shapes.ttf"), file));
    auto fr = read_record(file);
    ASSERT_TRUE(fr->FontLoaded);
    const QFontMetrics& m = LabelFonts::get().regular_metrics;
    const int cc = m.horizontalAdvance(QStringLiteral("Cyr"));
    const auto path_end = [&](int width) { return width - g.Cell_Buttons_W - cc - 49 - 5; };
    const QRect title(0, 0, 0, 13);
    g.Set_Sizes_of_BMPs(1400, 100);
    const QImage wide = draw(*fr);
    const int fw = m.horizontalAdvance(fr->FName);
    const Span wide_ink = ink_columns(wide, 0, path_end(1400), title.top(), title.bottom(), greyish);
    ASSERT_FALSE(wide_ink.empty());
    // Where the counts end: the last ink left of the path's start in the wide row.
    const int path_start = path_end(1400) - fw - m.horizontalAdvance(fr->Dir + QDir::separator());
    const Span left_part = ink_columns(wide, 0, path_start - 2, title.top(), title.bottom(), greyish);
    ASSERT_FALSE(left_part.empty());
    const int counts_end = left_part.last + 1;
    for (const int width : { 700, 500, counts_end + g.Cell_Buttons_W + cc + 49 + 5 + fw + 20 }) {
        SCOPED_TRACE(width);
        g.Set_Sizes_of_BMPs(width, 100);
        const QImage img = draw(*fr);
        for (int y = title.top(); y < title.bottom(); ++y) {
            for (int x = 0; x < counts_end + 10; ++x)
                ASSERT_EQ(img.pixel(x, y), wide.pixel(x, y)) << x << "," << y;
            // The file name whole, right-aligned where it always is.
            for (int x = 0; x < fw; ++x)
                ASSERT_EQ(img.pixel(path_end(width) - fw + x, y), wide.pixel(path_end(1400) - fw + x, y)) << x << "," << y;
        }
    }
}

TEST_F(RowPicture, EmptySampleTextDrawsTheRowWithoutText)
{
    auto fr = shapes();
    fr->Font_Width_Curr = 500;
    text.F_SampleText.clear();
    const QImage img = draw(*fr);
    EXPECT_EQ(fr->Font_Width_Curr, 0);
    EXPECT_TRUE(ink_columns(img, 0, 600, 28, 84, dark).empty());
    // The title still names the font, in its link colour.
    const Span name = ink_columns(img, 15, 300, 0, 13, bluish);
    ASSERT_FALSE(name.empty());
    EXPECT_NEAR(name.first, 15, 2);
}

namespace {

// FreeType's own rendering of a text, hinted as FreeType hints by default, each character put
// at the pen position the row gives it: coverage 0..255 per pixel.
std::vector<std::vector<uint8_t>> freetype_picture(const QString& file, uint32_t ppem, QSize size, QPoint baseline,
    const std::vector<std::pair<char16_t, int>>& pens)
{
    std::vector<std::vector<uint8_t>> out(size_t(size.height()), std::vector<uint8_t>(size_t(size.width())));
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, file.toUtf8().constData(), 0, &face) != 0) {
        ADD_FAILURE() << "FreeType cannot open " << file.toStdString();
        return out;
    }
    FT_Set_Pixel_Sizes(face, 0, ppem);
    for (const auto& [c, pen] : pens) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot g = face->glyph;
        for (int r = 0; r < int(g->bitmap.rows); ++r)
            for (int q = 0; q < int(g->bitmap.width); ++q) {
                const int x = pen + g->bitmap_left + q, y = baseline.y() - g->bitmap_top + r;
                if (x >= 0 && y >= 0 && x < size.width() && y < size.height())
                    out[size_t(y)][size_t(x)] = std::max(out[size_t(y)][size_t(x)], g->bitmap.buffer[r * g->bitmap.pitch + q]);
            }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return out;
}

} // namespace

TEST_F(RowPicture, SmallSamplesKeepEveryStrokeWhereFreeTypePutsIt)
{
    // Every character drawn black on white without titles, at each sample size; compared with
    // FreeType's rendering of the same characters at the same pen positions, pixel by pixel:
    // strong ink there has ink here within a pixel, and strong ink here has ink there.
    const QString text_s = QStringLiteral("Hamburgefonstiv");
    text.F_SampleText = text_s;
    g.F_Show_Titles = false;
    TStylePreset st = StylePreset_Default;
    st.BackList_color = kWhite;
    st.Fill_color = kBlack;
    st.Fill_On = true;
    st.Stroke_On = false;
    look.set_style(st);
    // The last face has no hints of its own: FreeType auto-hints it.
    for (const char* face : { "dejavu/DejaVuSans.ttf", "liberation2/LiberationSerif-Regular.ttf", "noto/NotoSans-Regular.ttf",
             "dejavu/DejaVuMathTeXGyre.ttf" }) {
        const QString file = system_font(face);
        SKIP_UNLESS_EXISTS(file);
        auto fr = read_record(file);
        ASSERT_TRUE(fr->FontLoaded) << face;
        for (int size = 6; size <= 40; ++size) {
            SCOPED_TRACE(std::string(face) + " at " + std::to_string(size) + " px");
            g.List_Rec_H = size + g.Cell_WhiteSpace_Top + g.Cell_WhiteSpace_Bottom + 1;
            g.Set_Sizes_of_BMPs(600, g.List_Rec_H);
            const QImage img = draw(*fr);
            const auto font = renderer.fonts().get(*fr);
            ASSERT_TRUE(font);
            std::vector<std::pair<char16_t, int>> pens;
            int x = g.Cell_X_offs + 5;
            for (QChar c : text_s) {
                pens.emplace_back(c.unicode(), x);
                x += font->advance(font->glyph_index(c.unicode(), TEXT_UNICODE));
            }
            const QPoint baseline(0, g.Cell_WhiteSpace_Top + font->handle().ascent());
            const auto ref = freetype_picture(file, font->handle().pixel_em(), img.size(), baseline, pens);
            const auto row_ink = [&](int px, int py) { return 255 - qGray(img.pixel(px, py)); };
            // Whether the other picture has ink (a quarter of full) within a pixel of (px, py).
            const auto ink_near = [&](auto&& ink, int px, int py) {
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int qx = px + dx, qy = py + dy;
                        if (qx >= 0 && qy >= 0 && qx < img.width() && qy < img.height() && ink(qx, qy) >= 64)
                            return true;
                    }
                return false;
            };
            const auto ref_ink = [&](int px, int py) { return int(ref[size_t(py)][size_t(px)]); };
            for (size_t i = 0; i < pens.size(); ++i) {
                const int left = pens[i].second, right = i + 1 < pens.size() ? pens[i + 1].second : x;
                int strong = 0, lost = 0;
                for (int py = 0; py < img.height(); ++py)
                    for (int px = left; px < right; ++px) {
                        if (ref_ink(px, py) >= 128) {
                            ++strong;
                            lost += !ink_near(row_ink, px, py);
                        }
                    }
                EXPECT_EQ(lost, 0) << "'" << char(pens[i].first) << "' lost " << lost << " of " << strong << " pixels";
            }
            int stray = 0;
            for (int py = 0; py < img.height(); ++py)
                for (int px = 0; px < x; ++px)
                    stray += row_ink(px, py) >= 128 && !ink_near(ref_ink, px, py);
            EXPECT_EQ(stray, 0) << "pixels of ink where FreeType has none near";
        }
    }
}

TEST_F(RowPicture, OnePixelOutlinesAreDrawnInTheirOwnColour)
{
    // Straight stems outlined one pixel wide: most outline pixels are the preset's colour itself,
    // not a blend of it with the background.
    const QString file = system_font("dejavu/DejaVuSans.ttf");
    SKIP_UNLESS_EXISTS(file);
    text.F_SampleText = QStringLiteral("HIlTE");
    const StyleState styles = make_style_state();
    for (const char* name : { "Outlines", "Inverted Outlines" }) {
        SCOPED_TRACE(name);
        const int i = Get_StylePreset_Idx_by_Name(styles.StylePresets, QString::fromLatin1(name));
        ASSERT_GE(i, 0);
        const TStylePreset& st = styles.StylePresets[size_t(i)];
        ASSERT_EQ(st.Stroke_Size, 1);
        look.set_style(st);
        auto fr = read_record(file);
        const QImage img = draw(*fr);
        const QRgb back = color_from_tcolor(st.BackList_color).rgb();
        std::map<QRgb, int> colours;
        for (int y = g.title_h() + g.Cell_WhiteSpace_Top; y < g.Cell_H - g.Cell_WhiteSpace_Bottom; ++y)
            for (int x = 0; x < fr->Font_Width_Curr + 5; ++x)
                if (img.pixel(x, y) != back)
                    ++colours[img.pixel(x, y)];
        ASSERT_FALSE(colours.empty());
        const auto commonest = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.second < b.second; });
        EXPECT_EQ(commonest->first, color_from_tcolor(st.Stroke_Color).rgb())
            << std::hex << commonest->first << " drawn " << std::dec << commonest->second << " times";
    }
}

TEST(RowQueue, AWaitingRowIsReadOnceHoweverOftenItIsDrawn)
{
    ensure_gui();
    Catalogue catalogue;
    LoadingWorkers workers { catalogue };
    ListView view { catalogue, workers };
    view.text.F_SampleText = QStringLiteral("aaa");
    view.text.F_TabStops_Show = false;
    view.text_settings_changed();
    auto owned = std::make_unique<TFontRec>();
    init_file_record(*owned, fixture("shapes.ttf"));
    const PFontRec fr = catalogue.append_record(std::move(owned), Catalogue::Tags::Given);
    view.painter.Set_Sizes_of_BMPs(600, 300);
    view.painter.set_creating(false);
    // Count what the row hands to the workers, passing it on as the view does.
    int handed = 0;
    view.painter.renderer.queue_record = [&](PFontRec r) {
        ++handed;
        workers.queue_record(r, true);
    };
    // The worker holds the record half read until the rows have been drawn a few times.
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    workers.measure_width = [&view, gate](TFontRec& r) {
        gate.wait_for(std::chrono::seconds(20));
        return view.measure_width(r);
    };

    for (int i = 0; i < 3; ++i)
        view.redraw();
    EXPECT_EQ(handed, 1);
    EXPECT_TRUE(fr->FontLoadQuery);
    EXPECT_FALSE(fr->FontLoaded);
    go.set_value();
    QElapsedTimer t;
    t.start();
    while (workers.F_Thread_cnt_Complete.load() < 1 && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(workers.F_Thread_cnt_Query.load(), 1u);
    EXPECT_EQ(workers.F_Thread_cnt_Complete.load(), 1u);
    ASSERT_TRUE(fr->FontLoaded);
    // Once read, the row is drawn again in its own face (the drawing may come a turn of the
    // event loop after the count).
    const auto inked = [&] { return !ink_columns(view.painter.bmpList1_Overlay, 0, 600, 60, 61, dark).empty(); };
    t.restart();
    while (!inked() && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(inked());
}
