#pragma once
// The list filter in the window: the filter window, its item in the List menu (F3) and its tool
// button, the scroll to the first match of a selecting run, the tags panel's "clear all
// filters", and the status bar's note while a filter could not judge fonts not read yet.

#include "persist/lang_pack.h"

#include <QObject>

class AppCore;
class ListFilter;
class ListView;
class Catalogue;
class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QWidget;
class TForm_Filter;
class TagsPanel;

class FilterCommands : public QObject {
    Q_OBJECT

public:
    // The item goes into `list_menu` before `before`; the window is a child of `window`.
    FilterCommands(AppCore& core, QMenu& list_menu, QAction* before, QToolBar& tool_bar, TagsPanel& tags_panel, QWidget& window);

    // The note for the status bar: shown while the filter showing left out fonts not read yet.
    QLabel* coverage_note() const { return lbFilterCoverage1; }

private:
    void apply_texts();
    void show_coverage();

    Catalogue& catalogue_;
    ListFilter& filter_;
    ListView& list_;
    TForm_Filter* Form_Filter = nullptr;
    QAction* A_ShowFilter = nullptr;
    QLabel* lbFilterCoverage1 = nullptr;
    LangTextsRegistration texts_;
};
