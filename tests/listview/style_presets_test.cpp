// The styles as the running program keeps them, through real settings files in a data folder:
// what a restart brings back, which file wins when an older settings.ini still holds styles,
// and that presets deleted since the start are gone from the files for good.

#include "catalogue/loading_workers.h"
#include "listview/list_view.h"
#include "listview/style_presets.h"
#include "listview/tab_ruler.h"

#include "gui_app.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// In style_preset_test.cpp: failures show the whole style.
void PrintTo(const TStylePreset& p, std::ostream* os);

namespace {

// What the program builds around the styles, over the data folder `dir`.
struct Program {
    // The members below are built in declaration order, and each one is handed the ones declared
    // above it: the workers get the catalogue, the view gets both, the ruler gets the view, and
    // the styles get the view, ruler and settings. Reordering them would pass unconstructed
    // objects to these constructors.
    explicit Program(const QString& dir) : settings(dir) { }
    SettingsStore settings;
    Catalogue catalogue;
    LoadingWorkers workers { catalogue };
    ListView view { catalogue, workers };
    TabRuler ruler { view };
    StylePresets styles { view, ruler, settings };
};

class StoredStyles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A temporary folder that could not be made stops the test here, because every path below
        // would point into it.
        ensure_gui();
        ASSERT_TRUE(dir.isValid());
    }

    // The path joins the test folder with the name the program itself uses for file f, so the test
    // reads and writes the same files that the store does.
    QString path(SettingsFile f) const { return dir.filePath(settings_file_name(f)); }
    void write(SettingsFile f, const QStringList& lines) { ASSERT_TRUE(write_settings_lines(path(f), lines)); }
    // A missing file reads as the single line "<absent>", not as an empty list. Checks on a file
    // that was never written then fail visibly instead of passing on emptiness.
    QStringList read(SettingsFile f) const { return read_settings_lines(path(f)).value_or(QStringList { "<absent>" }); }

    // Each call builds a fresh Program over the same folder and loads the settings before
    // returning. Calling it again after the first Program is gone is a restart.
    std::unique_ptr<Program> start()
    {
        auto p = std::make_unique<Program>(dir.path());
        p->settings.Load_Settings();
        return p;
    }

    QTemporaryDir dir;
};

// The prefix test ignores letter case and catches both "StylePreset_..." and "StylePresets_Count",
// because the second also begins with "StylePreset".
QStringList style_lines(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        if (l.startsWith(u"StylePreset", Qt::CaseInsensitive))
            out << l;
    return out;
}

TEST_F(StoredStyles, ARestartBringsBackTheCurrentStyleAndThePresets)
{
    TStylePreset current;
    std::vector<TStylePreset> presets;
    {
        // The first program lives only in this block, so it is destroyed before the files are read
        // and before the restart.
        const auto p = start();
        StylePresets& s = p->styles;
        ASSERT_EQ(s.state().StylePresets.size(), 7u) << "no files: the built-in presets";
        // The lowercase name still selects "Sample 1": lookups ignore letter case, and the stored
        // name keeps the preset's own spelling, as the check on stored[0] shows.
        ASSERT_TRUE(s.select_preset(QStringLiteral("sample 1")));
        s.set_Stroke_Size(12);
        s.set_Stroke_OffsX(-50);
        s.set_color(StylePresets::Swatch::BackList, QColor(0x12, 0x34, 0x56));
        s.set_color(StylePresets::Swatch::Fill, Qt::black);
        ASSERT_TRUE(s.delete_preset(QStringLiteral("SAMPLE 2")));
        // The result is at least 0 on success. A non-ASCII name is used so the file has to carry
        // it through.
        ASSERT_GE(s.save_preset(QStringLiteral("Мой стиль"), s.current()), 0);
        current = s.current();
        // Seven built-ins, minus "Sample 2", plus the new preset, gives 7, which matches
        // StylePresets_Count=7 below.
        presets = s.state().StylePresets;
        // The list draws what the styles say.
        EXPECT_EQ(p->view.look.style, current);
        ASSERT_TRUE(p->settings.Save_Settings());
    }
    const QStringList stored = read(SettingsFile::ColorStyles);
    ASSERT_GE(stored.size(), 10);
    EXPECT_EQ(stored[0], u"StylePreset_Curr_Name=Sample 1");
    // The colour 0x12, 0x34, 0x56 is stored as eight hex digits with red in the lowest byte: 00 56
    // 34 12.
    EXPECT_TRUE(stored.contains(QStringLiteral("StylePreset_Curr_BackList_color=00563412")));
    EXPECT_TRUE(stored.contains(QStringLiteral("StylePreset_Curr_Fill_color=00000001"))) << "black is kept as 1";
    EXPECT_TRUE(stored.contains(QStringLiteral("StylePresets_Count=7")));
    EXPECT_TRUE(style_lines(read(SettingsFile::Main)).isEmpty()) << "styles live in their own file";

    const auto again = start();
    EXPECT_EQ(again->styles.current(), current);
    EXPECT_EQ(again->styles.state().StylePresets, presets);
    EXPECT_FALSE(again->styles.preset_names().contains(QStringLiteral("Sample 2")));
    EXPECT_EQ(again->view.look.style, current);
}

