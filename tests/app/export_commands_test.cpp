// The export commands of the main window: the list's "Curves" items export the first selected
// font's text to the clipboard or a file and do nothing without a selection; the information
// window's character menu exports its current character under the proposed name; a save that
// fails says so instead of passing for done.

#include "program_window.h"

#include "app/export_commands.h"
#include "app/font_info_commands.h"
#include "fontinfo/ui/char_map_page.h"
#include "fontinfo/ui/font_info_window.h"
#include "gui_app.h"
#include "persist/lang_text_ids.h"
#include "test_paths.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

TEST(ProposedExportName, IsTheFileNamePartOfTheBuiltName)
{
    const struct {
        const char* built;
        const char* proposed;
    } cases[] = {
        { "Serif.ttf.ai", "Serif.ttf.ai" },
        { "Serif.ttf_Char_A.svg", "Serif.ttf_Char_A.svg" },
        // A character that separates folders leaves only the extension.
        { "Serif.ttf_Char_\\.ai", ".ai" },
        { "Serif.ttf_Char_:.svg", ".svg" },
        { "Serif.ttf_Char_/.svg", ".svg" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(proposed_export_name(QString::fromUtf8(c.built)), QString::fromUtf8(c.proposed)) << c.built;
}

class ExportCommandsTest : public ::testing::Test {
protected:
    static constexpr int kPollMs = 10;

    void SetUp() override
    {
        ensure_gui<QApplication>();
        const QString from = system_font("dejavu/DejaVuSans.ttf");
        SKIP_UNLESS_EXISTS(from);
        ASSERT_TRUE(fonts.isValid() && out.isValid());
        ASSERT_TRUE(QFile::copy(from, fonts.filePath(QStringLiteral("DejaVuSans.ttf"))));
        form = std::make_unique<ProgramWindow>(QStringList { fonts.path() });
        form->show();
        ASSERT_TRUE(wait_for([&] {
            const Catalogue& c = form->catalogue();
            return !form->startup_pending() && c.Matrix.size() == 1 && c.Matrix[0]->FontLoaded && !form->list().drawing_pending();
        }));
        form->interaction().selection.Clear_Selection(false);
        QGuiApplication::clipboard()->clear();
    }

    QAction* item(const char* name) const { return form->findChild<QAction*>(QLatin1String(name)); }
    void select_the_font() { form->interaction().selection.press(0, false, false, false); }

    // Answers the next modal window of type Modal whenever it opens, however long what comes
    // before it takes (much longer under the sanitizers).
    template <class Modal>
    void answer_next(std::function<void(Modal&)> answer)
    {
        auto* poll = new QTimer(form.get());
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
            if (auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget())) {
                poll->deleteLater();
                answer(*modal);
            }
        });
        poll->start(kPollMs);
    }

    // Types `path` into the next save dialog's name box and closes it as chosen; remembers the
    // name the dialog proposed.
    void answer_save_dialog(const QString& path)
    {
        answer_next<QFileDialog>([this, path](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            proposed = name->text();
            name->setText(path);
            static_cast<QDialog&>(dialog).done(QDialog::Accepted);
        });
    }

    // Closes the next message box, keeping its text.
    void answer_message_box(QString& message)
    {
        answer_next<QMessageBox>([&message](QMessageBox& box) {
            message = box.text();
            box.done(QMessageBox::Ok);
        });
    }

    static QByteArray clipboard(const char* mime)
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data ? data->data(QLatin1String(mime)) : QByteArray();
    }

    QTemporaryDir fonts;
    QTemporaryDir out;
    std::unique_ptr<ProgramWindow> form;
    QString proposed;
};

