// The sample text and its controls: committing, the presets menu, glyph mode, the size box,
// titles and cell spaces, alignment and case, and the in-place box's triple click.

#include "list_harness.h"

#include "listview/ui/sample_text_editor.h"

#include <gtest/gtest.h>

namespace {

// Each row height is the shown sample plus 42 (16 for titles, 10 and 15 for cell spaces, 1 more):
// typing 20 gives 20 + 42 = 62. Typing 5 would give 47, so it is raised to a row of 50 with a
// sample of 8. Typing 900 is capped at a row of 700, leaving 658. Both unreadable text and empty
// text give a row of 70 with a sample of 28.
TEST(SampleText, SizeBoxKeepsRowsWithinTheirLimits)
{
    // One typed entry, the row height it must produce, and the sample height left inside that row.
    struct Case {
        QString typed;
        int row;
        int shown;
    };
    // Titles of 16 pixels and cell spaces of 10 and 15.
    const Case cases[] = {
        { "20", 62, 20 },
        { "5", 50, 8 },
        { "900", 700, 658 },
        { "abc", 70, 28 },
        { "", 70, 28 },
    };
    for (const Case& c : cases) {
        // A new harness for each case, so one case's size can't carry into the next.
        ListHarness h(50);
        h.ia.sample.apply_font_size(c.typed);
        EXPECT_EQ(h.R(), c.row) << c.typed.toStdString();
        // The cell is always one pixel shorter than the row.
        EXPECT_EQ(h.view.geometry.Cell_H, c.row - 1);
        EXPECT_EQ(h.ia.sample.sample_font_height(), c.shown) << c.typed.toStdString();
    }
}

// The row stays at 62 throughout. Hiding the 16-pixel titles gives the sample 20 + 16 = 36. After
// set_cell_spaces(false, true) the sample is 61, the row less one, so neither cell space is taken
// from it any more. Turning titles and both spaces back on returns it to 20.
TEST(SampleText, TitlesAndCellSpacesChangeTheSampleSizeNotTheRow)
{
    ListHarness h(5);
    h.ia.sample.apply_font_size(QStringLiteral("20"));
    h.ia.sample.set_show_titles(false);
    EXPECT_EQ(h.R(), 62);
    EXPECT_EQ(h.ia.sample.sample_font_height(), 36);
    h.ia.sample.set_cell_spaces(false, true);
    EXPECT_EQ(h.ia.sample.sample_font_height(), 61);
    h.ia.sample.set_show_titles(true);
    h.ia.sample.set_cell_spaces(true, true);
    EXPECT_EQ(h.ia.sample.sample_font_height(), 20);
}

TEST(SampleText, PresetMenuChecksTheCurrentTextAndOffersAddOrDelete)
{
    ListHarness h(2);
    SampleText& s = h.ia.sample;
    s.F_SamplesTemplateList = SampleText::builtin_presets();
    // Appending a copy of preset 1 gives five entries, with the current text appearing twice.
    s.F_SamplesTemplateList.append(s.F_SamplesTemplateList[1]); // a duplicate
    h.view.text.F_SampleText = s.F_SamplesTemplateList[1];
    PresetMenu m = s.preset_menu();
    // Every entry equal to the current text is checked, so both copies are ticked.
    EXPECT_EQ(m.checked, (QList<bool> { false, true, false, false, true })); // both copies
    // Adding is offered only when the text isn't already a preset, and deleting only when it is.
    EXPECT_FALSE(m.add_enabled);
    EXPECT_TRUE(m.delete_enabled);
    // Deleting removes every copy of the current text, not just the first, so five entries become
    // three.
    s.delete_current_from_presets();
    EXPECT_EQ(s.F_SamplesTemplateList,
        (QStringList { SampleText::builtin_presets()[0], SampleText::builtin_presets()[2], SampleText::builtin_presets()[3] }));
    m = s.preset_menu();
    EXPECT_EQ(m.checked, (QList<bool> { false, false, false }));
    EXPECT_TRUE(m.add_enabled);
    EXPECT_FALSE(m.delete_enabled);
    // The text is no longer a preset, so adding appends it at the end.
    s.add_current_to_presets();
    EXPECT_EQ(s.F_SamplesTemplateList.last(), h.view.text.F_SampleText);
    // In glyph mode nothing is checked and neither can be used.
    s.set_glyph_mode(true);
    // In glyph mode no entry is checked even though the text matches the last one.
    m = s.preset_menu();
    EXPECT_EQ(m.checked, (QList<bool> { false, false, false, false }));
    EXPECT_FALSE(m.add_enabled || m.delete_enabled);
}

TEST(SampleText, PickingAPresetLeavesGlyphModeAndResetsOffsets)
{
    ListHarness h(3);
    bool glyphs_shown = true;
    // Records the value glyph_mode_changed carries, to show that picking a preset reports leaving
    // glyph mode.
    QObject::connect(&h.ia.sample, &SampleText::glyph_mode_changed, [&](bool on) { glyphs_shown = on; });
    h.ia.sample.set_glyph_mode(true);
    EXPECT_TRUE(h.view.text.glyph_mode());
    h.catalogue.Matrix[2]->Offs_X = -50;
    // Picking a preset sets the text, turns glyph mode off, and puts every row's horizontal offset
    // back to 0.
    h.ia.sample.pick_preset(SampleText::builtin_presets()[2]);
    EXPECT_FALSE(h.view.text.glyph_mode());
    EXPECT_FALSE(glyphs_shown);
    EXPECT_EQ(h.view.text.F_SampleText, SampleText::builtin_presets()[2]);
    EXPECT_EQ(h.catalogue.Matrix[2]->Offs_X, 0);
    EXPECT_TRUE(h.view.geometry.List_Rec_H_Was_Changed) << "the widths are out of date";
}

TEST(SampleText, CommitResetsOffsetsAndCaseButtonsExcludeEachOther)
{
    ListHarness h(3);
    h.catalogue.Matrix[1]->Offs_X = -30;
    // Committing any text, even an empty one, resets the row offsets.
    h.ia.sample.commit(QString());
    EXPECT_EQ(h.view.text.F_SampleText, QString()) << "an empty text is committed as such";
    EXPECT_EQ(h.catalogue.Matrix[1]->Offs_X, 0);

    h.ia.sample.commit(QStringLiteral("MiXed"));
    // Lower case goes on, then upper case replaces it. Pressing upper case a second time turns it
    // off and shows the text as typed.
    h.ia.sample.toggle_case(false);
    EXPECT_EQ(h.view.text.cased_sample_text(), QStringLiteral("mixed"));
    h.ia.sample.toggle_case(true);
    EXPECT_EQ(h.view.text.cased_sample_text(), QStringLiteral("MIXED"));
    h.ia.sample.toggle_case(true);
    EXPECT_EQ(h.view.text.cased_sample_text(), QStringLiteral("MiXed"));

    h.catalogue.Matrix[0]->Offs_X = -10;
    // Changing the alignment also puts every row's offset back to 0.
    h.ia.sample.Set_Text_Align(2);
    EXPECT_EQ(h.view.text.F_TextAlign, 2);
    EXPECT_EQ(h.catalogue.Matrix[0]->Offs_X, 0);
}

TEST(SampleText, ThreeQuickPressesInTheBoxSelectAll)
{
    ListHarness h(1);
    // The box counts presses with the harness clock, so the test moves time forward by hand.
    SampleTextEditor box(h.ia.clicks, h.clock, nullptr);
    box.setText(QStringLiteral("one two three"));
    box.show();
    auto press = [&] {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&box, &e);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(&box, &up);
    };
    // Presses 400 ms apart count toward the triple. The 600 ms gap restarts the count, so the
    // third press is only the first of a new run and selects nothing. Two more presses 400 ms
    // apart complete the triple.
    press();
    h.clock.t += 400;
    press();
    h.clock.t += 600; // too slow: counting starts again
    press();
    EXPECT_NE(box.selectedText(), box.text());
    h.clock.t += 400;
    press();
    h.clock.t += 400;
    press();
    EXPECT_EQ(box.selectedText(), box.text());

    int committed = 0, cancelled = 0;
    QObject::connect(&box, &SampleTextEditor::committed, [&] { ++committed; });
    QObject::connect(&box, &SampleTextEditor::cancelled, [&] { ++cancelled; });
    // Return commits the text and Escape cancels; each signal fires exactly once.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, {});
    QCoreApplication::sendEvent(&box, &enter);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, {});
    QCoreApplication::sendEvent(&box, &esc);
    EXPECT_EQ(committed, 1);
    EXPECT_EQ(cancelled, 1);
}

} // namespace
