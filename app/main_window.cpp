#include "app/main_window.h"

#include "app/command_line.h"
#include "app/tab_focus.h"
#include "app/window_frame.h"
#include "catalogue/system_folders.h"
#include "catalogue/ui/folder_tree.h"
#include "catalogue/ui/path_box.h"
#include "catalogue/ui/path_history_button.h"
#include "fontfile/file_version.h"
#include "listview/ui/font_size_box.h"
#include "listview/ui/key_preview.h"
#include "listview/ui/lister.h"
#include "listview/ui/sample_text_editor.h"
#include "listview/ui/strip_widget.h"
#include "persist/lang_pack.h"
#include "platform/file_names.h"
#include "platform/installed_fonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

TForm1::TForm1(QStringList args) : args_(std::move(args))
{
    FormCreate();
}

TForm1::~TForm1()
{
    unregister_lang_texts(lang_registration_);
    // The controls forward their events to the objects this window owns: they go first, while
    // those objects are still there (a control losing the focus as it goes still calls them).
    delete key_preview_;
    delete tab_focus_;
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    workers_.stop_all();
}

void TForm1::FormCreate()
{
    catalogue_.F_Program_is_Closing = false;
    setWindowTitle(QStringLiteral("Letternest ") + program_version() + QStringLiteral(" x64"));
    workers_.Thread_Full_List_Update_Cnt_Limit = 10;
    QDir().mkpath(ln3_data_dir());
    // The built-in language until the settings choose another.
    Lang_Change(kBuiltInPack, ln3_data_dir());

    // The presets a first start offers (the settings, once read, may hold others).
    interaction_.sample.F_SamplesTemplateList = SampleText::builtin_presets();
    styles = make_style_state();
    list_.look.set_style(styles.StylePreset_Curr);

    is_Initialized = true;
    list_.painter.set_creating(true);
    Get_System_Folders();

    build_window();
    build_tool_bar();
    build_menus();
    build_context_menu();
    build_tags();
    build_sorting();
    build_filter_window();
    wire_events();
    wire_list_controls();
    apply_list_texts();
    apply_sort_filter_texts();
    lang_registration_ = register_lang_texts([this] {
        apply_list_texts();
        apply_sort_filter_texts();
    });
    // The window sees every key of its controls first.
    key_preview_ = new KeyPreview(interaction_.keys, *lister, *this);
    qApp->installEventFilter(key_preview_);
    tab_focus_ = new TabFocus(*frame_->Tree1, *lister, this);
    qApp->installEventFilter(tab_focus_);
    // The list alone until the settings say whether the folder tree shows; without stored
    // settings it does.
    frame_->Page_Show(WindowFrame::ListOnlyMode);
    frame_->Page_Show(WindowFrame::TreeMode);
    catalogue_.F_Loading_List = true;

    Timer_Startup.setSingleShot(true);
    Timer_Startup.setInterval(200);
    connect(&Timer_Startup, &QTimer::timeout, this, [this] { Timer_StartupTimer(); });

    // Fonts installed for the user land in this folder; a change there is a font change.
    font_folder_watcher_.watch(system_folders().Fonts_Dir);
    connect(&font_folder_watcher_, &FontFolderWatcher::fonts_changed, this, &TForm1::WMFONTCHANGE);
}