TEST_F(ExportCommandsTest, CopyItemsPutTheFirstSelectedFontsTextOnTheClipboardAndNothingWithoutSelection)
{
    const struct {
        const char* item;
        const char* mime;
        QByteArray starts;
        QByteArray ends;
    } cases[] = {
        { "N_CopyAI1", "application/illustrator", "%!PS-Adobe-3.0\r\n", "%%EOF\r\n" },
        { "N_CopySVG1", "image/svg+xml", "<!-- Generator: Letternest ", "</svg>\r\n" },
        // The text copy ends in the one zero byte a text clipboard format carries.
        { "N_CopySVGtext1", "text/plain", "<!-- Generator: Letternest ", QByteArray("</svg>\r\n\0", 9) },
        { "N_CopyEMF1", "image/emf", QByteArray("\x01\0\0\0", 4), {} }, // records checked by the writer's tests
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* action = item(c.item);
        ASSERT_TRUE(action);
        form->interaction().selection.Clear_Selection(false);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        action->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

        select_the_font();
        action->trigger();
        const QByteArray data = clipboard(c.mime);
        EXPECT_TRUE(data.startsWith(c.starts));
        EXPECT_TRUE(data.endsWith(c.ends));
        // The outlines of "Sample Text" are in it, not an empty document.
        EXPECT_GT(data.size(), 4000);
    }
}

TEST_F(ExportCommandsTest, TheCurvesSubmenuIsEnabledExactlyWithASelection)
{
    auto* curves = form->findChild<QMenu*>(QStringLiteral("N_Curves1"));
    auto* context = form->findChild<QMenu*>(QStringLiteral("pmLister1"));
    ASSERT_TRUE(curves && context);
    for (const bool selected : { false, true, false }) {
        if (selected)
            select_the_font();
        else
            form->interaction().selection.Clear_Selection(false);
        context->popup(QPoint(0, 0));
        EXPECT_EQ(curves->isEnabled(), selected);
        context->close();
    }
}

TEST_F(ExportCommandsTest, SaveItemsProposeTheFontFileNameAndWriteTheChosenFile)
{
    select_the_font();
    const struct {
        const char* item;
        const char* proposed;
        QByteArray starts;
    } cases[] = {
        { "N_SaveAI1", "DejaVuSans.ttf.ai", "%!PS-Adobe-3.0\r\n" },
        { "N_SaveSVG1", "DejaVuSans.ttf.svg", "<!-- Generator: Letternest " },
        { "N_SaveEMF1", "DejaVuSans.ttf.emf", QByteArray("\x01\0\0\0", 4) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const QString target = out.filePath(QLatin1String(c.proposed));
        answer_save_dialog(target);
        item(c.item)->trigger();
        EXPECT_EQ(proposed, QLatin1String(c.proposed));
        QFile saved(target);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(saved.readAll().startsWith(c.starts));
    }
}

TEST_F(ExportCommandsTest, AFailedSaveIsReported)
{
    select_the_font();
    // A folder stands where the file would go.
    const QString taken = out.filePath(QStringLiteral("taken.svg"));
    ASSERT_TRUE(QDir().mkpath(taken));
    QString message;
    answer_save_dialog(taken);
    answer_message_box(message);
    item("N_SaveSVG1")->trigger();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(taken))) << message.toStdString();
    EXPECT_TRUE(QFileInfo(taken).isDir());
}

TEST_F(ExportCommandsTest, AFontWhoseReadingFailedExportsNothingAndSaysSo)
{
    form->catalogue().Matrix[0]->Load_Error = true;
    select_the_font();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QString message;
    answer_message_box(message);
    item("N_CopySVG1")->trigger();
    EXPECT_EQ(message, lang_string(LangText::FontNotLoadedForExport));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(ExportCommandsTest, TheCharacterMenuExportsTheCurrentCharacterUnderTheProposedName)
{
    TForm_FontInfo1& info = form->font_info().window();
    info.Show_FontInfo(form->catalogue().Matrix[0]);
    CharMapPage& page = info.char_map();
    ASSERT_EQ(page.current_char(), 32u); // a space by default: no ink, still a document
    auto* menu = page.findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    ASSERT_TRUE(menu);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 5);

    items[3]->trigger(); // Copy as SVG
    EXPECT_TRUE(clipboard("image/svg+xml").contains("width=\""));

    const QString target = out.filePath(QStringLiteral("space.ai"));
    answer_save_dialog(target);
    items[1]->trigger(); // Save as ai...
    EXPECT_EQ(proposed, QStringLiteral("DejaVuSans.ttf_Char_ .ai"));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray ai = saved.readAll();
    EXPECT_TRUE(ai.contains("%%BoundingBox: 0 0 0 0\r\n"));
    EXPECT_FALSE(ai.contains(" m\r\n"));
}

} // namespace
