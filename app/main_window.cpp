#include "app/main_window.h"

#include "app/lister.h"
#include "catalogue/system_folders.h"
#include "fontfile/file_version.h"
#include "persist/lang_pack.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

TForm1::TForm1(QStringList args) : args_(std::move(args))
{
    FormCreate();
}

TForm1::~TForm1()
{
    workers.stop_all();
}

void TForm1::FormCreate()
{
    catalogue.F_Program_is_Closing = false;
    setWindowTitle(QStringLiteral("Letternest ") + program_version() + QStringLiteral(" x64"));
    workers.Thread_Full_List_Update_Cnt_Limit = 10;
    QDir().mkpath(ln3_data_dir());
    // The built-in language until the settings choose another.
    Lang_Change(kBuiltInPack, ln3_data_dir());

    styles = make_style_state();
    list.look.set_style(styles.StylePreset_Curr);

    is_Initialized = true;
    list.painter.set_creating(true);
    Get_System_Folders();

    build_window();
    build_menus();
    wire_catalogue();
    catalogue.F_Loading_List = true;

    Timer_Startup.setSingleShot(true);
    Timer_Startup.setInterval(200);
    connect(&Timer_Startup, &QTimer::timeout, this, [this] { Timer_StartupTimer(); });

    // Fonts installed for the user land in this folder; a change there is a font change.
    const QString fonts_dir = system_folders().Fonts_Dir;
    if (QFileInfo(fonts_dir).isDir())
        font_folder_watcher_.addPath(fonts_dir);
    connect(&font_folder_watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { WMFONTCHANGE(); });
}

void TForm1::build_window()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top_bar = new QWidget(central);
    auto* top = new QHBoxLayout(top_bar);
    top->setContentsMargins(4, 4, 4, 4);
    path_box = new QLineEdit(top_bar);
    auto* folders = new QFileSystemModel(path_box);
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders->setRootPath(QString());
    path_box->setCompleter(new QCompleter(folders, path_box));
    auto* open = new QPushButton(QStringLiteral("Open"), top_bar);
    top->addWidget(path_box, 1);
    top->addWidget(open);
    connect(path_box, &QLineEdit::returnPressed, this, [this] { open_path(path_box->text()); });
    connect(open, &QPushButton::clicked, this, [this] { open_path(path_box->text()); });
    column->addWidget(top_bar);

    auto* panLister1 = new QWidget(central);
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
    // The ruler shows only while tab columns shape the sample text.
    pbMarkers->setVisible(list.text.tab_layout());
    column->addWidget(panLister1, 1);
    setCentralWidget(central);

    lister->picture = &list.painter.bmpList1_Overlay;
    list.painter.present = [this] {
        lister->update();
        draw_scroller();
    };
    lister->on_resize = [this] {
        Set_Sizes_of_BMPs();
        list.redraw();
    };
    lister->on_wheel = [this](int pixels) { list.scroll_by(pixels); };
    pbScroll_V->on_resize = [this] { draw_scroller(); };

    status_label = new QLabel(this);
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
    connect(sbBreakLoadingList1, &QToolButton::clicked, this, [this] { workers.Break_Loading_List(); });
    statusBar()->addWidget(status_label, 1);
    statusBar()->addPermanentWidget(sbBreakLoadingList1);
    statusBar()->addPermanentWidget(sProgressBar1);
    resize(1200, 900);
}

void TForm1::build_menus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Open &folder..."), this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Open folder"), path_box->text());
        if (!dir.isEmpty())
            open_path(dir);
    });
    file->addAction(QStringLiteral("Open font &files..."), this, [this] {
        const QStringList files = QFileDialog::getOpenFileNames(this, QStringLiteral("Open font files"), path_box->text(),
            QStringLiteral("Fonts (*.ttf *.otf *.pfm *.ttc);;All files (*)"));
        if (!files.isEmpty()) {
            catalogue.F_is_System_Fonts_List_Loaded = false;
            catalogue.Fill_List_From_FileList(files, true, false, false);
        }
    });
    file->addAction(QStringLiteral("Open font &list..."), this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Open font list"), path_box->text(),
            QStringLiteral("Font lists (*.lnl *.lgset)"));
        if (!f.isEmpty())
            open_path(f);
    });
    file->addAction(QStringLiteral("&Installed fonts"), this, [this] { catalogue.Fill_List_From_SysFonts(); });
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
}

