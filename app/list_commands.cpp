/*
 * Builds the List menu items, the list's context menu and the status bar counter, then connects
 * them to the catalogue and to the list interaction. The order in the constructor matters: the
 * context menu reuses actions made by build_list_menu, and wire needs both menus in place. Delete
 * and Ctrl+Delete also arrive as ListKeys signals and are routed through the same actions.
 * Update_StatusBar runs on count and selection changes and whenever the context menu opens. It
 * refreshes the counter and enables the commands that need a selection.
 */
#include "app/list_commands.h"

#include "app/app_core.h"
#include "app/menu_items.h"
#include "persist/lang_text_ids.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>

namespace {

// A floor on the counter's width, so short counts do not make the label narrower than this.
constexpr int kCounterMinimumWidth = 80;

// trimmed() works on the whole joined text. Whitespace at both ends goes, for example blank
// entries at the end of the list, and a single name is copied with no line break.
void copy_lines(const QStringList& lines)
{
#ifdef Q_OS_WIN
    const QString eol = QStringLiteral("\r\n");
#else
    const QString eol = QStringLiteral("\n");
#endif
    QGuiApplication::clipboard()->setText(lines.join(eol).trimmed());
}

} // namespace

ListCommands::ListCommands(AppCore& core, QMenu& list_menu, QWidget& window)
    : QObject(&window), catalogue_(core.catalogue()), list_(core.list()), interaction_(core.interaction())
{
    lbCount1 = new QLabel(&window);
    lbCount1->setObjectName(QStringLiteral("lbCount1"));
    lbCount1->setMinimumWidth(kCounterMinimumWidth);
    build_list_menu(list_menu);
    build_context_menu(window);
    wire();
    // The first apply_texts call gives every action and the counter tooltip their texts before any
    // language change.
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
}

void ListCommands::build_list_menu(QMenu& menu)
{
    A_Sel_Next_Star = menu.addAction(QString());
    show_shortcut(A_Sel_Next_Star, QKeySequence(Qt::ALT | Qt::Key_Down));
    A_Sel_Prev_Star = menu.addAction(QString());
    show_shortcut(A_Sel_Prev_Star, QKeySequence(Qt::ALT | Qt::Key_Up));
    A_Send_to_Top_Selected = menu.addAction(QString());
    A_Send_to_Top_Checked = menu.addAction(QString());
    menu.addSeparator();
    A_Del_From_List = menu.addAction(QString());
    show_shortcut(A_Del_From_List, QKeySequence(Qt::Key_Delete));
    N_Clearlist1 = menu.addAction(QString());
    show_shortcut(N_Clearlist1, QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

void ListCommands::build_context_menu(QWidget& window)
{
    pmLister1 = new QMenu(&window);
    pmLister1->setObjectName(QStringLiteral("pmLister1"));
    A_Copy_Font_Names = new QAction(pmLister1);
    A_Copy_Full_File_Names = new QAction(pmLister1);
    pmLister1->addAction(A_Send_to_Top_Selected);
    pmLister1->addAction(A_Send_to_Top_Checked);
    pmLister1->addSeparator();
    pmLister1->addAction(A_Copy_Font_Names);
    pmLister1->addAction(A_Copy_Full_File_Names);
    pmLister1->addSeparator();
    pmLister1->addAction(A_Del_From_List);
}

void ListCommands::wire()
{
    connect(A_Sel_Next_Star, &QAction::triggered, this, [this] { interaction_.selection.Sel_Next_Star(); });
    connect(A_Sel_Prev_Star, &QAction::triggered, this, [this] { interaction_.selection.Sel_Prev_Star(); });
    connect(A_Send_to_Top_Selected, &QAction::triggered, this,
        [this] { interaction_.send_to_top(Catalogue::SendToTop::Selected); });
    connect(A_Send_to_Top_Checked, &QAction::triggered, this, [this] { interaction_.send_to_top(Catalogue::SendToTop::Checked); });
    connect(A_Del_From_List, &QAction::triggered, this, [this] { catalogue_.Del_Selected_Recs(true); });
    connect(N_Clearlist1, &QAction::triggered, this, [this] {
        catalogue_.Clear_List(true);
        list_.redraw();
    });
    connect(A_Copy_Font_Names, &QAction::triggered, this, [this] { copy_lines(interaction_.selection.selected_font_names()); });
    connect(A_Copy_Full_File_Names, &QAction::triggered, this,
        [this] { copy_lines(interaction_.selection.selected_file_names()); });
    // The menu pops up at the mouse position. Its aboutToShow then runs Update_StatusBar, so the
    // enabled states match the selection at that moment.
    connect(&interaction_.mouse, &ListMouse::context_menu_requested, this, [this] { pmLister1->popup(QCursor::pos()); });
    connect(pmLister1, &QMenu::aboutToShow, this, &ListCommands::Update_StatusBar);
    // Ctrl+Delete from the keys triggers the same action as the menu item, so both paths clear the
    // list and then redraw it.
    connect(&interaction_.keys, &ListKeys::clear_list_requested, N_Clearlist1, &QAction::trigger);
    // The key respects the enabled state that Update_StatusBar sets. With no selection, or while
    // the system fonts list is loaded, Delete does nothing.
    connect(&interaction_.keys, &ListKeys::delete_from_list_requested, this, [this] {
        if (A_Del_From_List->isEnabled())
            A_Del_From_List->trigger();
    });
    connect(&catalogue_, &Catalogue::counts_changed, this, &ListCommands::Update_StatusBar);
    connect(&catalogue_, &Catalogue::selection_changed, this, &ListCommands::Update_StatusBar);
    // The class keeps no window reference, so message boxes are parented to the counter's
    // top-level window.
    connect(&catalogue_, &Catalogue::incompatible_append, this, [this] {
        QMessageBox(QMessageBox::Warning, lang_string(LangText::Error), lang_string(LangText::ListFormatDiffers),
            QMessageBox::Ok, lbCount1->window())
            .exec();
    });
    connect(&catalogue_, &Catalogue::list_refused, this, [this](const QString& message) {
        QMessageBox(QMessageBox::Warning, lang_string(LangText::Error), message, QMessageBox::Ok, lbCount1->window()).exec();
    });
}

void ListCommands::apply_texts()
{
    N_Clearlist1->setText(lang_string(LangText::ClearList));
    A_Send_to_Top_Selected->setText(lang_string(LangText::SendSelectedToTop));
    A_Del_From_List->setText(lang_string(LangText::DeleteFromList));
    A_Send_to_Top_Checked->setText(lang_string(LangText::SendStarredToTop));
    A_Sel_Next_Star->setText(lang_string(LangText::SelectNextStarred));
    A_Sel_Prev_Star->setText(lang_string(LangText::SelectPreviousStarred));
    A_Copy_Font_Names->setText(lang_string(LangText::CopyFontNames));
    A_Copy_Full_File_Names->setText(lang_string(LangText::CopyFullFileNames));
    lbCount1->setToolTip(lang_string(LangText::SelectedOfAll));
}

void ListCommands::Update_StatusBar()
{
    lbCount1->setText(status_counter_text(catalogue_));
    const bool any = catalogue_.F_Sel_Cnt() > 0;
    // Taking fonts off the list needs a selection and a list that is not the system fonts list.
    // Send-to-top for starred fonts is never disabled here.
    A_Del_From_List->setEnabled(any && !catalogue_.F_is_System_Fonts_List_Loaded());
    A_Send_to_Top_Selected->setEnabled(any);
    A_Copy_Font_Names->setEnabled(any);
    A_Copy_Full_File_Names->setEnabled(any);
}
