// Sorting: the key strings of the eight orders, and what a sort does to both arrays.

#include "catalogue/catalogue.h"
#include "catalogue/sorting.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <utime.h>

namespace {

std::unique_ptr<TFontRec> record(const QString& dir, const QString& name, const QString& font = {})
{
    auto fr = std::make_unique<TFontRec>();
    fr->Dir = dir;
    fr->FName = name;
    fr->FontName = font;
    return fr;
}

// The displayed records as "folder/file".
QStringList shown(const Catalogue& c)
{
    QStringList out;
    for (PFontRec fr : c.Matrix)
        out << fr->Dir + u'/' + fr->FName;
    return out;
}

} // namespace

TEST(SortKeys, EachOrderBuildsItsKeyString)
{
    TFontRec fr;
    fr.Dir = QStringLiteral("/f");
    fr.FName = QStringLiteral("a.b.ttf");
    fr.FontName = QStringLiteral("Name");
    struct Case {
        SortKey key;
        int32_t width;
        int32_t match;
        bool cyrillic;
        const char* want;
    };
    const Case cases[] = {
        { SortKey::FileName, 0, 0, false, "a.b.ttf|/f" },
        { SortKey::Directory, 0, 0, false, "/f|a.b.ttf" },
        { SortKey::Extension, 0, 0, false, ".ttf|/f|a.b.ttf" },
        { SortKey::FontName, 0, 0, false, "Name|/f|a.b.ttf" },
        { SortKey::GlyphseekMatch, 0, 255, false, "000000FF|Name|/f|a.b.ttf" },
        { SortKey::GlyphseekMatch, 0, -2, false, "FFFFFFFE|Name|/f|a.b.ttf" }, // two's complement
        { SortKey::Cyrillic, 0, 0, false, "-1|Name|/f|a.b.ttf" },
        { SortKey::Cyrillic, 0, 0, true, "0|Name|/f|a.b.ttf" },
        { SortKey::Width, 0x1A2B, 0, false, "00001A2B|Name|/f|a.b.ttf" },
        { SortKey::Width, 0, 0, false, "FFFFFFFF|Name|/f|a.b.ttf" }, // unmeasured: last
        { SortKey::Width, -5, 0, false, "FFFFFFFF|Name|/f|a.b.ttf" },
    };
    // The parts are joined by U+0001, shown here as "|".
    const auto key = [&](SortKey k, const QString& stamp = {}) { return sort_key(fr, k, stamp).replace(QChar(1), u'|'); };
    for (const Case& k : cases) {
        fr.Font_Width_Curr = k.width;
        fr.Glyphseek_Match = k.match;
        fr.Font_Props.Is_Cyrillic = k.cyrillic;
        EXPECT_EQ(key(k.key).toStdString(), k.want) << int(k.key);
    }
    fr.FName = QStringLiteral("noext");
    EXPECT_EQ(key(SortKey::Extension), QStringLiteral("|/f|noext"));
    EXPECT_EQ(key(SortKey::Date, QStringLiteral("2024")), QStringLiteral("2024|Name|/f|noext"));
    EXPECT_EQ(sort_key_of(0), std::nullopt);
    EXPECT_EQ(sort_key_of(9), std::nullopt);
    EXPECT_EQ(sort_key_of(8), SortKey::Date);
}

TEST(SortKeys, DateStampsAndFolding)
{
    // 2021-03-04 05:06:07.089 UTC
    const qint64 ms = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 89), Qt::UTC).toMSecsSinceEpoch();
    EXPECT_EQ(date_stamp(ms * 1000000 + 999), QStringLiteral("2021 03 04 05 06 07 089"));
    EXPECT_EQ(date_stamp(std::nullopt), QStringLiteral("0000 00 00 00 00 00 000"));
    // Only ASCII letters fold, and to upper case: "_" (0x5F) then sorts after every letter.
    QString k = QStringLiteral("abz_é[Ω");
    fold_sort_key(k);
    EXPECT_EQ(k, QStringLiteral("ABZ_é[Ω"));
}

