/*
 * Creates the font information window and hooks it into the main window, all from the constructor.
 * "Char map..." goes at the head of the list's context menu. The item is enabled only while the
 * catalogue has selected fonts, and that check reruns on selection and count changes and each time
 * the menu opens. A mouse request on a font name shows the window directly for that record.
 */
#include "app/font_info_commands.h"

#include "app/app_core.h"
#include "fontinfo/ui/char_map_page.h"
#include "fontinfo/ui/font_info_window.h"
#include "persist/lang_text_ids.h"

#include <QAction>
#include <QMenu>

FontInfoCommands::FontInfoCommands(AppCore& core, QMenu& list_context_menu, QWidget& main_window)
    : QObject(&main_window), catalogue_(core.catalogue()), selection_(core.interaction().selection)
{
    Form_FontInfo1 = new TForm_FontInfo1(catalogue_, core.settings(), &main_window);
    A_CharMap_ = new QAction(&list_context_menu);
    A_CharMap_->setObjectName(QStringLiteral("A_CharMap"));
    // value(0) yields nullptr on an empty menu, and insertAction with a null "before" appends. The
    // item therefore lands first either way, and the separator is only added when something
    // follows it.
    QAction* first = list_context_menu.actions().value(0);
    list_context_menu.insertAction(first, A_CharMap_);
    if (first)
        list_context_menu.insertSeparator(first);
    connect(A_CharMap_, &QAction::triggered, this, &FontInfoCommands::A_CharMap);
    const auto enable = [this] { A_CharMap_->setEnabled(catalogue_.F_Sel_Cnt() > 0); };
    connect(&catalogue_, &Catalogue::selection_changed, this, enable);
    connect(&catalogue_, &Catalogue::counts_changed, this, enable);
    connect(&list_context_menu, &QMenu::aboutToShow, this, enable);
    enable();

    connect(&core.interaction().mouse, &ListMouse::font_info_requested, Form_FontInfo1, &TForm_FontInfo1::Show_FontInfo);
    // A style reset that follows the look sets the character map's look too.
    connect(&core.styles(), &StylePresets::dark_font_table_changed, &Form_FontInfo1->char_map(), &CharMapPage::set_dark);
    // The hint on a font name promises the window; it may show now.
    core.list().painter.hints.font_name_opens_info = true;

    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
}

void FontInfoCommands::apply_texts()
{
    A_CharMap_->setText(lang_string(LangText::CharMap) + QStringLiteral("..."));
}

void FontInfoCommands::A_CharMap()
{
    if (const PFontRec fr = selection_.first_selected()) {
        Form_FontInfo1->Show_FontInfo(fr);
        // The page is switched after Show_FontInfo, so the window ends on the character map
        // whichever page it showed before.
        Form_FontInfo1->show_char_map_page();
    }
}
