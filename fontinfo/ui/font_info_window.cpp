/*
 * Builds the font information tool window and fills it from one catalogue record: a tab widget
 * holding the character map page and three pages of read-only fields. Show_FontInfo stores the
 * record, hands it to the map page and fills the other pages through Fill_Props and
 * show_file_info. apply_texts reruns Fill_Props, so the texts that depend on the language are
 * rebuilt with the labels. The record is dropped on close or on a non-spontaneous hide, and the
 * window closes itself when the catalogue frees that record or empties. After each show, the map
 * ignores mouse actions until a timer ends, and an application-wide filter sends wheel turns over
 * the window to the map.
 */
#include "fontinfo/ui/font_info_window.h"

#include "fontinfo/font_info_text.h"
#include "fontinfo/ui/char_map_page.h"
#include "settings/ui/window_bounds.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A named line field that can only display; every page shows what was read and never takes input.
QLineEdit* read_only_field(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

// Tab moves the focus on instead of typing a tab character, since the box is read-only.
QPlainTextEdit* read_only_box(QWidget* parent, const char* name)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    m->setTabChangesFocus(true);
    return m;
}

// A single-line field shows its text from the start, as a long name is read left to right.
void show_text(QLineEdit* e, const QString& text)
{
    e->setText(text);
    e->setCursorPosition(0);
}

// The text's lines as lines, the caret at the start and nothing selected.
void show_lines(QPlainTextEdit* m, const QString& text)
{
    m->setPlainText(text);
    m->moveCursor(QTextCursor::Start);
}

} // namespace

TForm_FontInfo1::TForm_FontInfo1(Catalogue& catalogue, SettingsStore& settings, QWidget* main_window)
    : QWidget(main_window, Qt::Tool), catalogue_(catalogue), main_window_(main_window)
{
    setObjectName(QStringLiteral("TForm_FontInfo1"));
    setMinimumSize(kMinimumSize);
    resize(kClientSize);

    auto* column = new QVBoxLayout(this);
    sPageControl2 = new QTabWidget(this);
    sPageControl2->setObjectName(QStringLiteral("sPageControl2"));
    column->addWidget(sPageControl2);

    char_map_ = new CharMapPage(catalogue, settings, sPageControl2);
    // The map is added first and the three plain pages after it, so tab indexes 0 to 3 match the
    // order in which apply_texts titles them.
    sPageControl2->addTab(char_map_, QString());
    const char* sheets[] = { "sTabSheet1", "sTabSheet2", "sTabSheet3" };
    QWidget* pages[3];
    for (int i = 0; i < 3; ++i) {
        pages[i] = new QWidget(sPageControl2);
        pages[i]->setObjectName(QLatin1String(sheets[i]));
        sPageControl2->addTab(pages[i], QString());
    }
    build_general_page(pages[0]);
    build_copyrights_page(pages[1]);
    build_panose_page(pages[2]);

    // Single shot: showEvent restarts it on each show, and its one timeout lifts the block on the
    // map's mouse actions.
    unblock_timer_.setSingleShot(true);
    unblock_timer_.setInterval(kBlockControlsMs);
    connect(&unblock_timer_, &QTimer::timeout, this, [this] { set_blocked(false); });

    // Closing hides the window, and hideEvent then drops the record from both this window and the
    // map page.
    connect(&catalogue_, &Catalogue::releasing_record, this, [this](PFontRec fr) {
        if (isVisible() && fr == Curr_Font_)
            close();
    });
    connect(&catalogue_, &Catalogue::clearing, this, [this] {
        if (isVisible())
            close();
    });
    // The wheel goes to whatever control is under the mouse; the window takes it first.
    qApp->installEventFilter(this);

    // The direct call that follows gives the tabs and labels their first texts, before any record
    // is shown.
    lang_registration_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
    register_settings(settings);
}

TForm_FontInfo1::~TForm_FontInfo1()
{
    // The filter sits on the application object, so it is removed here; otherwise it would keep
    // calling into this window after it is destroyed.
    qApp->removeEventFilter(this);
}

