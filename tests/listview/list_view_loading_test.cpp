// The list while its fonts are read in the background: drawn rows queue their record once,
// read records redraw their row, the text settings change under the workers' feet, and
// clearing the list while workers run touches no released record. These tests also run under
// ThreadSanitizer.

#include "catalogue/loading_workers.h"
#include "catalogue/system_folders.h"
#include "fontfile/read_file_record.h"
#include "glyphs/text_measure.h"
#include "listview/list_view.h"
#include "persist/lang_text_ids.h"

#include "gui_app.h"
#include "test_paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ListViewLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensure_gui();
        Get_System_Folders();
        const QString sources[] = { system_font("dejavu/DejaVuSans.ttf"), system_font("dejavu/DejaVuSerif.ttf"),
            system_font("dejavu/DejaVuSansMono.ttf") };
        for (const QString& s : sources)
            SKIP_UNLESS_EXISTS(s);
        ASSERT_TRUE(dir.isValid());
        // 25 fonts: the full-list worker hands them out in batches of 10, 10 and 5.
        for (int i = 0; i < 25; ++i)
            ASSERT_TRUE(QFile::copy(sources[i % 3], dir.filePath(QStringLiteral("f%1.ttf").arg(i, 2, 10, QLatin1Char('0')))));
        view.painter.Set_Sizes_of_BMPs(800, 450);
        view.painter.set_creating(false);
    }

    // Runs the event loop, changing the sample text and scrolling while the workers read.
    bool load_while_busy(int ms = 30000)
    {
        QElapsedTimer t;
        t.start();
        int step = 0;
        while (!all_read(catalogue) || workers.Thread1.Count() > 0 || workers.Thread_Full_List_Update.Count() > 0) {
            if (t.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (++step % 3 == 0) {
                view.text.F_SampleText = QStringLiteral("Sample %1").arg(step);
                view.text_settings_changed();
                view.scroll_by(step % 2 ? -70 : 70);
            }
        }
        return true;
    }

    QTemporaryDir dir;
    Catalogue catalogue;
    LoadingWorkers workers { catalogue };
    ListView view { catalogue, workers };
};

} // namespace

TEST_F(ListViewLoading, EveryRecordIsQueuedOnceAndDrawnInItsFace)
{
    catalogue.Fill_List_From_Folder(dir.path(), true, false, false);
    ASSERT_EQ(catalogue.Matrix.size(), 25u);
    ASSERT_TRUE(load_while_busy());
    EXPECT_EQ(workers.F_Thread_cnt_Query.load(), 25u);
    EXPECT_EQ(workers.F_Thread_cnt_Complete.load(), 25u);
    view.geometry.List_Scroll_V = 0;
    view.redraw();
    // The rows on screen carry the width of the current text in their own face.
    for (int i = 0; i < 4; ++i) {
        TFontRec& fr = *catalogue.Matrix[size_t(i)];
        ASSERT_TRUE(fr.FontLoaded);
        EXPECT_EQ(fr.Font_Width_Curr, get_Curr_String_Width(&fr, true, view.text.row_text_choice(), view.geometry.sample_font_height()));
        EXPECT_GT(fr.Font_Width_Curr, 0);
    }
}

TEST_F(ListViewLoading, ClearingWhileReadingStopsTheWorkersFirst)
{
    for (int round = 0; round < 3; ++round) {
        catalogue.Fill_List_From_Folder(dir.path(), true, false, false);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        catalogue.Clear_List(true);
        EXPECT_EQ(workers.Thread1.Count(), 0);
        EXPECT_EQ(workers.Thread_Full_List_Update.Count(), 0);
        EXPECT_TRUE(catalogue.Matrix_Orig.empty());
        view.redraw();
    }
    // After all that a new load still reads everything.
    catalogue.Fill_List_From_Folder(dir.path(), true, false, false);
    ASSERT_TRUE(load_while_busy());
    for (const auto& fr : catalogue.Matrix_Orig)
        EXPECT_TRUE(fr->FontLoaded);
    // The faces drawn are let go with the list: a folder opened again shows its files as they are now.
    view.redraw();
    EXPECT_GT(view.painter.renderer.fonts().size(), 0u);
    catalogue.Clear_List(true);
    EXPECT_EQ(view.painter.renderer.fonts().size(), 0u);
}

TEST_F(ListViewLoading, RowHeightChangeMarksTheWidthSortOutOfDate)
{
    QStringList captions;
    int size_box = 0;
    QObject::connect(&view, &ListView::sort_by_width_caption, [&](const QString& c) { captions.append(c); });
    QObject::connect(&view, &ListView::font_size_changed, [&] { ++size_box; });
    view.geometry.set_List_Rec_H(view.geometry.rec_h_for_font_size(20));
    view.List_Rec_H_Do_Changed(true);
    view.List_Rec_H_Do_Changed(false);
    ASSERT_FALSE(lang_string(LangText::OutOfDate).isEmpty());
    EXPECT_EQ(captions, (QStringList { lang_string(LangText::SortByTextWidth) + u' ' + lang_string(LangText::OutOfDate), lang_string(LangText::SortByTextWidth) }));
    EXPECT_EQ(size_box, 2);
    EXPECT_FALSE(view.geometry.List_Rec_H_Was_Changed);
    // The workers measure at the new sample height: 62 − 16 − 10 − 15 − 1.
    TFontRec fr;
    init_file_record(fr, system_font("dejavu/DejaVuSans.ttf"));
    view.measure_width(fr);
    EXPECT_EQ(fr.LFontW.lfHeight, 20);
    // While the window is being created the caption is left alone.
    view.painter.set_creating(true);
    view.List_Rec_H_Do_Changed(true);
    EXPECT_EQ(captions.size(), 2);
    EXPECT_TRUE(view.geometry.List_Rec_H_Was_Changed);
}
