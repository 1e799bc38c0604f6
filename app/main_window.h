#pragma once
// The main window: the composition root that owns the catalogue, the loading workers and the
// font list, wires them together and holds the menus, the status bar and the timers.

#include "app/command_line.h"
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

    Catalogue catalogue;
    LoadingWorkers workers { catalogue };
    ListView list { catalogue, workers };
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

    void Apply_Startup_Paremeters_to_Lister();
    // Sizes the list bitmaps and the strips to their controls and redraws the strips.
    void Set_Sizes_of_BMPs();
    // The installed fonts changed.
    void WMFONTCHANGE();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void build_window();
    void build_menus();
    void wire_catalogue();
    void Timer_StartupTimer();
    void open_path(const QString& path);
    void draw_scroller();
    void update_status_bar();

    QStringList args_;
    QFileSystemWatcher font_folder_watcher_;
};
