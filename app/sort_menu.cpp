/*
 * Owns one set of sort actions that moves into whichever of three menus is opening: the Sort
 * submenu of the List menu, a submenu at the top of the context menu, and a popup opened by a tool
 * button. Each item's data holds its SortKey. Its trigger calls sort_clicked, which sorts the
 * catalogue and first remeasures widths when a width sort follows a change of row height. Each
 * move enables or disables the name-based keys depending on whether the full-list worker is
 * running.
 */
#include "app/sort_menu.h"

#include "app/app_core.h"
#include "catalogue/sorting.h"
#include "glyphs/text_measure.h"
#include "persist/lang_text_ids.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

SortMenu::SortMenu(AppCore& core, QMenu& list_menu, QMenu& context_menu, QToolBar& tool_bar)
    : QObject(&tool_bar), catalogue_(core.catalogue()), workers_(core.workers()), list_(core.list())
{
    // Items must exist before the menus and the wiring, because wire reads their data and
    // move_sort_items fills the menus with them.
    build_items();
    build_menus(list_menu, context_menu, tool_bar);
    wire(list_menu, context_menu);
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
}

QAction* SortMenu::menu_action() const
{
    // Other composers can place their items relative to the List menu's Sort submenu through this
    // action.
    return N_Sort1->menuAction();
}

void SortMenu::build_items()
{
    auto item = [this](SortKey key, const char* name) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        // The key is stored as an int. The separators and the info line get no data, which is how
        // wire tells them apart.
        a->setData(int(key));
        return a;
    };
    N_Sort_Filename1 = item(SortKey::FileName, "N_Sort_Filename1");
    N_Sort_Directory1 = item(SortKey::Directory, "N_Sort_Directory1");
    N_Sort_Extension1 = item(SortKey::Extension, "N_Sort_Extension1");
    N_Sort_DateWrite1 = item(SortKey::Date, "N_Sort_DateWrite1");
    N_LineDelim1 = new QAction(this);
    N_LineDelim1->setSeparator(true);
    N_FullListLoad_Info1 = new QWidgetAction(this);
    N_FullListLoad_Info1->setObjectName(QStringLiteral("N_FullListLoad_Info1"));
    auto* info = new QLabel;
    info->setObjectName(QStringLiteral("N_FullListLoad_Info1_Label"));
    info->setAlignment(Qt::AlignCenter);
    info->setContentsMargins(8, 3, 8, 3);
    info->setStyleSheet(QStringLiteral("background: #FFFBBB; color: #B97A57;"));
    N_FullListLoad_Info1->setDefaultWidget(info);
    // A menu lays out only its visible items and leaves the widget of a hidden one where it
    // was, over the items that move up into its place: the line goes with its item. (Shown
    // again, the menu places and shows it itself.)
    connect(N_FullListLoad_Info1, &QAction::visibleChanged, info, [this, info] {
        if (!N_FullListLoad_Info1->isVisible())
            info->hide();
    });
    N_Sort_by_Fontname1 = item(SortKey::FontName, "N_Sort_by_Fontname1");
    N_Sort_by_Cyrillic1 = item(SortKey::Cyrillic, "N_Sort_by_Cyrillic1");
    N_Sort_by_Width1 = item(SortKey::Width, "N_Sort_by_Width1");
    auto* delim = new QAction(this);
    delim->setSeparator(true);
    N_Glyphseekmatch1 = item(SortKey::GlyphseekMatch, "N_Glyphseekmatch1");
    sort_items_ = { N_Sort_Filename1, N_Sort_Directory1, N_Sort_Extension1, N_Sort_DateWrite1, N_LineDelim1,
        N_FullListLoad_Info1, N_Sort_by_Fontname1, N_Sort_by_Cyrillic1, N_Sort_by_Width1, delim, N_Glyphseekmatch1 };
}

void SortMenu::build_menus(QMenu& list_menu, QMenu& context_menu, QToolBar& tool_bar)
{
    N_Sort1 = list_menu.addMenu(QString());
    N_Sort1->setObjectName(QStringLiteral("N_Sort1"));
    N_Sort2 = new QMenu(&context_menu);
    N_Sort2->setObjectName(QStringLiteral("N_Sort2"));
    // The submenu is put at the top of the context menu. On an empty menu, value(0) is null and it
    // is appended.
    context_menu.insertMenu(context_menu.actions().value(0), N_Sort2);
    // The separator lands right after the submenu, before the previously first item.
    context_menu.insertSeparator(context_menu.actions().value(1));
    pmSort1 = new QMenu(&tool_bar);
    pmSort1->setObjectName(QStringLiteral("pmSort1"));
    tbSort1 = new QToolButton(&tool_bar);
    tbSort1->setObjectName(QStringLiteral("tbSort1"));
    tool_bar.addWidget(tbSort1);
}

