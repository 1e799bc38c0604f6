#pragma once
// The styles in the window: the styles panel in the left pane's bottom place and the View menu's
// item that shows or hides it (checked at start, so the panel shows).

#include "persist/lang_pack.h"
#include "settings/settings_store.h"

#include <QObject>

class AppCore;
class QAction;
class QMenu;
class StylesPanel;
class WindowFrame;

class StyleCommands : public QObject {
    Q_OBJECT

public:
    // The panel goes into the frame's styles place; the item to the end of `view_menu`.
    StyleCommands(AppCore& core, WindowFrame& frame, QMenu& view_menu);

    StylesPanel& panel() const { return *panel_; }
    QAction* show_panel_action() const { return A_Show_StylesPanel; }

private:
    void apply_texts();

    StylesPanel* panel_ = nullptr;
    QAction* A_Show_StylesPanel = nullptr;
    LangTextsRegistration texts_;
    SettingsRegistration shown_key_;
};