void TForm_FontInfo1::add_row(QGridLayout& grid, int& row, const char* label, LangText text, QWidget* field)
{
    // The label gets no text here: it is kept with its language id so that apply_texts sets the
    // text. After the two widgets are placed, row moves on, for example from 2 to 3.
    auto* l = new QLabel(field->parentWidget());
    l->setObjectName(QLatin1String(label));
    l->setBuddy(field);
    labels_.emplace_back(l, text);
    // A label beside a box of several lines stands at its top line.
    const bool one_line = qobject_cast<QLineEdit*>(field) || qobject_cast<QLabel*>(field);
    grid.addWidget(l, row, 0, one_line ? Qt::AlignVCenter : Qt::AlignTop);
    grid.addWidget(field, row, 1);
    ++row;
}

void TForm_FontInfo1::build_general_page(QWidget* page)
{
    auto& grid = *new QGridLayout(page);
    int row = 0;
    add_row(grid, row, "Label5", LangText::InfoName, edName = read_only_field(page, "edName"));
    add_row(grid, row, "Label4", LangText::InfoUniqueName, edUniqueName = read_only_field(page, "edUniqueName"));
    add_row(grid, row, "Label2", LangText::InfoFamily, edFamily = read_only_field(page, "edFamily"));
    add_row(grid, row, "Label3", LangText::InfoStyle, edStyle = read_only_field(page, "edStyle"));
    add_row(grid, row, "Label6", LangText::InfoFilePaths, edDir = read_only_field(page, "edDir"));
    // One file shows in a plain field, a font with companions in a drop-down: both share a row.
    edFile = read_only_field(page, "edFile");
    cbFiles = new QComboBox(page);
    cbFiles->setObjectName(QStringLiteral("cbFiles"));
    cbFiles->hide();
    // cbFiles takes the current row's field cell before add_row puts edFile in the same cell and
    // advances the row, so the two overlap and show_file_info makes just one of them visible.
    grid.addWidget(cbFiles, row, 1);
    add_row(grid, row, "Label7", LangText::InfoFiles, edFile);
    add_row(grid, row, "Label9", LangText::InfoCharCount, edGlyphCount = read_only_field(page, "edGlyphCount"));
    lbCharSets = new QListWidget(page);
    lbCharSets->setObjectName(QStringLiteral("lbCharSets"));
    // The stretch goes on the row the list is about to take, so the list gets the spare height.
    grid.setRowStretch(row, 1);
    add_row(grid, row, "Label1", LangText::InfoCharSets, lbCharSets);
    grid.setColumnStretch(1, 1);
}

void TForm_FontInfo1::build_copyrights_page(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QWidget(page);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    column->addWidget(Panel1);
    auto& grid = *new QGridLayout(Panel1);
    int row = 0;
    add_row(grid, row, "Label10", LangText::InfoCopyright, edCopyright = read_only_field(Panel1, "edCopyright"));
    add_row(grid, row, "Label13", LangText::InfoVersion, edVersion = read_only_field(Panel1, "edVersion"));
    add_row(grid, row, "Label12", LangText::InfoTrademark, edTrademark = read_only_field(Panel1, "edTrademark"));
    add_row(grid, row, "Label14", LangText::InfoManufacturer, edManufacturer = read_only_field(Panel1, "edManufacturer"));
    add_row(grid, row, "Label15", LangText::InfoDesigner, edDesigner = read_only_field(Panel1, "edDesigner"));
    // Each stretch is set on the row the next box takes, so the description and licence boxes
    // share the spare height equally.
    grid.setRowStretch(row, 1);
    add_row(grid, row, "Label16", LangText::InfoDescription, mmDescription = read_only_box(Panel1, "mmDescription"));
    grid.setRowStretch(row, 1);
    add_row(grid, row, "Label17", LangText::InfoLicense, mmLicense = read_only_box(Panel1, "mmLicense"));
    lbEmbeddable = new QLabel(Panel1);
    lbEmbeddable->setObjectName(QStringLiteral("lbEmbeddable"));
    // Selectable so the embedding text can be copied, although it is a plain label.
    lbEmbeddable->setTextInteractionFlags(Qt::TextSelectableByMouse);
    add_row(grid, row, "Label8", LangText::InfoEmbeddable, lbEmbeddable);
    grid.setColumnStretch(1, 1);
}

