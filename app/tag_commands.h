#pragma once
// The tags in the window: the tags panel in the left pane, the View menu's tag items (the panel,
// the star filter, the star of the selected fonts), the star and tag keys of the list, a click
// on a tag label, the panel's check boxes following the selection, and the warning when tags
// could not be stored.

#include "persist/lang_pack.h"
#include "settings/settings_store.h"

#include <QObject>

class AppCore;
class Catalogue;
class ListInteraction;
class QAction;
class QMenu;
class QWidget;
class TagsPanel;
class TagsState;
class WindowFrame;
struct TagChangeResult;

class TagCommands : public QObject {
    Q_OBJECT

public:
    // The panel goes into the frame's tags pane; the items into `view_menu` before `before`.
    // Space stars the selected fonts only while `list_control` has the focus.
    TagCommands(AppCore& core, WindowFrame& frame, QMenu& view_menu, QAction* before, QWidget& list_control);

    TagsPanel& panel() const { return *pcTags1; }

private:
    void build_view_items(QMenu& view_menu, QAction* before);
    void wire();
    void apply_texts();
    // The panel's check boxes show the selection's tags; the star command wants a selection.
    void show_selection_tags();
    void report_unstored_tags(const TagChangeResult& result);

    Catalogue& catalogue_;
    TagsState& tags_;
    ListInteraction& interaction_;
    WindowFrame& frame_;
    QWidget& list_control_;
    TagsPanel* pcTags1 = nullptr;
    QAction* A_Show_TagsPanel = nullptr;
    QAction* A_StarFilter = nullptr;
    QAction* A_Star_OnOff = nullptr;
    LangTextsRegistration texts_;
    SettingsRegistrations settings_keys_;
};
