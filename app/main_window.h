#pragma once
// The main window: the menu bar, the tool bar and the status bar, the start-up timer and the
// order in which the window's parts are built. The parts are small composers, each owning its
// controls, actions, captions and connections; the run-time objects they work on belong to the
// AppCore, which outlives the window.

#include "app/startup.h"
#include "persist/lang_pack.h"
#include "settings/settings_store.h"

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <memory>

class AppCore;
class FontInfoCommands;
class ListPanel;
class QMenu;
class StartupTrace;
class TLister;
class TagCommands;
class TagsPanel;
class WindowFrame;

class TForm1 : public QMainWindow {
public:
    // `args` are the command-line arguments without the program path.
    TForm1(AppCore& core, QStringList args);
    ~TForm1() override;

    TLister* list_control() const;
    // The start-up step has not run yet.
    bool startup_pending() const { return Timer_Startup.isActive(); }
    // What the command line asked to select after the first load; 0 once applied.
    int startup_selection_kind() const { return startup_.startup_selection_kind(); }
    WindowFrame& frame() const { return *frame_; }
    TagsPanel& tags_panel() const;
    FontInfoCommands& font_info() const { return *font_info_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // A wheel turn no control took: it scrolls the list while the list has the focus.
    void wheelEvent(QWheelEvent* e) override;

private:
    void FormCreate();
    // The bars, the menus and the list, and the composers that fill and wire them.
    void build_parts();
    void apply_texts();
    // The window's place and size, and whether it is maximized.
    void register_settings();
    void report_unsaved_settings(const QString& path);
    void Timer_StartupTimer();

    AppCore& core_;
    Startup startup_;
    QTimer Timer_Startup;
    bool is_Initialized = true;
    WindowFrame* frame_ = nullptr;
    ListPanel* list_panel_ = nullptr;
    TagCommands* tag_commands_ = nullptr;
    FontInfoCommands* font_info_ = nullptr;
    QMenu* N_File1 = nullptr;
    QMenu* N_View1 = nullptr;
    QMenu* N_List1 = nullptr;
    LangTextsRegistration texts_;
    SettingsRegistration window_keys_;
    // Only with LETTERNEST_TRACE_STARTUP set.
    std::unique_ptr<StartupTrace> startup_trace_;
};
