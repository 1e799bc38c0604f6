#pragma once
// The "Char map" page of the information window: every character of the shown font as a table
// of cells on the right, the selected one enlarged as an outline on the left with its codes, em
// box and baseline. The page registers its own settings keys (the glyph view's width, its tool
// buttons, the cell size, the dark look).

#include "fontinfo/char_export.h"
#include "fontinfo/char_map_font.h"
#include "fontinfo/char_table.h"
#include "fontinfo/glyph_array.h"
#include "fontinfo/label_pictures.h"
#include "glyphs/glyph_images.h"
#include "persist/lang_pack.h"
#include "records/font_rec.h"
#include "settings/settings_store.h"

#include <QWidget>

#include <memory>

class Catalogue;
class PaintBox;
class QCheckBox;
class QLabel;
class QMenu;
class QScrollBar;
class QSplitter;
class QToolButton;

class CharMapPage : public QWidget {
    Q_OBJECT

public:
    // Least width of either side of the splitter.
    static constexpr int kMinPanelWidth = 300;

    CharMapPage(Catalogue& catalogue, SettingsStore& settings, QWidget* parent = nullptr);
    ~CharMapPage() override;

    // Shows fr's characters (nullptr: an empty page): the table's scroll bar back to 0, the glyph
    // array built (Fill_Glyph_Array), the table and the current character drawn.
    void show_font(PFontRec fr);
    PFontRec font() const { return Curr_Font; }
    uint32_t current_char() const { return glyphs_.Curr_Char_Code; } // Curr_Char_Code
    void set_blocked(bool blocked) { F_Block_Controls = blocked; }   // every mouse action ignored while set
    // One small step of the table's scroll bar per wheel message: towards the start when forward.
    void wheel_step(bool forward);

    // The dark look of the table and the glyph view (also set by a style reset that follows the
    // theme).
    void set_dark(bool dark);
    bool dark() const { return F_Use_Dark_FontTable_Window; }
    // What the table lists, and the selection.
    const std::vector<uint16_t>& glyphs() const { return glyphs_.A_Glyphs; }
    int64_t current_index() const { return glyphs_.Curr_Char_idx; }
    int cell_size() const { return cell_W; }
    float zoom() const { return F_Scale_Char; }
    QPoint char_offset() const { return F_Char_Offset; }

signals:
    // The character menu asked for an export of the current character of font().
    void export_requested(CharExport what);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void build();
    void apply_texts();
    void register_settings(SettingsStore& settings);
    void set_left_width(int w);

    void Draw_Table();
    void Draw_Char();
    void Draw_Scale();
    void Draw_Scale2();
    // Makes position idx the selected character and draws both views.
    void select(int64_t idx);
    int64_t table_count() const { return int64_t(glyphs_.A_Glyphs.size()); }
    CharTableGeometry table_geometry() const;
    bool table_key(int key, Qt::KeyboardModifiers modifiers);
    void open_char_menu(QPoint global);

    void table_pressed(Qt::MouseButton button, QPoint pos);
    void table_moved(Qt::MouseButtons buttons, QPoint pos);
    void view_pressed(Qt::MouseButton button, QPoint pos);
    void view_moved(Qt::MouseButtons buttons, QPoint pos);
    void zoom_dragged(QPoint pos);
    void cell_size_dragged(QPoint pos);

    Catalogue& catalogue_;
    PFontRec Curr_Font = nullptr;
    std::unique_ptr<CharMapFont> font_;
    GlyphArray glyphs_;
    GlyphImageCache images_;
    LabelPictures labels_;
    int cell_W = kCellSizeStart; // cells are square: cell_H is the same
    float F_Scale_Char = 1.0f;
    QPoint F_Char_Offset;
    QPoint Mouse_At_Last_Point;
    bool F_Use_Dark_FontTable_Window = false;
    bool F_Block_Controls = false;
    int left_width_ = 0; // the glyph view's side as last set; applied once the page has a width

    QSplitter* Splitter1 = nullptr;
    QWidget* panLeft1 = nullptr;
    PaintBox* pbCharView = nullptr;
    QToolButton* tbNegative1 = nullptr;
    QToolButton* tbShowCurves1 = nullptr;
    QToolButton* tbShowCurves2 = nullptr;
    QToolButton* tbCharMenu1 = nullptr;
    QLabel* lbZoom1 = nullptr;
    PaintBox* pbScale1 = nullptr;
    QCheckBox* chAutoScale1 = nullptr;
    QLabel* lbChar1 = nullptr;
    QLabel* lbHex1 = nullptr;
    QLabel* lbDec1 = nullptr;
    QLabel* lbCharValue1 = nullptr;
    QLabel* lbHexValue1 = nullptr;
    QLabel* lbDecValue1 = nullptr;
    PaintBox* pbCharTable = nullptr;
    QScrollBar* sScrollBar1 = nullptr;
    PaintBox* pbScale2 = nullptr;
    QMenu* PopupMenu1 = nullptr;

    SettingsRegistrations settings_;
    LangTextsRegistration texts_;
};
