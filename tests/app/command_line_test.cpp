// The command line: switch values, helper modes, start-up paths and the start-up selection.

#include "app/command_line.h"

#include "catalogue/catalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One row of the switch table: the arguments as given, the switch name looked up, and what
// find_switch must return.
struct SwitchCase {
    QStringList args;
    const char16_t* name;
    // nullopt means the switch is absent, while an empty string means it is present without a
    // value; the table keeps these apart, e.g. "/fext" alone gives "" but "/fex" gives nullopt.
    std::optional<QString> value;
};

TEST(CommandLine, SwitchValues)
{
    // Reading the rows: after the name one ":" is dropped but "=" is kept, so "/fext=x" gives "=x"
    // and "/FeXt::x" gives ":x". A bare switch takes the next argument whole, even ":x", unless
    // that argument starts with "/" or "-". An earlier argument that looks like a switch but has
    // another name is passed over, and an empty name finds nothing.
    const SwitchCase cases[] = {
        { { "/fext=*.ttf;*.otf" }, u"fext", "=*.ttf;*.otf" }, // "=" stays part of the value
        { { "-FEXT:*.otf" }, u"fext", "*.otf" },             // ":" is skipped, any case
        { { "/FeXt::x" }, u"fext", ":x" },                   // only one ":"
        { { "/fext:" }, u"fext", "" },
        { { "/fextra=x" }, u"fext", "ra=x" },                // a longer argument matches
        { { "/fext", "*.ttf" }, u"fext", "*.ttf" },          // alone: the next argument
        { { "/fext", ":x" }, u"fext", ":x" },
        { { "/fext", "/sel_n=1" }, u"fext", "" },            // ... unless it is a switch
        { { "/fext", "-x" }, u"fext", "" },
        { { "/fext" }, u"fext", "" },
        { { "/a.ttf", "/fext=x" }, u"fext", "=x" },
        { { "/sel_n=1", "/sel_n=2" }, u"sel_n", "=1" },      // the first one counts
        { { "/fex" }, u"fext", std::nullopt },               // shorter than the name
        { { "fext=x", "\\fext=x" }, u"fext", std::nullopt }, // no switch character
        { { "/sel_n=1" }, u"fext", std::nullopt },
        { {}, u"fext", std::nullopt },
        { { "/x", "-" }, u"", std::nullopt },
    };
    for (const SwitchCase& c : cases) {
        // The joined arguments go into any failure message, so a failing row can be told from the
        // others in the loop.
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(find_switch(c.args, QStringView(c.name)), c.value);
    }
}

// Unlike find_switch, helper_mode drops a leading "=" from the list file:
// "/installfonts=/tmp/t/list.tmp" gives "/tmp/t/list.tmp". When both switches are given,
// InstallFonts wins whatever their order. A following argument starting with "/" is not taken as
// the list file.
TEST(CommandLine, HelperModes)
{
    const struct {
        QStringList args;
        HelperMode::Kind kind;
        QString list_file;
    } cases[] = {
        { { "/installfonts=/tmp/t/list.tmp" }, HelperMode::InstallFonts, "/tmp/t/list.tmp" },
        { { "/delfiles=/tmp/t/del.tmp" }, HelperMode::DeleteFiles, "/tmp/t/del.tmp" },
        { { "/delfiles=/a", "/installfonts=/b" }, HelperMode::InstallFonts, "/b" },
        { { "/DELFILES:/tmp/x" }, HelperMode::DeleteFiles, "/tmp/x" }, // no "=" to drop
        { { "/installfonts", "list.tmp" }, HelperMode::InstallFonts, "list.tmp" },
        { { "/installfonts=" }, HelperMode::InstallFonts, "" },
        { { "/installfonts", "/tmp/list" }, HelperMode::InstallFonts, "" },
        { { "/tmp/fonts", "/sel_n=1" }, HelperMode::None, "" },
        { {}, HelperMode::None, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const HelperMode m = helper_mode(c.args);
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.list_file, c.list_file);
    }
}

// Every "=" is removed, not only the first: "*.t=tf=" becomes "*.ttf". A value left empty, as
// "==", gives nullopt, and so does "fext" appearing only as another switch's value.
TEST(CommandLine, FontExtensionsOverride)
{
    EXPECT_EQ(font_extensions_override({ "/fext=*.ttf;*.otf" }), QString("*.ttf;*.otf"));
    EXPECT_EQ(font_extensions_override({ "-fext", "*.t=tf=" }), QString("*.ttf"));
    EXPECT_EQ(font_extensions_override({ "/fext==" }), std::nullopt);
    EXPECT_EQ(font_extensions_override({ "/sel_f=fext" }), std::nullopt);
}

