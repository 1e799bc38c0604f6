/*
 * Builds the list menu's "Curves" submenu and answers the character map's export requests; both
 * paths end in export_text. When saving, export_text asks for the file name first, so a cancelled
 * dialog never builds a document. It then renders the document through export_document and either
 * puts it on the clipboard or writes it to the chosen file with an atomic save. The folder of the
 * last accepted save is kept in last_folder_ for the next dialog. Menu texts are set once at
 * construction and again whenever the language texts change, through the registration held in
 * texts_.
 */
#include "app/export_commands.h"

#include "app/app_core.h"
#include "export/clipboard_formats.h"
#include "export/export_document.h"
#include "fontinfo/ui/char_map_page.h"
#include "listview/create_mcurves.h"
#include "persist/lang_text_ids.h"
#include "platform/atomic_save.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

namespace {

// What the save dialog offers for each format, and the extension it adds.
struct FormatFile {
    const char* filter;
    const char* extension;
};

FormatFile format_file(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Ai:
        return { "Adobe Illustrator v.3 (*.ai)", ".ai" };
    case ExportFormat::Svg:
        return { "SVG (*.svg)", ".svg" };
    case ExportFormat::Emf:
        break;
    }
    // Emf reaches this return after the switch, and so does any value the switch does not name.
    return { "Enhanced Metafile (*.emf)", ".emf" };
}

} // namespace