// Older versions kept the styles in settings.ini; colorstyles.ini, when it holds more than one
// line, takes precedence. Either way the next save keeps them in colorstyles.ini only.
TEST_F(StoredStyles, TheOwnFileWinsOverStylesInAnOlderSettingsFile)
{
    // This is a settings.ini from before the split, with one style key that is not a name
    // (Stroke_Size=9) and one unrelated key (LastDir).
    const QStringList old_settings = { "LastDir=/fonts", "StylePreset_Curr_Name=Old", "StylePreset_Curr_Stroke_Size=9",
        "StylePresets_Count=1", "StylePreset_0_Name=Old" };
    const QStringList own = { "StylePreset_Curr_Name=Own", "StylePresets_Count=2", "StylePreset_0_Name=Own",
        "StylePreset_1_Name=Second" };
    struct Case {
        const char* what;
        QStringList settings, colorstyles;
        QString current;
        int stroke_size;
        QStringList presets;
    };
    // In the built-in cases the current name is empty and the stroke size is 1. A count that is
    // not a number makes the whole colorstyles.ini count as unusable, not just its count line.
    const Case cases[] = {
        { "no files: the built-ins", {}, {}, "", 1,
            { "Invert", "Inverted Outlines", "Outlines", "Sample 1", "Sample 2", "Sample 3", "Sample 4" } },
        { "only an older settings.ini", old_settings, {}, "Old", 9, { "Old" } },
        { "both files", old_settings, own, "Own", 1, { "Own", "Second" } },
        { "a one-line colorstyles.ini is no file of ours", old_settings, { "StylePresets_Count=0" }, "Old", 9, { "Old" } },
        { "a count that is no number: the built-ins", {}, { "StylePreset_Curr_Name=X", "StylePresets_Count=many" }, "", 1,
            { "Invert", "Inverted Outlines", "Outlines", "Sample 1", "Sample 2", "Sample 3", "Sample 4" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed so each case starts from its own files only. Removing a file that
        // is not there is harmless.
        QFile::remove(path(SettingsFile::Main));
        QFile::remove(path(SettingsFile::ColorStyles));
        // An empty list means "no file at all", not an empty file.
        if (!c.settings.isEmpty())
            write(SettingsFile::Main, c.settings);
        if (!c.colorstyles.isEmpty())
            write(SettingsFile::ColorStyles, c.colorstyles);
        const auto p = start();
        EXPECT_EQ(p->styles.current().Name, c.current);
        EXPECT_EQ(p->styles.current().Stroke_Size, c.stroke_size);
        EXPECT_EQ(p->styles.preset_names(), c.presets);
        ASSERT_TRUE(p->settings.Save_Settings());
        const QStringList main = read(SettingsFile::Main);
        EXPECT_TRUE(style_lines(main).isEmpty()) << main.join(u'\n').toStdString();
        // LastDir can only be present when the case wrote a settings.ini. Saving must keep that
        // key while it moves the style lines out.
        EXPECT_EQ(main.contains(QStringLiteral("LastDir=/fonts")), !c.settings.isEmpty()) << "other keys stay";
        // With the built-ins the current name is empty, so the line looked for is
        // "StylePreset_Curr_Name=".
        EXPECT_TRUE(read(SettingsFile::ColorStyles).contains(QStringLiteral("StylePreset_Curr_Name=") + c.current));
    }
}

TEST_F(StoredStyles, DeletedPresetsLeaveNoLinesBehind)
{
    // Only C carries a second key, at index 2. Deleting B must move C to index 1 together with
    // that key.
    write(SettingsFile::ColorStyles, { "StylePreset_Curr_Name=", "StylePresets_Count=3", "StylePreset_0_Name=A",
        "StylePreset_1_Name=B", "StylePreset_2_Name=C", "StylePreset_2_Stroke_Size=5" });
    {
        const auto p = start();
        // The lowercase "b" deletes "B".
        ASSERT_TRUE(p->styles.delete_preset(QStringLiteral("b")));
        ASSERT_TRUE(p->settings.Save_Settings());
    }
    const QStringList stored = read(SettingsFile::ColorStyles);
    EXPECT_TRUE(stored.contains(QStringLiteral("StylePresets_Count=2")));
    // None of the old index-2 lines may remain once the count drops to 2.
    EXPECT_TRUE(stored.filter(QStringLiteral("StylePreset_2_")).isEmpty()) << stored.join(u'\n').toStdString();
    const auto again = start();
    EXPECT_EQ(again->styles.preset_names(), (QStringList { "A", "C" }));
    // Index 1 is now C, and it still has its stroke size of 5. This shows its lines were
    // renumbered, not dropped.
    EXPECT_EQ(again->styles.state().StylePresets[1].Stroke_Size, 5);
}

} // namespace