void TForm1::wire_catalogue()
{
    CatalogueHooks& h = catalogue.hooks;
    h.show_progress = [this](int maximum) {
        sProgressBar1->setRange(0, std::max(maximum, 0));
        sProgressBar1->setValue(0);
        sProgressBar1->setToolTip(lang_string(86));
        sProgressBar1->show();
        sbBreakLoadingList1->show();
    };
    h.progress_position = [this](int pos) { sProgressBar1->setValue(pos); };
    h.hide_progress = [this] {
        sProgressBar1->hide();
        sProgressBar1->setToolTip(QString());
        sbBreakLoadingList1->hide();
    // Hints stay up long enough to be read.
    sbBreakLoadingList1->setToolTipDuration(15000);
    sProgressBar1->setToolTipDuration(15000);
    };
    workers.hooks.progress_position = h.progress_position;
    workers.hooks.hide_progress = h.hide_progress;
    h.busy_cursor = [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    h.process_messages = [] { QCoreApplication::processEvents(); };
    h.update_status_bar = [this] { update_status_bar(); };
    h.apply_startup_selection = [this] { Apply_Startup_Paremeters_to_Lister(); };
}

void TForm1::open_path(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return;
    catalogue.F_is_System_Fonts_List_Loaded = false;
    const QString abs = fi.absoluteFilePath();
    const QString ext = fi.suffix().toUpper();
    if (fi.isDir())
        catalogue.Fill_List_From_Folder(abs, true, false, false);
    else if (ext == u"LNL")
        catalogue.Fill_List_From_LNL(abs, true, false);
    else if (ext == u"LGSET")
        catalogue.Fill_List_From_LGSet(abs, true, false);
    else
        catalogue.Fill_List_From_FileList({ abs }, true, false, false);
    path_box->setText(QDir::toNativeSeparators(fi.isDir() ? abs : fi.absolutePath()));
}

void TForm1::Set_Sizes_of_BMPs()
{
    list.painter.Set_Sizes_of_BMPs(lister->width(), lister->height());
    list.painter.scroll_bar_height = pbScroll_V->height();
    list.text_settings_changed();
}

void TForm1::draw_scroller()
{
    const QSize size = pbScroll_V->size();
    if (size.isEmpty())
        return;
    if (pbScroll_V->buffer.size() != size)
        pbScroll_V->buffer = QImage(size, QImage::Format_RGB32);
    QImage& img = pbScroll_V->buffer;
    img.fill(color_from_tcolor(list.look.style.BackList_color));
    const ListGeometry& g = list.geometry;
    const int64_t total = int64_t(catalogue.Matrix.size()) * g.List_Rec_H + g.List_Bottom_Space;
    if (total > g.height) {
        const int thumb = std::min(list.painter.F_Scroll_Thumb_H, size.height());
        const double at = double(-g.List_Scroll_V) / double(total - g.height);
        const int y = int((size.height() - thumb) * std::clamp(at, 0.0, 1.0));
        QPainter p(&img);
        const bool dark = Get_Luminance(list.look.style.BackList_color) <= 50;
        p.fillRect(QRect(4, y, size.width() - 8, thumb), dark ? QColor(0x60, 0x60, 0x60) : QColor(0xC0, 0xC0, 0xC0));
    }
    pbScroll_V->update();
}

void TForm1::update_status_bar()
{
    status_label->setText(QStringLiteral("%1 / %2").arg(catalogue.Matrix.size()).arg(catalogue.Matrix_Orig.size()));
}

void TForm1::WMFONTCHANGE()
{
    Installed_Fonts_Prepare();
    list.painter.Draw_List(0);
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (is_Initialized) {
        if (const auto fext = font_extensions_override(args_))
            catalogue.F_FontExtensions = *fext;
        Set_Sizes_of_BMPs();
        Timer_Startup.start();
        lister->setFocus();
        list.painter.set_creating(false);
        list.redraw();
    }
    is_Initialized = false;
}

void TForm1::closeEvent(QCloseEvent* e)
{
    workers.Break_Loading_List();
    catalogue.Clear_List(true);
    catalogue.F_Program_is_Closing = true;
    e->accept();
}
