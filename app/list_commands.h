#pragma once
// What the user does with the fonts in the list as a whole: selecting the next or previous
// starred font, sending fonts to the top, taking them off the list, clearing it and copying
// their names; the list's context menu; the counter of selected and displayed fonts in the
// status bar, and which of these commands the selection allows.

#include "persist/lang_pack.h"

#include <QObject>

class AppCore;
class Catalogue;
class ListInteraction;
class ListView;
class QAction;
class QLabel;
class QMenu;
class QWidget;

class ListCommands : public QObject {
    Q_OBJECT

public:
    // Fills `list_menu`; the counter and the context menu are children of `window`.
    ListCommands(AppCore& core, QMenu& list_menu, QWidget& window);

    // The list's context menu (the sort items join it when it opens).
    QMenu* context_menu() const { return pmLister1; }
    // The counter, for the status bar.
    QLabel* counter() const { return lbCount1; }

private:
    void build_list_menu(QMenu& menu);
    void build_context_menu(QWidget& window);
    void wire();
    void apply_texts();
    void Update_StatusBar();

    Catalogue& catalogue_;
    ListView& list_;
    ListInteraction& interaction_;
    QLabel* lbCount1 = nullptr;
    QMenu* pmLister1 = nullptr;
    QAction* A_Sel_Next_Star = nullptr;
    QAction* A_Sel_Prev_Star = nullptr;
    QAction* A_Send_to_Top_Selected = nullptr;
    QAction* A_Send_to_Top_Checked = nullptr;
    QAction* A_Del_From_List = nullptr;
    QAction* N_Clearlist1 = nullptr;
    QAction* A_Copy_Font_Names = nullptr;
    QAction* A_Copy_Full_File_Names = nullptr;
    LangTextsRegistration texts_;
};
