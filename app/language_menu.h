#pragma once
// The language of the window: the File menu's "Language" submenu, built anew each time it
// opens from the packs found (the built-in one first, the current one checked), the change of
// language when an item is picked, the setting Lang that keeps the choice, and the message when
// a pack cannot be loaded and the built-in one takes its place.

#include "persist/lang_pack.h"
#include "settings/settings_store.h"

#include <QObject>
#include <QStringList>

#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

class LanguageMenu : public QObject {
    Q_OBJECT

public:
    // The submenu goes into `file_menu` before `before`; the message opens over `window`.
    LanguageMenu(SettingsStore& settings, QMenu& file_menu, QAction* before, QWidget& window);

    QMenu* menu() const { return N_Lang1; }

    // Makes pack `FName` the current one. One that cannot be loaded is said so in a message box
    // over the window, and the built-in pack is applied instead; false then.
    bool change_language(const QString& FName);

private:
    // Rebuilds the items from the packs found now.
    void N_Lang1Click();

    QWidget& window_;
    QMenu* N_Lang1 = nullptr;
    QActionGroup* items_ = nullptr;
    std::vector<LanguageListEntry> languages_; // the packs of the items, in menu order
    SettingsRegistration settings_;
};