void TForm_FontInfo1::build_panose_page(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    // Two columns, name and value, with no rows until show_file_info adds them; column 0 fits its
    // contents and column 1 takes the rest.
    sgPanose = new QTableWidget(0, 2, page);
    sgPanose->setObjectName(QStringLiteral("sgPanose"));
    sgPanose->horizontalHeader()->hide();
    sgPanose->verticalHeader()->hide();
    sgPanose->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    sgPanose->horizontalHeader()->setStretchLastSection(true);
    sgPanose->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgPanose->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The names are padded to one width: a fixed-pitch face lines their values up.
    sgPanose->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    column->addWidget(sgPanose);
}

void TForm_FontInfo1::apply_texts()
{
    // The indexes follow the order in which the constructor added the tabs.
    sPageControl2->setTabText(0, lang_string(LangText::CharMap));
    sPageControl2->setTabText(1, lang_string(LangText::GeneralPage));
    sPageControl2->setTabText(2, lang_string(LangText::CopyrightsPage));
    sPageControl2->setTabText(3, lang_string(LangText::PanosePage));
    for (const auto& [label, text] : labels_)
        label->setText(lang_string(text));
    Panel1->setToolTip(lang_string(LangText::InfoReadFromFile));
    // The counts and the embedding text are in the language too.
    if (Curr_Font_)
        Fill_Props(Curr_Font_);
    else
        setWindowTitle(lang_string(LangText::FontInfoCaption));
}

void TForm_FontInfo1::Show_FontInfo(PFontRec fr)
{
    Curr_Font_ = fr;
    // The map page is given fr even when it is null. For null, the other pages keep their last
    // contents under the plain caption.
    char_map_->show_font(fr);
    if (fr)
        Fill_Props(fr);
    else
        setWindowTitle(lang_string(LangText::FontInfoCaption));
    // Showing, raising and activating together also bring forward a window that is already shown.
    show();
    raise();
    activateWindow();
}

void TForm_FontInfo1::show_char_map_page()
{
    sPageControl2->setCurrentWidget(char_map_);
}

void TForm_FontInfo1::Fill_Props(PFontRec fr)
{
    if (!fr)
        return;
    const FontInfo info = read_font_info(*fr, catalogue_);
    // Set before the branch, so both the file path and the record-only path show the count.
    show_text(edGlyphCount, info.glyph_count);
    // A font whose file cannot be read shows what its record knows and nothing of the font
    // shown before it.
    if (info.file) {
        show_file_info(*info.file);
        return;
    }
    // Only the caption, name and directory come from the record; every other member keeps its
    // default value, and show_file_info writes those defaults over the old font's fields.
    FontFileInfo known;
    known.caption = font_info_caption(*fr);
    known.name = fr->FontName;
    known.dir = fr->Dir;
    show_file_info(known);
}