// kind is 0 with neither switch, 1 for sel_n and 2 for sel_f. sel_n drops empty items and trims
// spaces ("1,,2, 3 " gives 1, 2, 3). sel_f also removes "=" ("Ti=mes" gives Times) but keeps ";"
// and inner spaces. sel_f wins in either order, and "/sel_n" alone still gives kind 1 with no
// texts.
TEST(CommandLine, StartupSelectionSwitches)
{
    const struct {
        QStringList args;
        int kind;
        QStringList texts;
    } cases[] = {
        { {}, 0, {} },
        { { "/sel_n=1,5" }, 1, { "1", "5" } },
        { { "/sel_n", "3" }, 1, { "3" } },
        { { "/sel_n=1,,2, 3 " }, 1, { "1", "2", "3" } },
        { { "/sel_n" }, 1, {} },
        { { "/sel_f=Arial Bold;x,Ti=mes" }, 2, { "Arial Bold;x", "Times" } }, // split at "," only
        { { "/sel_f=bold", "/sel_n=2" }, 2, { "bold" } },                     // sel_f wins
        { { "/sel_n=2", "-SEL_F:bold" }, 2, { "bold" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const StartupSelection s = startup_selection(c.args);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.texts, c.texts);
    }
}

// Real files are needed because classification checks what exists on disk. The names test
// extension matching: "list.LNL" counts as a list despite its case, while "font.lnl.ttf" and
// "fontlnl" count as fonts.
class StartupPathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The expected paths are built from the cleaned root, so they compare equal to the
        // normalised paths returned, e.g. root/sub/../a.ttf against root/a.ttf.
        root = QDir::cleanPath(tmp.path());
        for (const char* name : { "a.ttf", "list.LNL", "other.lnl", "set.lgset", "font.lnl.ttf", "fontlnl" }) {
            // Opening for writing creates an empty file; QFile closes it when it goes out of
            // scope.
            QFile f(path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir(root).mkdir("sub"));
    }
    QString path(const QString& name) const { return root + u'/' + name; }

    QTemporaryDir tmp;
    QString root;
};

// Each kind keeps first-seen argument order. a.ttf is listed once, at the place of "sub/../a.ttf".
// The trailing "/" of "sub/" is gone, and the missing file, the switch and the empty argument are
// dropped.
TEST_F(StartupPathsTest, ExistingPathsSortedByKindInArgumentOrder)
{
    const StartupPaths p = classify_startup_arguments({
        path("fontlnl"),
        path("list.LNL"),
        path("missing.ttf"),
        "/sel_n=2",
        path("sub/"),
        path("set.lgset"),
        path("sub/../a.ttf"),
        path("other.lnl"),
        path("font.lnl.ttf"),
        path("a.ttf"), // the same file again
        "",
    });
    EXPECT_EQ(p.font_files, QStringList({ path("fontlnl"), path("a.ttf"), path("font.lnl.ttf") }));
    EXPECT_EQ(p.folders, QStringList({ path("sub") }));
    EXPECT_EQ(p.list_files, QStringList({ path("list.LNL"), path("other.lnl") }));
    EXPECT_EQ(p.set_files, QStringList({ path("set.lgset") }));
    EXPECT_TRUE(p.any_not_switch);
    EXPECT_TRUE(p.any_path());
}

TEST_F(StartupPathsTest, RelativePathsBecomeAbsolute)
{
    // The current directory is shared by the whole process, so it is restored straight after the
    // call, before any check, to keep it from leaking into later tests.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root));
    const StartupPaths p = classify_startup_arguments({ "sub", "./a.ttf" });
    QDir::setCurrent(before);
    EXPECT_EQ(p.folders, QStringList({ path("sub") }));
    EXPECT_EQ(p.font_files, QStringList({ path("a.ttf") }));
}

