#pragma once
// The font information window ("Font info"): one catalogue record in detail, on four pages: the
// character map, General (names, files, glyph count, character sets), Copyrights (the name
// table's texts and the embedding permission) and PANOSE. A tool window over the main window,
// created once and shown or hidden; it closes when its record is freed or the catalogue emptied.

#include "catalogue/catalogue.h"
#include "persist/lang_pack.h"
#include "persist/lang_text_ids.h"
#include "settings/settings_store.h"

#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

class CharMapPage;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
struct FontFileInfo;

class TForm_FontInfo1 : public QWidget {
    Q_OBJECT
public:
    // How long after showing the window ignores mouse presses on its character map, so the
    // click that opened it picks no character.
    static constexpr int kBlockControlsMs = 100;
    static constexpr QSize kClientSize { 796, 383 };
    static constexpr QSize kMinimumSize { 650, 300 };

    // A tool window of `main_window`, which gets the keyboard focus back when this one closes.
    TForm_FontInfo1(Catalogue& catalogue, SettingsStore& settings, QWidget* main_window);
    ~TForm_FontInfo1() override;

    // Shows fr on every page and brings the window forward; the page showing stays.
    void Show_FontInfo(PFontRec fr);
    // Fills the General, Copyrights and PANOSE pages and the caption. A font that cannot be
    // loaded shows only its glyph count: the rest keeps what it showed.
    void Fill_Props(PFontRec fr);
    // Brings the character map page to the front.
    void show_char_map_page();

    PFontRec Curr_Font() const { return Curr_Font_; }
    bool F_Block_Controls() const { return F_Block_Controls_; }
    CharMapPage& char_map() { return *char_map_; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Escape closes the window, as in any dialog.
    void keyPressEvent(QKeyEvent* e) override;
    // The wheel anywhere over the window scrolls the character table while its page is shown.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build_general_page(QWidget* page);
    void build_copyrights_page(QWidget* page);
    void build_panose_page(QWidget* page);
    // A labelled field on the next row of a page's grid.
    void add_row(QGridLayout& grid, int& row, const char* label, LangText text, QWidget* field);
    void apply_texts();
    void show_file_info(const FontFileInfo& f);
    void set_blocked(bool blocked);
    void register_settings(SettingsStore& settings);

    Catalogue& catalogue_;
    QWidget* main_window_;
    PFontRec Curr_Font_ = nullptr;
    bool F_Block_Controls_ = false;
    QTimer unblock_timer_;

    QTabWidget* sPageControl2 = nullptr;
    CharMapPage* char_map_ = nullptr;
    // General
    QLineEdit* edName = nullptr;
    QLineEdit* edUniqueName = nullptr;
    QLineEdit* edFamily = nullptr;
    QLineEdit* edStyle = nullptr;
    QLineEdit* edDir = nullptr;
    QLineEdit* edFile = nullptr;   // one file
    QComboBox* cbFiles = nullptr;  // a font with companion files
    QLineEdit* edGlyphCount = nullptr;
    QListWidget* lbCharSets = nullptr;
    // Copyrights
    QWidget* Panel1 = nullptr;
    QLineEdit* edCopyright = nullptr;
    QLineEdit* edVersion = nullptr;
    QLineEdit* edTrademark = nullptr;
    QLineEdit* edManufacturer = nullptr;
    QLineEdit* edDesigner = nullptr;
    QPlainTextEdit* mmDescription = nullptr;
    QPlainTextEdit* mmLicense = nullptr;
    QLabel* lbEmbeddable = nullptr;
    // PANOSE
    QTableWidget* sgPanose = nullptr;
    // The labels of the fields with their language strings.
    std::vector<std::pair<QLabel*, LangText>> labels_;

    LangTextsRegistration lang_registration_;
    SettingsRegistrations settings_;
};
