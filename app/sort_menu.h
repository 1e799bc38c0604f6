#pragma once
// The sort items: one set of actions that moves into whichever of the three sort menus opens
// (the List menu's, the list's context menu's, the tool button's). The keys that hold the font
// name wait for the whole list to be read, and the menu says so meanwhile.

#include "persist/lang_pack.h"

#include <QList>
#include <QObject>

class AppCore;
class Catalogue;
class ListView;
class LoadingWorkers;
class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidgetAction;

class SortMenu : public QObject {
    Q_OBJECT

public:
    SortMenu(AppCore& core, QMenu& list_menu, QMenu& context_menu, QToolBar& tool_bar);

    // The List menu's sort submenu.
    QAction* menu_action() const;

private:
    void build_items();
    void build_menus(QMenu& list_menu, QMenu& context_menu, QToolBar& tool_bar);
    // The three menus fetch the items as they open.
    void wire(QMenu& list_menu, QMenu& context_menu);
    void apply_texts();
    // Moves the sort items, in their order, into `target`, which is about to open.
    void move_sort_items(QMenu* target);
    // A sort item clicked: sorts by its key, measuring the widths again first when sorting by
    // width and they are out of date.
    void sort_clicked(int SortBy);

    Catalogue& catalogue_;
    LoadingWorkers& workers_;
    ListView& list_;
    QMenu* N_Sort1 = nullptr;
    QMenu* N_Sort2 = nullptr;
    QMenu* pmSort1 = nullptr;
    QToolButton* tbSort1 = nullptr;
    QAction* N_Sort_Filename1 = nullptr;
    QAction* N_Sort_Directory1 = nullptr;
    QAction* N_Sort_Extension1 = nullptr;
    QAction* N_Sort_DateWrite1 = nullptr;
    QAction* N_LineDelim1 = nullptr;
    // The information line: the property keys wait for the whole list to be read.
    QWidgetAction* N_FullListLoad_Info1 = nullptr;
    QAction* N_Sort_by_Fontname1 = nullptr;
    QAction* N_Sort_by_Cyrillic1 = nullptr;
    QAction* N_Sort_by_Width1 = nullptr;
    QAction* N_Glyphseekmatch1 = nullptr;
    QList<QAction*> sort_items_;
    LangTextsRegistration texts_;
};
