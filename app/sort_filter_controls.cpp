// The main window's ways of finding a font: the sort items (one set that moves to whichever of
// the three sort menus opens) and the filter window.

#include "app/main_window.h"

#include "catalogue/sorting.h"
#include "glyphs/text_measure.h"
#include "persist/lang_pack.h"
#include "tags/ui/filter_window.h"
#include "tags/ui/tags_panel.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

// Makes a single set of sort actions plus the three menus it moves between and the sort button.
// Each item's data holds its SortKey as an int, and triggering it calls sort_clicked with that
// key.
void TForm1::build_sorting()
{
    auto item = [this](int tag, const char* name) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] { sort_clicked(tag); });
        return a;
    };
    N_Sort_Filename1 = item(int(SortKey::FileName), "N_Sort_Filename1");
    N_Sort_Directory1 = item(int(SortKey::Directory), "N_Sort_Directory1");
    N_Sort_Extension1 = item(int(SortKey::Extension), "N_Sort_Extension1");
    N_Sort_DateWrite1 = item(int(SortKey::Date), "N_Sort_DateWrite1");
    // While the full list is being read, this separator is swapped with the information line.
    N_LineDelim1 = new QAction(this);
    N_LineDelim1->setSeparator(true);
    // The information line: the property keys wait for the whole list to be read.
    N_FullListLoad_Info1 = new QWidgetAction(this);
    N_FullListLoad_Info1->setObjectName(QStringLiteral("N_FullListLoad_Info1"));
    auto* info = new QLabel;
    info->setObjectName(QStringLiteral("N_FullListLoad_Info1_Label"));
    info->setAlignment(Qt::AlignCenter);
    info->setContentsMargins(8, 3, 8, 3);
    info->setStyleSheet(QStringLiteral("background: #FFFBBB; color: #B97A57;"));
    // As a QWidgetAction, the item shows the label in the menu instead of a text entry.
    N_FullListLoad_Info1->setDefaultWidget(info);
    N_Sort_by_Fontname1 = item(int(SortKey::FontName), "N_Sort_by_Fontname1");
    N_Sort_by_Cyrillic1 = item(int(SortKey::Cyrillic), "N_Sort_by_Cyrillic1");
    N_Sort_by_Width1 = item(int(SortKey::Width), "N_Sort_by_Width1");
    auto* delim = new QAction(this);
    delim->setSeparator(true);
    N_Glyphseekmatch1 = item(int(SortKey::GlyphseekMatch), "N_Glyphseekmatch1");
    // The order of this list is the order every target menu shows.
    sort_items_ = { N_Sort_Filename1, N_Sort_Directory1, N_Sort_Extension1, N_Sort_DateWrite1, N_LineDelim1,
        N_FullListLoad_Info1, N_Sort_by_Fontname1, N_Sort_by_Cyrillic1, N_Sort_by_Width1, delim, N_Glyphseekmatch1 };
    // The width item's caption follows the list's signal.
    connect(&list_, &ListView::sort_by_width_caption, N_Sort_by_Width1, &QAction::setText);

    N_Sort1 = N_List1->addMenu(QString());
    N_Sort1->setObjectName(QStringLiteral("N_Sort1"));
    // Opening the List menu moves the set into its Sort submenu.
    connect(N_List1, &QMenu::aboutToShow, this, [this] { move_sort_items(N_Sort1); });
    N_Sort2 = new QMenu(pmLister1);
    N_Sort2->setObjectName(QStringLiteral("N_Sort2"));
    // The submenu goes first in the context menu. If that menu is empty, value(0) gives null and
    // the submenu is appended.
    pmLister1->insertMenu(pmLister1->actions().value(0), N_Sort2);
    // The separator goes before the item that was first before the submenu was inserted.
    pmLister1->insertSeparator(pmLister1->actions().value(1));
    pmSort1 = new QMenu(this);
    pmSort1->setObjectName(QStringLiteral("pmSort1"));
    tbSort1 = new QToolButton(ToolBar1);
    tbSort1->setObjectName(QStringLiteral("tbSort1"));
    tbSort1->setText(QStringLiteral("Sort List..."));
    // Clicking the button moves the set into pmSort1 and then pops it up at the cursor.
    connect(tbSort1, &QToolButton::clicked, this, [this] {
        move_sort_items(pmSort1);
        pmSort1->popup(QCursor::pos());
    });
    ToolBar1->addWidget(tbSort1);
}