QString proposed_export_name(const QString& name)
{
    // lastIndexOf gives -1 when a separator is absent, so a name with none keeps everything
    // through mid(0). For example, "C:\Fonts\Arial.ttf" is cut at its last "\" and gives
    // "Arial.ttf".
    const qsizetype cut = std::max({ name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'), name.lastIndexOf(u':') });
    return name.mid(cut + 1);
}

ExportCommands::ExportCommands(AppCore& core, QMenu& list_menu, CharMapPage& char_map, QWidget& window)
    : QObject(&window), core_(core), char_map_(char_map), window_(window)
{
    build_menu(list_menu);
    connect(&char_map_, &CharMapPage::export_requested, this, &ExportCommands::export_char);
    // Registered only after build_menu, because apply_texts dereferences every action it created.
    // The direct call that follows sets the current language at once rather than waiting for a
    // change.
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
}

void ExportCommands::build_menu(QMenu& list_menu)
{
    N_Curves1 = list_menu.addMenu(QString());
    N_Curves1->setObjectName(QStringLiteral("N_Curves1"));
    const struct {
        QAction** action;
        const char* name;
        ExportFormat format;
        Target target;
    } items[] = {
        { &N_CopyAI1, "N_CopyAI1", ExportFormat::Ai, Target::Clipboard },
        { &N_SaveAI1, "N_SaveAI1", ExportFormat::Ai, Target::File },
        { &N_CopySVGtext1, "N_CopySVGtext1", ExportFormat::Svg, Target::ClipboardText },
        { &N_CopySVG1, "N_CopySVG1", ExportFormat::Svg, Target::Clipboard },
        { &N_SaveSVG1, "N_SaveSVG1", ExportFormat::Svg, Target::File },
        { &N_CopyEMF1, "N_CopyEMF1", ExportFormat::Emf, Target::Clipboard },
        { &N_SaveEMF1, "N_SaveEMF1", ExportFormat::Emf, Target::File },
    };
    for (const auto& item : items) {
        // The separators give three groups: the two AI items, the three SVG items, then the two
        // EMF items.
        if (item.action == &N_CopySVGtext1 || item.action == &N_CopyEMF1)
            N_Curves1->addSeparator();
        *item.action = N_Curves1->addAction(QString());
        (*item.action)->setObjectName(QLatin1String(item.name));
        // Each lambda captures its own format and target by value, so every action exports as its
        // table row says.
        connect(*item.action, &QAction::triggered, this,
            [this, format = item.format, target = item.target] { export_list(format, target); });
    }
    // The enabled state is recomputed each time the list menu is about to show, so it follows the
    // selection without listening for selection changes.
    connect(&list_menu, &QMenu::aboutToShow, this, &ExportCommands::enable_items);
}

void ExportCommands::apply_texts()
{
    N_Curves1->setTitle(lang_string(LangText::CurvesMenu));
    N_CopyAI1->setText(lang_string(LangText::CopyAsAi));
    N_SaveAI1->setText(lang_string(LangText::SaveAsAi));
    N_CopySVGtext1->setText(lang_string(LangText::CopyAsSvgText));
    N_CopySVG1->setText(lang_string(LangText::CopyAsSvg));
    N_SaveSVG1->setText(lang_string(LangText::SaveAsSvg));
    N_CopyEMF1->setText(lang_string(LangText::CopyEmf));
    N_SaveEMF1->setText(lang_string(LangText::SaveEmf));
}

void ExportCommands::enable_items()
{
    N_Curves1->setEnabled(core_.interaction().selection.first_selected() != nullptr);
}

void ExportCommands::export_list(ExportFormat format, Target target)
{
    const PFontRec fr = core_.interaction().selection.first_selected();
    if (!fr)
        return;
    const TextSettings& text = core_.list().text;
    // The proposed file name is the font's file name plus the format's extension. For example,
    // "Arial.ttf" exported as SVG is proposed as "Arial.ttf.svg".
    export_text(fr, curves_text(fr, QString(), text), text.F_DrawText_UNICODE_ANSI, format, target,
        proposed_export_name(fr->FName) + QLatin1String(format_file(format).extension));
}

void ExportCommands::export_char(CharExport what)
{
    const PFontRec fr = char_map_.font();
    if (!fr)
        return;
    const QString ch(QChar(char16_t(char_map_.current_char() & 0xFFFF)));
    // CopyAi and SaveAi produce AI and every other request produces SVG, so a character is never
    // exported as EMF.
    const ExportFormat format = what == CharExport::CopyAi || what == CharExport::SaveAi ? ExportFormat::Ai : ExportFormat::Svg;
    const Target target = what == CharExport::SaveAi || what == CharExport::SaveSvg ? Target::File
        : what == CharExport::CopySvgText                                           ? Target::ClipboardText
                                                                                    : Target::Clipboard;
    // The table shows Unicode characters, so the character is drawn as one whatever the list's
    // text mode: through the ANSI code page most of them would come out as "?".
    export_text(fr, ch, TEXT_UNICODE, format, target,
        proposed_export_name(fr->FName + QStringLiteral("_Char_") + ch) + QLatin1String(format_file(format).extension));
}

void ExportCommands::export_text(
    PFontRec fr, const QString& text, int text_mode, ExportFormat format, Target target, const QString& proposed)
{
    QString file;
    // The name is asked for before rendering, so cancelling the dialog costs no work and leaves
    // the clipboard untouched.
    if (target == Target::File) {
        file = ask_file_name(format, proposed);
        if (file.isEmpty())
            return;
    }
    const std::optional<QByteArray> document = export_document(format, fr, text, text_mode, core_.catalogue());
    // A nullopt from export_document only shows the warning; nothing is copied and no file is
    // written.
    if (!document) {
        QMessageBox(QMessageBox::Warning, lang_string(LangText::Error), lang_string(LangText::FontNotLoadedForExport),
            QMessageBox::Ok, &window_)
            .exec();
        return;
    }
    // Each clipboard case returns here, so only Target::File goes on to write the file.
    switch (target) {
    case Target::Clipboard:
        if (format == ExportFormat::Ai)
            Set_Clip_AI(*document);
        else if (format == ExportFormat::Svg)
            Set_Clip_SVG(*document, SvgClip::Registered);
        else
            set_clip_emf(*document);
        return;
    case Target::ClipboardText:
        Set_Clip_SVG(*document, SvgClip::Text);
        return;
    case Target::File:
        break;
    }
    QString error;
    // The writer reports success only when every byte of the document is written, so a short write
    // fails the save. The error text from save_atomically, if any, is added below the file name in
    // the message.
    if (!save_atomically(file, [&](QIODevice& out) { return out.write(*document) == document->size(); }, &error)) {
        QMessageBox(QMessageBox::Critical, lang_string(LangText::Error),
            lang_string(LangText::SettingsNotSaved) + QStringLiteral(":\n") + QDir::toNativeSeparators(file)
                + (error.isEmpty() ? QString() : QStringLiteral("\n") + error),
            QMessageBox::Ok, &window_)
            .exec();
    }
}

QString ExportCommands::ask_file_name(ExportFormat format, const QString& proposed)
{
    const FormatFile f = format_file(format);
    // The dialog opens in the folder of the last save, or in the home folder before the first
    // save.
    QFileDialog dialog(&window_, lang_string(LangText::SaveAs), last_folder_.isEmpty() ? QDir::homePath() : last_folder_,
        QLatin1String(f.filter));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Skips the leading dot, since the default suffix is given without it: ".svg" becomes "svg".
    dialog.setDefaultSuffix(QLatin1String(f.extension + 1));
    dialog.selectFile(proposed);
    // A cancelled dialog or an empty selection both give an empty string, which export_text treats
    // as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString file = dialog.selectedFiles().constFirst();
    // The folder is remembered only after an accepted dialog, so cancelling keeps the previous
    // folder.
    last_folder_ = QFileInfo(file).absolutePath();
    return file;
}