void TForm_FontInfo1::show_file_info(const FontFileInfo& f)
{
    setWindowTitle(f.caption);
    show_text(edName, f.name);
    show_text(edUniqueName, f.unique_name);
    show_text(edFamily, f.family);
    show_text(edStyle, f.style);
    show_text(edDir, f.dir);
    // Only with two or more files does the drop-down list them. edFile always gets the first file,
    // or an empty string when the list is empty.
    const bool several = f.files.size() > 1;
    cbFiles->clear();
    if (several)
        cbFiles->addItems(f.files);
    show_text(edFile, f.files.value(0));
    cbFiles->setVisible(several);
    edFile->setVisible(!several);
    lbCharSets->clear();
    for (const CharSetEntry& e : f.char_sets) {
        // Each item keeps its charset number under Qt::UserRole beside the script name it shows.
        auto* item = new QListWidgetItem(e.script, lbCharSets);
        item->setData(Qt::UserRole, int(e.charset));
    }

    show_text(edCopyright, f.copyright);
    show_text(edVersion, f.version);
    show_text(edTrademark, f.trademark);
    show_text(edManufacturer, f.manufacturer);
    show_text(edDesigner, f.designer);
    show_lines(mmDescription, f.description);
    show_lines(mmLicense, f.license);
    lbEmbeddable->setText(f.embedding);

    // Emptied first, so a font without PANOSE data shows an empty table rather than the previous
    // font's rows.
    sgPanose->setRowCount(0);
    if (f.panose) {
        for (const PanoseRow& r : *f.panose) {
            const int row = sgPanose->rowCount();
            sgPanose->insertRow(row);
            sgPanose->setItem(row, 0, new QTableWidgetItem(r.key));
            sgPanose->setItem(row, 1, new QTableWidgetItem(r.value));
        }
    }
    update();
}

void TForm_FontInfo1::set_blocked(bool blocked)
{
    // Keeps this window's flag and the map page's flag in step.
    F_Block_Controls_ = blocked;
    char_map_->set_blocked(blocked);
}

void TForm_FontInfo1::showEvent(QShowEvent* e)
{
    // Each show blocks the map for kBlockControlsMs (100 ms); a show during a running block
    // restarts the timer.
    set_blocked(true);
    unblock_timer_.start();
    QWidget::showEvent(e);
}

void TForm_FontInfo1::hideEvent(QHideEvent* e)
{
    // A hide by the window system (the main window minimized) comes back with the same record.
    if (!e->spontaneous()) {
        // The page lets go of the record too: a hidden window must not hold one that may be freed.
        Curr_Font_ = nullptr;
        char_map_->show_font(nullptr);
    }
    QWidget::hideEvent(e);
}

void TForm_FontInfo1::closeEvent(QCloseEvent* e)
{
    // Cleared before the base handler; the hide that follows the close also resets the map page.
    Curr_Font_ = nullptr;
    QWidget::closeEvent(e);
    // Activating it gives the focus back to the control that had it (the list, mostly).
    if (main_window_ && main_window_->isVisible())
        main_window_->activateWindow();
}

void TForm_FontInfo1::keyPressEvent(QKeyEvent* e)
{
    // Only a plain Escape closes the window; Escape with a modifier, and every other key, take the
    // base route.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(e);
}

bool TForm_FontInfo1::eventFilter(QObject* watched, QEvent* e)
{
    // The filter sees every event of the application. Only wheel events aimed at a widget inside
    // this window go further; everything else returns false and passes on unchanged.
    if (e->type() != QEvent::Wheel || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
        return false;
    // On the other pages the wheel stays with their controls, so a long licence text scrolls.
    if (sPageControl2->currentWidget() != char_map_)
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(e);
    // Only the vertical part counts; a purely horizontal turn gives 0 and is passed on.
    const int delta = wheel->angleDelta().y();
    if (delta == 0)
        return false;
    // One small step per message, whatever its amount: a forward turn moves towards the start.
    char_map_->wheel_step(delta > 0);
    // Consumed here, so the control under the mouse does not scroll as well.
    e->accept();
    return true;
}

void TForm_FontInfo1::register_settings(SettingsStore& settings)
{
    // The bounds are kept under a single key. On load they are applied with the window's current
    // size passed along; when the key is absent, the window keeps the size it was built with.
    settings_.push_back(settings.add({ .slot = SettingsSlot::FInfoWndPos,
        .step = LoadStep::WindowBounds,
        .load = [this](const LoadedSettings& s) {
            if (const auto b = s.main().get_bounds(QStringLiteral("FInfoWndPos")))
                apply_window_bounds(*this, *b, size());
        },
        .save = [this](SettingsWriter& w) { w.put_bounds(QStringLiteral("FInfoWndPos"), window_bounds(*this)); } }));
}