TEST(SortList, OrdersTheLoadOrderAndShowsEverythingFromTheTop)
{
    Catalogue c;
    c.append_record(record(QStringLiteral("/Z"), QStringLiteral("a.ttf"), QStringLiteral("beta")), Catalogue::Tags::Given);
    c.append_record(record(QStringLiteral("/A"), QStringLiteral("b.ttf"), QStringLiteral("Alpha")), Catalogue::Tags::Given);
    c.append_record(record(QStringLiteral("/A"), QStringLiteral("B.otf"), QStringLiteral("alpha")), Catalogue::Tags::Given);
    // One font shown (not a filter's result: a sort shows all again), which is selected;
    // another is selected but hidden.
    c.show_records({ c.Matrix_Orig[1].get() });
    c.set_Sel(c.Matrix[0], true);
    int rebuilt = 0;
    QObject::connect(&c, &Catalogue::list_rebuilt, [&] { ++rebuilt; });

    struct Case {
        int by;
        QStringList want;
    };
    const Case cases[] = {
        { 1, { "/Z/a.ttf", "/A/B.otf", "/A/b.ttf" } }, // a.ttf in Z before b.ttf in A; "B.OTF/A" < "B.TTF/A"
        { 2, { "/A/B.otf", "/A/b.ttf", "/Z/a.ttf" } },
        { 3, { "/A/B.otf", "/A/b.ttf", "/Z/a.ttf" } },
        { 4, { "/A/B.otf", "/A/b.ttf", "/Z/a.ttf" } }, // "ALPHA/AB.OTF" < "ALPHA/AB.TTF" < "BETA..."
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.by);
        c.Sort_List(k.by);
        EXPECT_EQ(shown(c), k.want);
        for (size_t i = 0; i < c.Matrix_Orig.size(); ++i) {
            EXPECT_EQ(c.Matrix_Orig[i]->idx_MatrixOrig, int32_t(i));
            EXPECT_EQ(c.Matrix_Orig[i].get(), c.Matrix[i]);
            EXPECT_EQ(c.Matrix[i]->idx_Showing, int32_t(i));
        }
        EXPECT_EQ(c.F_Sel_Cnt(), 1); // the hidden selection went when the filter hid it
    }
    EXPECT_EQ(rebuilt, 4);
    c.Sort_List(0); // not a key: nothing happens
    EXPECT_EQ(rebuilt, 4);
}

// A part that is the start of another sorts first, and a folder's fonts stay together.
TEST(SortList, PartsAreComparedInTurn)
{
    Catalogue c;
    c.append_record(record(QStringLiteral("/a2"), QStringLiteral("b.ttf"), QStringLiteral("Sans Mono")), Catalogue::Tags::Given);
    c.append_record(record(QStringLiteral("/a"), QStringLiteral("z.ttf"), QStringLiteral("Sans")), Catalogue::Tags::Given);
    c.append_record(record(QStringLiteral("/a"), QStringLiteral("0.ttf"), QStringLiteral("Sans Mono")), Catalogue::Tags::Given);
    c.Sort_List(int(SortKey::Directory));
    EXPECT_EQ(shown(c), (QStringList { "/a/0.ttf", "/a/z.ttf", "/a2/b.ttf" }));
    c.Sort_List(int(SortKey::FontName));
    EXPECT_EQ(shown(c), (QStringList { "/a/z.ttf", "/a/0.ttf", "/a2/b.ttf" }));
}

TEST(SortList, OneFileLoadedTwiceKeepsItsOrder)
{
    Catalogue c;
    for (const char* font : { "second", "first", "third" })
        c.append_record(record(QStringLiteral("/d"), QStringLiteral("same.ttf"), QLatin1String(font)), Catalogue::Tags::Given);
    c.append_record(record(QStringLiteral("/d"), QStringLiteral("a.ttf")), Catalogue::Tags::Given);
    c.Sort_List(int(SortKey::FileName));
    QStringList fonts;
    for (PFontRec fr : c.Matrix)
        fonts << fr->FontName;
    EXPECT_EQ(fonts, (QStringList { "", "second", "first", "third" }));
}

TEST(SortList, StarFilterWidthsAndOneRecord)
{
    Catalogue c;
    const int widths[] = { 300, 0, 120, 200 };
    for (int i = 0; i < 4; ++i) {
        auto fr = record(QStringLiteral("/d"), QStringLiteral("%1.ttf").arg(i));
        fr->Font_Width_Curr = widths[i];
        fr->Categories[1] = i != 2;
        c.append_record(std::move(fr), Catalogue::Tags::Given);
    }
    c.Sort_List(int(SortKey::Width));
    EXPECT_EQ(shown(c), (QStringList { "/d/2.ttf", "/d/3.ttf", "/d/0.ttf", "/d/1.ttf" })); // unmeasured last

    // Re-measuring: every record once, with the progress shown and hidden again.
    int measured = 0, moved = 0, started = -1, ended = 0;
    QObject::connect(&c, &Catalogue::progress_started, [&](int max) { started = max; });
    QObject::connect(&c, &Catalogue::progress_moved, [&] { ++moved; });
    QObject::connect(&c, &Catalogue::progress_ended, [&] { ++ended; });
    c.set_star_filter(true);
    c.Sort_List(int(SortKey::Width), [&](TFontRec& fr) {
        ++measured;
        return 1000 - fr.FName.left(1).toInt(); // 3 is now the narrowest
    });
    EXPECT_EQ(measured, 4);
    EXPECT_EQ(started, 4);
    EXPECT_EQ(moved, 4);
    EXPECT_EQ(ended, 1);
    // Under the star filter only the starred remain displayed, in the new order.
    EXPECT_EQ(shown(c), (QStringList { "/d/3.ttf", "/d/1.ttf", "/d/0.ttf" }));
    EXPECT_EQ(c.Matrix_Orig.size(), 4u);
    EXPECT_EQ(c.Matrix_Orig[1]->FName, QStringLiteral("2.ttf"));
    EXPECT_EQ(c.Matrix_Orig[1]->idx_Showing, -1);

    Catalogue one;
    one.append_record(record(QStringLiteral("/d"), QStringLiteral("x.ttf")), Catalogue::Tags::Given);
    one.Sort_List(int(SortKey::Date));
    EXPECT_EQ(shown(one), QStringList { "/d/x.ttf" });
}