void TForm1::move_sort_items(QMenu* target)
{
    // The set is taken out of the other menus so that it appears only in the one that is opening.
    for (QMenu* menu : { N_Sort1, N_Sort2, pmSort1 })
        if (menu != target)
            for (QAction* a : sort_items_)
                menu->removeAction(a);
    // Adding only the missing actions keeps the order when the target already holds the set.
    for (QAction* a : sort_items_)
        if (!target->actions().contains(a))
            target->addAction(a);
    // Keys holding the font name want every font read first.
    const bool reading = workers_.full_list_worker_running();
    for (QAction* a : { N_Sort_by_Fontname1, N_Sort_by_Cyrillic1, N_Sort_by_Width1 })
        a->setEnabled(!reading);
    // While reading, the yellow note replaces the separator. Once reading ends, the separator
    // returns and the note is hidden.
    N_FullListLoad_Info1->setVisible(reading);
    N_LineDelim1->setVisible(!reading);
}

void TForm1::sort_clicked(int SortBy)
{
    // remeasure stays empty unless this is a width sort and the row height changed since the last
    // one.
    std::function<int32_t(TFontRec&)> remeasure;
    if (SortBy == int(SortKey::Width) && list_.geometry.List_Rec_H_Was_Changed) {
        const int height = list_.geometry.sample_font_height();
        // The sample height is read once, when the sort starts, and the same value is used for
        // every record.
        remeasure = [this, height](TFontRec& fr) { return get_Curr_String_Width(&fr, true, list_.text.row_text_choice(), height); };
    }
    catalogue_.Sort_List(SortBy, remeasure);
    // Clearing the flag means the next width sort reuses the widths measured now.
    if (remeasure)
        list_.List_Rec_H_Do_Changed(false);
}

void TForm1::build_filter_window()
{
    // The filter window works on the list filter and the tags.
    Form_Filter = new TForm_Filter(list_filter_, tags_, this);
    A_ShowFilter = new QAction(this);
    A_ShowFilter->setObjectName(QStringLiteral("A_ShowFilter"));
    A_ShowFilter->setShortcut(QKeySequence(Qt::Key_F3));
    connect(A_ShowFilter, &QAction::triggered, Form_Filter, &TForm_Filter::A_ShowFilterExecute);
    // N_ShowFilter1 and A_ShowFilter are the same action.
    N_ShowFilter1 = A_ShowFilter;
    // In the List menu the filter item sits just above the Sort submenu.
    N_List1->insertAction(N_Sort1->menuAction(), A_ShowFilter);
    tbShowFilter1 = new QToolButton(ToolBar1);
    tbShowFilter1->setObjectName(QStringLiteral("tbShowFilter1"));
    tbShowFilter1->setDefaultAction(A_ShowFilter);
    ToolBar1->addWidget(tbShowFilter1);
    connect(Form_Filter, &TForm_Filter::filter_applied, this, [this](const Catalogue::FilterRun& run, bool select) {
        // Selecting scrolls the first match to the top, as far as the list allows.
        if (!run.broken && select && run.first_match > 0)
            list_.scroll_to(-int64_t(run.first_match) * list_.geometry.List_Rec_H);
    });
    // The tags panel's clear request empties every filter of the list.
    connect(pcTags1, &TagsPanel::clear_all_filters, this, [this] { list_filter_.Clear_All_Filters(); });
}

void TForm1::apply_sort_filter_texts()
{
    N_Sort_Filename1->setText(lang_string(22));
    N_Sort_Directory1->setText(lang_string(23));
    N_Sort_Extension1->setText(lang_string(24));
    static_cast<QLabel*>(N_FullListLoad_Info1->defaultWidget())->setText(lang_string(25) + u':');
    N_Sort_by_Fontname1->setText(lang_string(26));
    N_Sort_by_Cyrillic1->setText(lang_string(27));
    // The width caption comes from the list, as it does for the signal above, instead of from a
    // fixed text.
    N_Sort_by_Width1->setText(list_.width_sort_caption());
    N_Glyphseekmatch1->setText(lang_string(29));
    N_Sort_DateWrite1->setText(lang_string(234));
    N_Sort1->setTitle(lang_string(17));
    N_Sort2->setTitle(lang_string(17));
    tbSort1->setToolTip(lang_string(17));
    A_ShowFilter->setText(lang_string(201));
}
