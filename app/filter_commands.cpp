/*
 * Builds the filter's share of the window once, in the constructor, and afterwards only reacts to
 * signals. One F3 action serves both the List menu item and a tool button, and both open the
 * filter window through A_ShowFilterExecute. A finished run that asks to select scrolls the list,
 * and the tags panel's request to clear all filters goes straight to the list filter. The coverage
 * label follows filter_coverage_changed and each language change.
 */
#include "app/filter_commands.h"

#include "app/app_core.h"
#include "persist/lang_text_ids.h"
#include "tags/ui/filter_window.h"
#include "tags/ui/tags_panel.h"

#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

FilterCommands::FilterCommands(
    AppCore& core, QMenu& list_menu, QAction* before, QToolBar& tool_bar, TagsPanel& tags_panel, QWidget& window)
    : QObject(&window), catalogue_(core.catalogue()), filter_(core.filter()), list_(core.list())
{
    Form_Filter = new TForm_Filter(filter_, core.tags(), core.settings(), &window);
    A_ShowFilter = new QAction(&window);
    A_ShowFilter->setObjectName(QStringLiteral("A_ShowFilter"));
    A_ShowFilter->setShortcut(QKeySequence(Qt::Key_F3));
    list_menu.insertAction(before, A_ShowFilter);
    auto* tbShowFilter1 = new QToolButton(&tool_bar);
    tbShowFilter1->setObjectName(QStringLiteral("tbShowFilter1"));
    tbShowFilter1->setDefaultAction(A_ShowFilter);
    tool_bar.addWidget(tbShowFilter1);

    connect(A_ShowFilter, &QAction::triggered, Form_Filter, &TForm_Filter::A_ShowFilterExecute);
    // The offset passed to scroll_to is negative. For example, first_match 3 with List_Rec_H 40
    // gives scroll_to(-120). A first match at row 0 needs no scroll, and a broken run never
    // scrolls.
    connect(Form_Filter, &TForm_Filter::filter_applied, this, [this](const Catalogue::FilterRun& run, bool select) {
        // Selecting scrolls the first match to the top, as far as the list allows.
        if (!run.broken && select && run.first_match > 0)
            list_.scroll_to(-int64_t(run.first_match) * list_.geometry.List_Rec_H);
    });
    connect(&tags_panel, &TagsPanel::clear_all_filters, this, [this] { filter_.Clear_All_Filters(); });
    lbFilterCoverage1 = new QLabel(&window);
    lbFilterCoverage1->setObjectName(QStringLiteral("lbFilterCoverage1"));
    lbFilterCoverage1->hide();
    connect(&catalogue_, &Catalogue::filter_coverage_changed, this, &FilterCommands::show_coverage);
    // apply_texts runs once at once, so the action and the label have their texts before any
    // language change arrives.
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
}

void FilterCommands::apply_texts()
{
    A_ShowFilter->setText(lang_string(LangText::FilterSearchInList));
    show_coverage();
}

void FilterCommands::show_coverage()
{
    const Catalogue::FilterCoverage c = catalogue_.filter_coverage();
    lbFilterCoverage1->setText(lang_string(LangText::FilterCoveredPart).arg(c.judged).arg(c.total));
    // The text is rebuilt even while the label is hidden, so it is current whenever coverage stops
    // being complete.
    lbFilterCoverage1->setVisible(!c.complete());
}
