/*
 * Builds and runs the main window. The constructor runs FormCreate, which builds the bars, the
 * menus and the composers, sets the size and captions, arms the single-shot start-up timer and
 * registers the window's own settings. The first showEvent loads the settings, gives the list its
 * first show and starts the timer. The timer's timeout runs the start-up step, which returns the
 * places where the path box and the folder tree should go. closeEvent saves the settings before it
 * closes the core.
 */
#include "app/main_window.h"

#include "app/app_core.h"
#include "app/export_commands.h"
#include "app/file_commands.h"
#include "app/filter_commands.h"
#include "app/font_info_commands.h"
#include "app/language_menu.h"
#include "app/list_commands.h"
#include "app/list_panel.h"
#include "app/load_progress.h"
#include "app/sample_text_controls.h"
#include "app/sort_menu.h"
#include "app/startup_trace.h"
#include "app/style_commands.h"
#include "app/tab_focus.h"
#include "app/tag_commands.h"
#include "app/window_frame.h"
#include "catalogue/system_folders.h"
#include "catalogue/ui/folder_tree.h"
#include "catalogue/ui/path_box.h"
#include "fontfile/file_version.h"
#include "fontinfo/ui/font_info_window.h"
#include "listview/ui/key_preview.h"
#include "listview/ui/lister.h"
#include "persist/lang_text_ids.h"
#include "settings/ui/window_bounds.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QLabel>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The window can never be made smaller than this. kFirstSize is only the size used before settings
// load, because showEvent later runs the WindowBounds step, which applies the stored bounds.
constexpr QSize kMinimumSize(650, 300);
constexpr QSize kFirstSize(991, 908);
// The window is on screen before the first load starts.
constexpr int kStartupDelayMs = 200;

} // namespace

TForm1::TForm1(AppCore& core, QStringList args)
    : core_(core), startup_(core.catalogue(), core.list(), core.settings(), std::move(args))
{
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    setWindowTitle(QStringLiteral("Letternest ") + program_version() + QStringLiteral(" x64"));
    // Creates the data folder along with any missing parent folders. A folder that is already
    // there is left as it is.
    QDir().mkpath(ln3_data_dir());
    // The built-in language until the settings choose another.
    Lang_Change(kBuiltInPack, lang_pack_folders());
    core_.list().painter.set_creating(true);
    core_.catalogue().set_process_messages_while_loading(true);

    // This has to come before the trace and the captions: both use the list control and the menus
    // that build_parts creates, and until then those menu pointers are null.
    build_parts();
    // This returns null when tracing is off, so every later use checks startup_trace_ first.
    startup_trace_ = StartupTrace::from_environment(core_, *list_panel_->list_control());
    setMinimumSize(kMinimumSize);
    resize(kFirstSize);
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
    // The list alone until the settings say whether the folder tree shows; without stored
    // settings it does.
    frame_->Page_Show(WindowFrame::ListOnlyMode);
    frame_->Page_Show(WindowFrame::TreeMode);
    core_.catalogue().set_Loading_List(true);

    // The timer is single-shot and is started only by the first showEvent, so the start-up step
    // runs once, kStartupDelayMs after the first show. startup_pending reports whether the timer
    // is still active.
    Timer_Startup.setSingleShot(true);
    Timer_Startup.setInterval(kStartupDelayMs);
    connect(&Timer_Startup, &QTimer::timeout, this, [this] { Timer_StartupTimer(); });
    register_settings();
    // When writing the settings fails, the file's path is shown in a modal error box.
    connect(&core_.settings(), &SettingsStore::write_failed, this, &TForm1::report_unsaved_settings);
}

void TForm1::register_settings()
{
    // The window's bounds load in the WindowBounds step of the MainWnd slot. The returned
    // registration is kept for the window's life.
    window_keys_ = core_.settings().add({ .slot = SettingsSlot::MainWnd,
        .step = LoadStep::WindowBounds,
        .load = [this](const LoadedSettings& s) {
            // If no MainWndPos was stored, a default WindowBounds is passed together with
            // main_window_default_size.
            apply_window_bounds(*this, s.main().get_bounds(QStringLiteral("MainWndPos")).value_or(WindowBounds {}),
                main_window_default_size());
            // Maximized is added to the current state flags rather than replacing them, and only
            // after the bounds above are applied.
            if (s.main().get_bool(QStringLiteral("MainWndMax"), false))
                setWindowState(windowState() | Qt::WindowMaximized);
        },
        .save = [this](SettingsWriter& w) {
            // These are the same two keys that the load lambda reads back.
            w.put_bool(QStringLiteral("MainWndMax"), isMaximized());
            w.put_bounds(QStringLiteral("MainWndPos"), window_bounds(*this));
        } });
}

void TForm1::report_unsaved_settings(const QString& path)
{
    // The text is the SettingsNotSaved caption, a colon, a line break, then the path with the
    // platform's separators; on Windows, for example, forward slashes become backslashes.
    const QString text = lang_string(LangText::SettingsNotSaved) + QStringLiteral(":\n") + QDir::toNativeSeparators(path);
    QMessageBox(QMessageBox::Critical, lang_string(LangText::Error), text, QMessageBox::Ok, this).exec();
}

