#pragma once
// Draws one row of the font list: the waiting, failed or loaded record, the sample text in the
// font's own face character by character, the title line, the tag labels and the slide-text
// button. The single place where a row's look is decided. User-interface thread only.

#include "glyphs/glyph_images.h"
#include "glyphs/sized_font.h"
#include "listview/list_geometry.h"
#include "listview/list_look.h"
#include "listview/text_settings.h"
#include "records/font_rec.h"

#include <functional>

class QColor;
class QPainter;

class ItemRenderer {
public:
    ItemRenderer(const ListGeometry& geometry, const TextSettings& text, const ListLook& look);

    // Hands a record that is drawn for the first time to the per-font worker, which marks it
    // queued (FontLoadQuery), so a row drawn again before it is read does not queue it twice.
    std::function<void(PFontRec)> queue_record;
    // True until the main window is first shown: nothing is drawn.
    bool creating = false;

    void Draw_List_Item(QPainter& canvas, TFontRec& fr, int yy, int Owner_Width, int Owner_Height);
    // Sets up the label fonts and their glyphs ahead, so the first rows of the first folder
    // opened do not pay for it while the user waits. Needs a QGuiApplication.
    static void prepare_label_fonts();
    SizedFontCache& fonts() { return fonts_; }
    // The record's font at the sample font height, the one its row draws the sample text in;
    // nullptr when it cannot be made.
    std::shared_ptr<SizedFont> sample_font(TFontRec& fr);
    const GlyphImageCache& glyph_images() const { return images_; }

private:
    struct Clip {
        int left, top, right, bottom; // right and bottom exclusive
    };
    void draw_loaded_row(QPainter& p, TFontRec& fr, int yy);
    // `index` is the character's glyph (MISSING_GLYPH when the font lacks it).
    void paint_character(QPainter& p, SizedFont& font, uint16_t index, int x, int y);
    void draw_edge_fades(QPainter& p, const TFontRec& fr, int yy, int leftmost, int rightmost);
    void draw_title_line(QPainter& p, const TFontRec& fr, int yy);
    void draw_tag_labels(QPainter& p, const TFontRec& fr, int yy);
    void draw_slide_button(QPainter& p, int yy);

    const ListGeometry& g_;
    const TextSettings& text_;
    const ListLook& look_;
    SizedFontCache fonts_;
    GlyphImageCache images_;
};

// The slide-text arrows: a 3-pixel line from x0 to x1 at height cy with filled heads at both
// ends (the rows' slide-text button and the status bar's slider for all rows).
void draw_slide_arrows(QPainter& p, const QColor& c, double x0, double x1, double cy);

// A record's folder as its row shows it before the file name: with one separator at its end,
// bytes that are not UTF-8 as U+FFFD.
QString shown_folder(const QString& Dir);