// Whether the previous run's sources are reloaded: only when every argument is a switch or a
// switch's value. Existing absolute paths begin with "/" and still count as paths.
TEST_F(StartupPathsTest, ArgumentsThatAreNotSwitches)
{
    // "/nonexistent/folder" starts with "/" and does not exist, so it counts as a switch. An
    // existing folder still counts as a path even right after "/sel_f", and then it is not taken
    // as that switch's value.
    const struct {
        QStringList args;
        bool any_not_switch;
        QStringList folders;
    } cases[] = {
        { { "/sel_n=2" }, false, {} },
        { { "-fext=*.ttf", "/nonexistent/folder" }, false, {} },
        { { "/sel_f", "bold" }, false, {} },      // "bold" is the switch's value
        { { "/sel_fx", "bold" }, true, {} },      // here it is an argument of its own
        { { "bold" }, true, {} },
        { { "/sel_n=2", path("sub") }, true, { path("sub") } },
        { { "/sel_f", path("sub") }, true, { path("sub") } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const StartupPaths p = classify_startup_arguments(c.args);
        EXPECT_EQ(p.any_not_switch, c.any_not_switch);
        EXPECT_EQ(p.folders, c.folders);
        // No row names an existing file, so the other lists must stay empty.
        EXPECT_TRUE(p.font_files.isEmpty() && p.list_files.isEmpty() && p.set_files.isEmpty());
    }
}

// Displayed: 1 Arial.ttf, 2 ArialBold.ttf, 3 DejaVuSans-BOLD.ttf (selected), 4 bolder.otf,
// 5 Times.ttf; Hidden-Bold.ttf, selected, is loaded but hidden by the star filter.
void fill(Catalogue& c)
{
    const auto add = [&](const char* name) {
        auto fr = std::make_unique<TFontRec>();
        fr->Dir = "/fonts";
        fr->FName = name;
        c.append_record(std::move(fr), Catalogue::Tags::Given);
    };
    add("Arial.ttf");
    add("ArialBold.ttf");
    // While the star filter is on, Hidden-Bold enters Matrix_Orig but not the displayed Matrix.
    // Its Sel is set directly on the record, and the tests check that it keeps it.
    c.set_star_filter(true);
    add("Hidden-Bold.ttf");
    c.Matrix_Orig.back()->Sel = true;
    c.set_star_filter(false);
    add("DejaVuSans-BOLD.ttf");
    add("bolder.otf");
    add("Times.ttf");
    // Matrix[2] is DejaVuSans-BOLD: the third displayed record, since Hidden-Bold is not
    // displayed. In Matrix_Orig, index 2 is Hidden-Bold.
    c.set_Sel(c.Matrix[2], true);
}

// The names of the displayed records that are selected, in display order.
QStringList selected_names(const Catalogue& c)
{
    QStringList names;
    for (PFontRec fr : c.Matrix)
        if (fr->Sel)
            names.append(fr->FName);
    return names;
}

TEST(StartupSelection, SelectsByNumberOrFileName)
{
    const struct {
        QStringList args;
        QStringList selected;
        int first;
    } cases[] = {
        { { "/sel_n=2" }, { "ArialBold.ttf" }, 1 },
        { { "/sel_n=5,02,9,x,0" }, { "ArialBold.ttf", "Times.ttf" }, 1 },
        { { "/sel_f=bold" }, { "ArialBold.ttf", "DejaVuSans-BOLD.ttf", "bolder.otf" }, 1 },
        { { "/sel_f=TIMES,dejavu" }, { "DejaVuSans-BOLD.ttf", "Times.ttf" }, 2 },
        { { "/sel_f=.OTF" }, { "bolder.otf" }, 3 },
        { { "/sel_f=" }, {}, -1 },             // deselects what was selected
        { {}, { "DejaVuSans-BOLD.ttf" }, -1 }, // nothing asked: left alone
    };
    // The numbers are 1-based display positions: "5,02,9,x,0" selects 2 and 5, accepting the
    // leading zero and ignoring 9, "x" and 0. first is the 0-based index of the first selected
    // record, e.g. 3 for bolder.otf. sel_f matches parts of file names ignoring case, so "bold"
    // hits three files. Any given switch first clears the earlier selection, which is why
    // DejaVuSans-BOLD drops out in the first row.
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.args.join(u' ').toStdString());
        Catalogue c;
        fill(c);
        ASSERT_EQ(c.Matrix.size(), 5u);
        const SelectionResult r = select_startup_items(c, startup_selection(tc.args));
        EXPECT_EQ(selected_names(c), tc.selected);
        EXPECT_EQ(r.first, tc.first);
        // r.selected is checked only when a switch was given; with no arguments the selection is
        // left as it was.
        if (!tc.args.isEmpty()) {
            EXPECT_EQ(r.selected, tc.selected.size());
        }
        EXPECT_EQ(c.F_Sel_Cnt(), tc.selected.size());
        // Matrix_Orig[2] is Hidden-Bold, so selecting at start-up changes displayed records only.
        EXPECT_TRUE(c.Matrix_Orig[2]->Sel) << "a hidden record is left alone";
    }
}

TEST(StartupSelection, FirstSelectedItemLandsBelowTheTop)
{
    Catalogue c;
    fill(c);
    const SelectionResult r = select_startup_items(c, startup_selection({ "/sel_n=4" }));
    ASSERT_EQ(r.first, 3);
    const int List_Rec_H = 100;
    // Record 4 is index 3, whose top is 3 × 100 = 300. For the sum to be 28,
    // scroll_for_startup_selection must return −272 here.
    EXPECT_EQ(r.first * List_Rec_H + scroll_for_startup_selection(List_Rec_H, r.first), 28);
}

} // namespace
