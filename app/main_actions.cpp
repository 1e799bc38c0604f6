// The main window's menus and the commands behind them.

#include "app/main_window.h"

#include "app/window_frame.h"
#include "catalogue/ui/folder_tree.h"
#include "persist/lang_pack.h"
#include "tags/ui/find_by_name_window.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QLineEdit>
#include <QMenuBar>

void TForm1::build_menus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Open &folder..."), this, [this] {
        // The dialog starts at the path box's folder; cancelling returns an empty string and
        // nothing opens.
        const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Open folder"), path_box->text());
        if (!dir.isEmpty())
            open_path(dir);
    });
    file->addAction(QStringLiteral("Open font &files..."), this, [this] {
        const QStringList files = QFileDialog::getOpenFileNames(this, QStringLiteral("Open font files"), path_box->text(),
            QStringLiteral("Fonts (*.ttf *.otf *.pfm *.ttc);;All files (*)"));
        if (!files.isEmpty()) {
            // Opening files leaves installed-fonts mode before the list is filled.
            catalogue_.F_is_System_Fonts_List_Loaded = false;
            catalogue_.Fill_List_From_FileList(files, true, false, false);
        }
    });
    N_Open_LNL1 = file->addAction(QString(), this, &TForm1::N_Open_LNL1Click);
    N_Save_LNL1 = file->addAction(QString(), this, &TForm1::N_Save_LNL1Click);
    N_Save_LNL1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addAction(QStringLiteral("&Installed fonts"), this, [this] { catalogue_.Fill_List_From_SysFonts(); });
    file->addSeparator();
    A_FindByName = file->addAction(find_by_name_icon(), QString(), this, &TForm1::A_FindByNameExecute);
    A_FindByName->setObjectName(QStringLiteral("A_FindByName"));
    // The same action also appears as a button in the frame's tree.
    frame_->add_tree_button(A_FindByName);
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    build_list_menu(menuBar()->addMenu(QString()));
    N_View1 = menuBar()->addMenu(QStringLiteral("Вид"));
    N_View1->addAction(frame_->N_Show_Tree1);
    // The styles panel has its place; its controls come with the styles themselves, so it
    // starts hidden rather than as an empty box.
    A_Show_StylesPanel = N_View1->addAction(QStringLiteral("Styles panel"));
    A_Show_StylesPanel->setObjectName(QStringLiteral("A_Show_StylesPanel"));
    A_Show_StylesPanel->setCheckable(true);
    connect(A_Show_StylesPanel, &QAction::toggled, frame_, &WindowFrame::show_styles_panel);
}

void TForm1::N_Open_LNL1Click()
{
    // Both list formats are offered; the suffix chooses the loader below.
    const QString name = QFileDialog::getOpenFileName(this, N_Open_LNL1->text(), path_box->text(),
        QStringLiteral("Letternest List (*.lnl);;Lendglyph List (*.lgset)"));
    if (name.isEmpty())
        return;
    // The list is cleared whatever the file is, so a name with neither suffix leaves it empty.
    catalogue_.Clear_List(true);
    catalogue_.F_is_System_Fonts_List_Loaded = false;
    // Upper-casing makes "list.lnl" and "list.LNL" match alike.
    const QString ext = QFileInfo(name).suffix().toUpper();
    if (ext == u"LNL")
        catalogue_.Fill_List_From_LNL(name, false, false);
    else if (ext == u"LGSET")
        catalogue_.Fill_List_From_LGSet(name, false, false);
}

void TForm1::N_Save_LNL1Click()
{
    // Proposed: the list file loaded first, where it is.
    const QString proposed = catalogue_.F_Multiple_Loaded_LNL.isEmpty() ? path_box->text() : catalogue_.F_Multiple_Loaded_LNL[0];
    QString name = QFileDialog::getSaveFileName(this, N_Save_LNL1->text(), proposed, QStringLiteral("Letternest List (*.lnl)"));
    if (name.isEmpty())
        return;
    // Appends the suffix when missing: "fonts" becomes "fonts.lnl" and "fonts.txt" becomes
    // "fonts.txt.lnl".
    if (QFileInfo(name).suffix().toUpper() != u"LNL")
        name += QStringLiteral(".lnl");
    const LnlSaveResult saved = catalogue_.Save_LNL(name, false, false);
    // A failed save shows an error box, a save that left fonts out shows a warning with their
    // count, and a full save shows nothing.
    if (!saved)
        QMessageBox(QMessageBox::Critical, lang_string(142), lang_string(142), QMessageBox::Ok, this).exec();
    else if (saved.left_out > 0)
        QMessageBox(QMessageBox::Warning, lang_string(142), left_out_message(saved.left_out), QMessageBox::Ok, this).exec();
}

void TForm1::A_FindByNameExecute()
{
    // The lambda returns the tree's selection each time the window calls it, not a copy taken at
    // opening.
    TForm_FindByName1 w(catalogue_, tags_, [this] { return frame_->Tree1->selected_paths(); }, this);
    const QRect own = frameGeometry(); // centred over this window
    // Centres the dialog: with this window at x 100 and 800 wide and a dialog 400 wide, x is 100 +
    // 400 - 200 = 300.
    w.move(own.left() + own.width() / 2 - w.width() / 2, own.top() + own.height() / 2 - w.height() / 2);
    w.exec();
}