void SortMenu::wire(QMenu& list_menu, QMenu& context_menu)
{
    // Only actions with valid data are connected, which skips the two separators and the info
    // line.
    for (QAction* a : sort_items_)
        if (a->data().isValid())
            connect(a, &QAction::triggered, this, [this, key = a->data().toInt()] { sort_clicked(key); });
    connect(&list_, &ListView::sort_by_width_caption, N_Sort_by_Width1, &QAction::setText);
    connect(&list_menu, &QMenu::aboutToShow, this, [this] { move_sort_items(N_Sort1); });
    // Each menu pulls the set into its own submenu just before it shows.
    connect(&context_menu, &QMenu::aboutToShow, this, [this] { move_sort_items(N_Sort2); });
    // The tool button has no menu of its own to open, so the set is moved into pmSort1 and popped
    // up at the cursor.
    connect(tbSort1, &QToolButton::clicked, this, [this] {
        move_sort_items(pmSort1);
        pmSort1->popup(QCursor::pos());
    });
}

void SortMenu::move_sort_items(QMenu* target)
{
    // A QAction can sit in several menus. Removing the set from the others keeps it in one menu
    // only.
    for (QMenu* menu : { N_Sort1, N_Sort2, pmSort1 })
        if (menu != target)
            for (QAction* a : sort_items_)
                menu->removeAction(a);
    // Only missing actions are added, so the order stays as it is when the target already holds
    // them.
    for (QAction* a : sort_items_)
        if (!target->actions().contains(a))
            target->addAction(a);
    // Keys holding the font name want every font read first.
    const bool reading = workers_.full_list_worker_running();
    for (QAction* a : { N_Sort_by_Fontname1, N_Sort_by_Cyrillic1, N_Sort_by_Width1 })
        a->setEnabled(!reading);
    // While reading, the note is shown in place of the first separator. Afterwards the separator
    // comes back and the note's label is hidden along with it.
    N_FullListLoad_Info1->setVisible(reading);
    N_LineDelim1->setVisible(!reading);
}

void SortMenu::sort_clicked(int SortBy)
{
    std::function<int32_t(TFontRec&)> remeasure;
    // Remeasuring happens only for a width sort after the row height has changed.
    if (SortBy == int(SortKey::Width) && list_.geometry.List_Rec_H_Was_Changed) {
        const int height = list_.geometry.sample_font_height();
        // Each record's width is measured with the row text choice at the height read when the
        // sort started.
        remeasure = [this, height](TFontRec& fr) { return get_Curr_String_Width(&fr, true, list_.text.row_text_choice(), height); };
    }
    catalogue_.Sort_List(SortBy, remeasure);
    if (remeasure)
        list_.List_Rec_H_Do_Changed(false);
}

void SortMenu::apply_texts()
{
    N_Sort_Filename1->setText(lang_string(LangText::SortByFileName));
    N_Sort_Directory1->setText(lang_string(LangText::SortByFolder));
    N_Sort_Extension1->setText(lang_string(LangText::SortByExtension));
    // The note's caption is the AvailableOnceListLoaded caption followed by a colon.
    static_cast<QLabel*>(N_FullListLoad_Info1->defaultWidget())->setText(lang_string(LangText::AvailableOnceListLoaded) + u':');
    N_Sort_by_Fontname1->setText(lang_string(LangText::SortByFontName));
    N_Sort_by_Cyrillic1->setText(lang_string(LangText::SortByCyrillic));
    // The width caption comes from the list, which also sends it through sort_by_width_caption.
    N_Sort_by_Width1->setText(list_.width_sort_caption());
    N_Glyphseekmatch1->setText(lang_string(LangText::SortByGlyphseekMatch));
    N_Sort_DateWrite1->setText(lang_string(LangText::SortByDate));
    N_Sort1->setTitle(lang_string(LangText::Sort));
    N_Sort2->setTitle(lang_string(LangText::Sort));
    // The button's caption is the SortList caption with "..." appended, and its tooltip is the
    // Sort caption.
    tbSort1->setText(lang_string(LangText::SortList) + QStringLiteral("..."));
    tbSort1->setToolTip(lang_string(LangText::Sort));
}