// The filter showing runs again over the new order: a filter by a tag, the star filter on top
// of it, and a selecting run (everything shown, its selection kept). The star filter turned off
// shows the whole catalogue, and a sort then too.
TEST(SortList, KeepsTheFilterShowingInTheNewOrder)
{
    Catalogue c;
    const struct {
        const char* name;
        bool star;
        bool tag2;
    } fonts[] = { { "d.ttf", false, true }, { "a.ttf", true, false }, { "c.ttf", true, true }, { "b.ttf", false, true } };
    for (const auto& f : fonts) {
        auto fr = record(QStringLiteral("/d"), QLatin1String(f.name));
        fr->Categories[1] = f.star;
        fr->Categories[2] = f.tag2;
        c.append_record(std::move(fr), Catalogue::Tags::Given);
    }
    const auto tag2 = [](const TFontRec& fr) { return fr.Categories[2]; };
    const auto name_is = [](const char* n) { return [n](const TFontRec& fr) { return fr.FName == QLatin1String(n); }; };
    int counted = 0;
    QObject::connect(&c, &Catalogue::counts_changed, [&] { ++counted; });

    struct Case {
        const char* what;
        std::function<void()> filter;
        QStringList want; // after sorting by file name
    };
    const Case cases[] = {
        { "by tag", [&] { c.run_filter(tag2, Catalogue::FilterMode::Show); }, { "/d/b.ttf", "/d/c.ttf", "/d/d.ttf" } },
        { "star on top", [&] {
             c.set_star_filter(true);
             c.hide_shown_records([](const TFontRec& fr) { return !fr.Categories[1]; });
         }, { "/d/c.ttf" } },
        { "star off", [&] {
             c.set_star_filter(false);
             std::vector<PFontRec> all;
             for (const auto& fr : c.Matrix_Orig)
                 all.push_back(fr.get());
             c.show_records(all);
         }, { "/d/a.ttf", "/d/b.ttf", "/d/c.ttf", "/d/d.ttf" } },
        { "selecting", [&] { c.run_filter(name_is("c.ttf"), Catalogue::FilterMode::Select); },
            { "/d/a.ttf", "/d/b.ttf", "/d/c.ttf", "/d/d.ttf" } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // No file is found: "Date" orders by name, descending, so the file name order is new.
        c.Sort_List(int(SortKey::Date));
        k.filter();
        counted = 0;
        c.Sort_List(int(SortKey::FileName));
        EXPECT_EQ(shown(c), k.want);
        EXPECT_GT(counted, 0); // the status bar counts again
        for (size_t i = 0; i < c.Matrix.size(); ++i)
            EXPECT_EQ(c.Matrix[i]->idx_Showing, int32_t(i));
    }
    // The selecting run's match stays selected and is the only one.
    EXPECT_EQ(c.F_Sel_Cnt(), 1);
    EXPECT_TRUE(c.Matrix[2]->Sel);
}

TEST(SortList, DateIsNewestFirstAndMissingFilesLast)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path();
    const char* names[] = { "old.ttf", "new.ttf", "mid.ttf" };
    const time_t times[] = { 1000000000, 1700000000, 1500000000 };
    Catalogue c;
    c.append_record(record(d, QStringLiteral("gone.ttf")), Catalogue::Tags::Given);
    for (int i = 0; i < 3; ++i) {
        const QString path = d + u'/' + QLatin1String(names[i]);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        const utimbuf t { times[i], times[i] };
        ASSERT_EQ(utime(path.toUtf8().constData(), &t), 0);
        c.append_record(record(d, QLatin1String(names[i])), Catalogue::Tags::Given);
    }
    // A name-only record (an installed font) has no file either.
    auto installed = std::make_unique<TFontRec>();
    installed->FontName = QStringLiteral("Installed");
    c.append_record(std::move(installed), Catalogue::Tags::Given);
    c.Sort_List(int(SortKey::Date));
    QStringList order;
    for (PFontRec fr : c.Matrix)
        order << (fr->FName.isEmpty() ? fr->FontName : fr->FName);
    // The two without a file share the zero stamp; the rest of the key, descending, orders them.
    EXPECT_EQ(order, (QStringList { "new.ttf", "mid.ttf", "old.ttf", "Installed", "gone.ttf" }));
}
