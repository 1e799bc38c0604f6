// The main window's menus and the commands behind them.

#include "app/main_window.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>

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
            catalogue_.F_is_System_Fonts_List_Loaded = false;
            catalogue_.Fill_List_From_FileList(files, true, false, false);
        }
    });
    file->addAction(QStringLiteral("Open font &list..."), this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Open font list"), path_box->text(),
            QStringLiteral("Font lists (*.lnl *.lgset)"));
        if (!f.isEmpty())
            open_path(f);
    });
    file->addAction(QStringLiteral("&Installed fonts"), this, [this] { catalogue_.Fill_List_From_SysFonts(); });
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    build_list_menu(menuBar()->addMenu(QString()));
}