void TForm1::build_parts()
{
    QToolBar* tool_bar = addToolBar(QStringLiteral("ToolBar1"));
    tool_bar->setObjectName(QStringLiteral("ToolBar1"));
    tool_bar->setMovable(false);

    // The panel is made before the frame, because the frame takes the panel's side widget.
    list_panel_ = new ListPanel(core_, *this);
    frame_ = new WindowFrame(core_.catalogue(), list_panel_->side(), core_.settings(), this);
    setCentralWidget(frame_->root());

    // The menus start with empty titles, which apply_texts fills in. The order of the addMenu
    // calls gives the menu bar order: File, List, View.
    QMenu* file = N_File1 = menuBar()->addMenu(QString());
    N_List1 = menuBar()->addMenu(QString());
    QMenu* view = N_View1 = menuBar()->addMenu(QString());
    N_File1->setObjectName(QStringLiteral("N_File1"));
    N_List1->setObjectName(QStringLiteral("N_List1"));
    N_View1->setObjectName(QStringLiteral("N_View1"));
    view->addAction(frame_->N_Show_Tree1);
    auto* styles = new StyleCommands(core_, *frame_, *view);

    // Each composer is a child of what it fills and goes with it.
    new SampleTextControls(core_, *list_panel_, *tool_bar, *N_List1);
    auto* commands = new ListCommands(core_, *N_List1, *this);
    // font_info_ must exist before the export commands are made, because they take the font-info
    // window's char map.
    font_info_ = new FontInfoCommands(core_, *commands->context_menu(), *this);
    new ExportCommands(core_, *commands->context_menu(), font_info_->window().char_map(), *this);
    new FileCommands(core_, *frame_, *file, *this);
    // Above the last item of the File menu (Exit).
    new LanguageMenu(core_.settings(), *file, file->actions().constLast(), *this);
    // The tag commands need the style composer's show-panel action, so StyleCommands has to come
    // first.
    tag_commands_ = new TagCommands(core_, *frame_, *view, styles->show_panel_action(), *list_panel_->list_control());
    auto* sorting = new SortMenu(core_, *N_List1, *commands->context_menu(), *tool_bar);
    // The filter items are placed relative to the sort submenu's action, which is why SortMenu is
    // built before FilterCommands.
    auto* filtering = new FilterCommands(core_, *N_List1, sorting->menu_action(), *tool_bar, tag_commands_->panel(), *this);

    // The window sees every key of its controls first; Tab moves between the tree and the list.
    qApp->installEventFilter(new KeyPreview(core_.interaction().keys, *list_panel_->list_control(), *this));
    qApp->installEventFilter(new TabFocus(*frame_->Tree1, *list_panel_->list_control(), this));

    auto* progress = new LoadProgress(core_, *this);
    statusBar()->addWidget(commands->counter());
    statusBar()->addWidget(list_panel_->text_slider());
    statusBar()->addWidget(filtering->coverage_note());
    // This empty widget has stretch 1 and takes the spare width, which keeps the earlier widgets
    // packed to the left.
    statusBar()->addWidget(new QWidget(this), 1);
    statusBar()->addPermanentWidget(progress->break_button());
    statusBar()->addPermanentWidget(progress->bar());
}

void TForm1::apply_texts()
{
    N_File1->setTitle(lang_string(LangText::FileMenu));
    N_View1->setTitle(lang_string(LangText::ViewMenu));
    N_List1->setTitle(lang_string(LangText::ListMenu));
}

TLister* TForm1::list_control() const
{
    return list_panel_->list_control();
}

TagsPanel& TForm1::tags_panel() const
{
    return tag_commands_->panel();
}

void TForm1::Timer_StartupTimer()
{
    // Stopping the timer here makes startup_pending false before the step runs.
    Timer_Startup.stop();
    if (startup_trace_)
        startup_trace_->startup_step_started();
    const StartupPlaces places = startup_.Timer_StartupTimer();
    if (startup_trace_)
        startup_trace_->startup_step_ended();
    // If path_box is empty, the path box keeps its current text.
    if (!places.path_box.isEmpty())
        frame_->edPath1->setText(places.path_box);
    // The tree reads its way there in the background; where it cannot go it stays.
    frame_->Tree1->go_to(places.tree_paths);
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // is_Initialized starts out true and is cleared after the first show. Showing the window again
    // therefore does not reload the settings or restart the timer.
    if (is_Initialized) {
        if (startup_trace_)
            startup_trace_->shown();
        // The registered load lambdas, including the window bounds above, run here rather than in
        // the constructor.
        core_.settings().Load_Settings();
        startup_.override_font_extensions();
        list_panel_->first_show();
        Timer_Startup.start();
    }
    is_Initialized = false;
}

void TForm1::closeEvent(QCloseEvent* e)
{
    // Saved while the catalogue still knows its sources: breaking the loading forgets them,
    // and the next start loads them again.
    core_.settings().Save_Settings();
    core_.close();
    e->accept();
}

void TForm1::wheelEvent(QWheelEvent* e)
{
    // window_wheel returns true when it took the event. Only otherwise does QMainWindow's default
    // handling get it.
    if (!list_panel_->window_wheel(e))
        QMainWindow::wheelEvent(e);
}
