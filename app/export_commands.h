#pragma once
// Taking outlines out of the program: the "Curves" submenu of the list's context menu exports
// the first selected font's text, the character menu of the information window its current
// character, each as an Illustrator 3 document, an SVG document or (the list only) an enhanced
// metafile, put on the clipboard or saved to a file the user names.

#include "export/export_document.h"
#include "fontinfo/char_export.h"
#include "persist/lang_pack.h"
#include "records/font_rec.h"

#include <QObject>
#include <QString>

class AppCore;
class CharMapPage;
class QAction;
class QMenu;
class QWidget;

class ExportCommands : public QObject {
    Q_OBJECT

public:
    // Adds the "Curves" submenu to `list_menu` and answers the character menu of `char_map`;
    // save dialogs open over `window`.
    ExportCommands(AppCore& core, QMenu& list_menu, CharMapPage& char_map, QWidget& window);

    enum class Target { Clipboard, ClipboardText, File };

private:
    void build_menu(QMenu& list_menu);
    void apply_texts();
    void enable_items();
    // The list's commands: the first selected font, its default text in the list's text mode.
    void export_list(ExportFormat format, Target target);
    // The character menu: the current character as one UTF-16 unit.
    void export_char(CharExport what);
    void export_text(PFontRec fr, const QString& text, int text_mode, ExportFormat format, Target target, const QString& proposed);
    // The chosen file, or an empty string when the dialog was cancelled.
    QString ask_file_name(ExportFormat format, const QString& proposed);

    AppCore& core_;
    CharMapPage& char_map_;
    QWidget& window_;
    QString last_folder_;
    QMenu* N_Curves1 = nullptr;
    QAction* N_CopyAI1 = nullptr;
    QAction* N_SaveAI1 = nullptr;
    QAction* N_CopySVGtext1 = nullptr;
    QAction* N_CopySVG1 = nullptr;
    QAction* N_SaveSVG1 = nullptr;
    QAction* N_CopyEMF1 = nullptr;
    QAction* N_SaveEMF1 = nullptr;
    LangTextsRegistration texts_;
};

// The name a save dialog proposes: the file-name part of `name` (what follows the last "/", "\"
// or ":"), so a character that is a separator leaves only the extension.
QString proposed_export_name(const QString& name);