void TForm1::build_window()
{
    // Right of the left pane: the notice of the installed-fonts mode over the list.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    pan_SysFonts_Warning1 = new QLabel(central);
    pan_SysFonts_Warning1->setObjectName(QStringLiteral("pan_SysFonts_Warning1"));
    pan_SysFonts_Warning1->setTextFormat(Qt::PlainText);
    pan_SysFonts_Warning1->setWordWrap(true);
    pan_SysFonts_Warning1->setMargin(6);
    pan_SysFonts_Warning1->setFrameShape(QFrame::StyledPanel);
    pan_SysFonts_Warning1->setVisible(catalogue_.F_is_System_Fonts_List_Loaded);
    column->addWidget(pan_SysFonts_Warning1);

    panLister1 = new QWidget(central);
    auto* grid = new QGridLayout(panLister1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    pbMarkers = new StripWidget(panLister1);
    pbMarkers->setFixedHeight(25);
    lister = new TLister(panLister1);
    pbSlider_V = new StripWidget(panLister1);
    pbSlider_V->setFixedSize(20, 105);
    pbScroll_V = new StripWidget(panLister1);
    pbScroll_V->setFixedWidth(20);
    grid->addWidget(pbMarkers, 0, 0, 1, 2);
    grid->addWidget(lister, 1, 0, 2, 1);
    grid->addWidget(pbSlider_V, 1, 1);
    grid->addWidget(pbScroll_V, 2, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    // The ruler shows while tab columns are on, except for the fonts' own glyphs.
    pbMarkers->setVisible(list_.text.F_TabStops_Show && !list_.text.glyph_mode());
    SampleText1 = new SampleTextEditor(interaction_.clicks, clock_, panLister1);
    column->addWidget(panLister1, 1);
    frame_ = new WindowFrame(catalogue_, central, this);
    setCentralWidget(frame_->root());
    path_box = frame_->edPath1;

    lister->picture = &list_.painter.bmpList1_Overlay;
    lister->attach(interaction_, list_, catalogue_);

    lbCount1 = new QLabel(this);
    lbCount1->setObjectName(QStringLiteral("lbCount1"));
    lbCount1->setMinimumWidth(80);
    pbScroll_Horiz1 = new StripWidget(this);
    pbScroll_Horiz1->setFixedSize(47, 15);
    sProgressBar1 = new QProgressBar(this);
    sProgressBar1->setFixedWidth(200);
    sProgressBar1->setTextVisible(false);
    sProgressBar1->hide();
    sbBreakLoadingList1 = new QToolButton(this);
    sbBreakLoadingList1->setText(QStringLiteral("Прервать загрузку"));
    sbBreakLoadingList1->setToolTip(QStringLiteral("Недогруженные данные о шрифтах будуть загружены при прокрутке к ним списка"));
    sbBreakLoadingList1->hide();
    // Hints stay up long enough to be read.
    sbBreakLoadingList1->setToolTipDuration(15000);
    sProgressBar1->setToolTipDuration(15000);
    connect(sbBreakLoadingList1, &QToolButton::clicked, this, [this] { workers_.Break_Loading_List(); });
    statusBar()->addWidget(lbCount1);
    statusBar()->addWidget(pbScroll_Horiz1);
    statusBar()->addWidget(new QWidget(this), 1);
    statusBar()->addPermanentWidget(sbBreakLoadingList1);
    statusBar()->addPermanentWidget(sProgressBar1);
    setMinimumSize(650, 300);
    resize(991, 908);
}

void TForm1::wire_events()
{
    connect(&list_.painter, &ListPainter::presented, lister, qOverload<>(&QWidget::update));
    connect(lister, &TLister::resized, this, [this] {
        Set_Sizes_of_BMPs();
        list_.redraw();
    });

    // Loading progress from the loaders and from the workers shows in one bar.
    connect(&catalogue_, &Catalogue::progress_started, this, &TForm1::show_progress);
    connect(&catalogue_, &Catalogue::progress_moved, sProgressBar1, &QProgressBar::setValue);
    connect(&workers_, &LoadingWorkers::progress_moved, sProgressBar1, &QProgressBar::setValue);
    connect(&catalogue_, &Catalogue::progress_ended, this, &TForm1::hide_progress);
    connect(&workers_, &LoadingWorkers::progress_ended, this, &TForm1::hide_progress);
    connect(&catalogue_, &Catalogue::busy, this, [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    catalogue_.process_messages_while_loading = true;
    connect(&catalogue_, &Catalogue::counts_changed, this, &TForm1::Update_StatusBar);
    connect(&catalogue_, &Catalogue::selection_changed, this, &TForm1::Update_StatusBar);
    // A cleared list closes the text box unapplied.
    connect(&catalogue_, &Catalogue::clearing, this, [this] { close_in_place_editor(false); });
    connect(&catalogue_, &Catalogue::records_added, this, &TForm1::Apply_Startup_Paremeters_to_Lister);
    // File commands do nothing on fonts listed by name: the notice says so while they are.
    connect(&catalogue_, &Catalogue::installed_fonts_shown, pan_SysFonts_Warning1, &QWidget::setVisible);
    wire_frame();
}

void TForm1::wire_frame()
{
    FolderTree* tree = frame_->Tree1;
    connect(tree, &FolderTree::open_requested, this, &TForm1::A_OpenFolderExecute);
    connect(tree, &FolderTree::current_path_changed, this, [this](const QString& path) {
        if (!path.isEmpty())
            path_box->setText(QDir::toNativeSeparators(path));
    });
    // Enter in the path box: the tree goes to the typed path, which alone is then opened.
    connect(frame_->edPath1, &PathBox::open_requested, this, [this, tree](const QString& path) {
        tree->clearSelection();
        tree->go_to(QDir::fromNativeSeparators(path.trimmed()));
        A_OpenFolderExecute(false);
    });
    connect(frame_->sbPathHistory1, &PathHistoryButton::folder_chosen, this, [this, tree](const QString& folder) {
        catalogue_.F_is_System_Fonts_List_Loaded = false;
        catalogue_.Fill_List_From_Folder(folder, true, false, false);
        frame_->Page_Show(WindowFrame::TreeMode);
        tree->go_to(folder, true);
    });
    // Back in the program: the list and the tree may show what changed meanwhile.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this, tree](Qt::ApplicationState state) {
        list_.redraw();
        if (state == Qt::ApplicationActive)
            tree->viewport()->update();
    });
}

void TForm1::A_OpenFolderExecute(bool with_subfolders)
{
    catalogue_.F_is_System_Fonts_List_Loaded = false;
    catalogue_.open_selected_paths(frame_->Tree1->selected_paths(), with_subfolders);
}

void TForm1::show_progress(int maximum)
{
    sProgressBar1->setRange(0, std::max(maximum, 0));
    sProgressBar1->setValue(0);
    sProgressBar1->setToolTip(lang_string(86));
    sProgressBar1->show();
    sbBreakLoadingList1->show();
}

void TForm1::hide_progress()
{
    sProgressBar1->hide();
    sProgressBar1->setToolTip(QString());
    sbBreakLoadingList1->hide();
}

void TForm1::open_path(const QString& path)
{
    const FileKind kind = file_kind(path);
    if (kind == FileKind::Missing)
        return;
    const QFileInfo fi(path);
    catalogue_.F_is_System_Fonts_List_Loaded = false;
    const QString abs = fi.absoluteFilePath();
    const QString ext = fi.suffix().toUpper();
    if (kind == FileKind::Directory)
        catalogue_.Fill_List_From_Folder(abs, true, false, false);
    else if (ext == u"LNL")
        catalogue_.Fill_List_From_LNL(abs, true, false);
    else if (ext == u"LGSET")
        catalogue_.Fill_List_From_LGSet(abs, true, false);
    else
        catalogue_.Fill_List_From_FileList({ abs }, true, false, false);
    path_box->setText(QDir::toNativeSeparators(kind == FileKind::Directory ? abs : fi.absolutePath()));
}

void TForm1::Set_Sizes_of_BMPs()
{
    list_.painter.Set_Sizes_of_BMPs(lister->width(), lister->height());
    interaction_.scroller.set_sizes(pbScroll_V->size(), pbSlider_V->size());
    interaction_.ruler.set_size(pbMarkers->isVisible() ? pbMarkers->size() : QSize());
    list_.text_settings_changed();
}

void TForm1::WMFONTCHANGE()
{
    // The configuration read at start knows nothing of files added or removed since.
    reload_installed_fonts();
    Installed_Fonts_Prepare();
    list_.painter.Draw_List(0);
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (is_Initialized) {
        if (const auto fext = font_extensions_override(args_))
            catalogue_.F_FontExtensions = *fext;
        Set_Sizes_of_BMPs();
        Timer_Startup.start();
        lister->setFocus();
        list_.painter.set_creating(false);
        list_.redraw();
        interaction_.ruler.Draw_Markers();
        interaction_.text_slider.draw(pbScroll_Horiz1->size());
    }
    is_Initialized = false;
}

void TForm1::closeEvent(QCloseEvent* e)
{
    workers_.Break_Loading_List();
    catalogue_.F_DoBreak_Filter = true;
    catalogue_.Clear_List(true);
    catalogue_.F_Program_is_Closing = true;
    e->accept();
}
