#pragma once
// The main window: the composition root that owns the catalogue, the loading workers and the
// font list, wires their signals together and holds the menus, the status bar and the timers.
// Other windows get the objects they need (the catalogue, the list view), never this window.

#include "catalogue/catalogue.h"
#include "catalogue/loading_workers.h"
#include "listview/list_view.h"
#include "listview/style_preset.h"

#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class StripWidget;
class TLister;

class TForm1 : public QMainWindow {
public:
    // `args` are the command-line arguments without the program path.
    explicit TForm1(QStringList args);
    ~TForm1() override;

    Catalogue& catalogue() { return catalogue_; }
    LoadingWorkers& workers() { return workers_; }
    ListView& list() { return list_; }
    // The start-up step has not run yet.
    bool startup_pending() const { return Timer_Startup.isActive(); }
    // What the command line asked to select after the first load; 0 once applied.
    int startup_selection_kind() const { return F_Select_in_Lister_on_Startup_KIND; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void build_window();
    void build_menus();
    void wire_events();
    void Timer_StartupTimer();
    void Apply_Startup_Paremeters_to_Lister();
    // Sizes the list bitmaps and the strips to their controls and redraws the strips.
    void Set_Sizes_of_BMPs();
    // The installed fonts changed.
    void WMFONTCHANGE();
    void open_path(const QString& path);
    void draw_scroller();
    void update_status_bar();
    void show_progress(int maximum);
    void hide_progress();

    Catalogue catalogue_;
    LoadingWorkers workers_ { catalogue_ };
    ListView list_ { catalogue_, workers_ };
    StyleState styles;

    bool is_Initialized = true;
    QStringList F_Select_in_Lister_on_Startup;
    int F_Select_in_Lister_on_Startup_KIND = 0;
    bool F_Show_FontCacheWarning = true;
    QTimer Timer_Startup;

    TLister* lister = nullptr;
    StripWidget* pbMarkers = nullptr;
    StripWidget* pbSlider_V = nullptr;
    StripWidget* pbScroll_V = nullptr;
    QProgressBar* sProgressBar1 = nullptr;
    QToolButton* sbBreakLoadingList1 = nullptr;
    QLabel* status_label = nullptr;
    QLineEdit* path_box = nullptr;

    QStringList args_;
    QFileSystemWatcher font_folder_watcher_;
};
