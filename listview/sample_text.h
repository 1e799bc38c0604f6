#pragma once
// The sample text every row draws and the controls around it: committing an edited text, the
// text presets, glyph mode, the size box, alignment, text mode, case, titles and cell spaces.
// Each changes the list's text settings or geometry and redraws; the window shows the state.

#include "records/font_rec.h"

#include <QObject>
#include <QRect>
#include <QStringList>

class Catalogue;
class ListView;

// What the text presets menu shows when it opens.
struct PresetMenu {
    QStringList items;
    // Per item: it equals the sample text (every copy of it; none in glyph mode).
    QList<bool> checked;
    bool add_enabled = false;
    bool delete_enabled = false;
};

// Where the in-place text box goes (list coordinates), the face it shows the text in (a style
// of the family, none for its regular face) and that face's pixel size (em) at which its
// ascent and descent fill the sample font height, as in the rows.
struct InPlaceBox {
    QRect rect;
    QString family;
    QString style;
    int pixel_size = 0;
};

class SampleText : public QObject {
    Q_OBJECT

public:
    SampleText(Catalogue& catalogue, ListView& view);

    QStringList F_SamplesTemplateList;

    static QStringList builtin_presets();

    // Enter in the text box: the new text for every row (empty is allowed).
    void commit(const QString& text);

    PresetMenu preset_menu() const;
    // Picking a preset makes it the text and always leaves glyph mode.
    void pick_preset(const QString& text);
    void add_current_to_presets();
    void delete_current_from_presets();

    void set_glyph_mode(bool on);
    // The size box: the sample font height typed, 28 when it is not a number; rows stay within
    // 50..700 pixels.
    void apply_font_size(const QString& typed);
    int sample_font_height() const;
    void Set_Text_Align(int al);
    // 2 Unicode, 1 ANSI, 0 ANSI (Advanced).
    void set_text_mode(int mode);
    // "UpperCase" or "LowerCase" pressed; the other one goes off when this one goes on.
    void toggle_case(bool upper);
    void set_show_titles(bool on);
    // The tab columns of the sample text on or off.
    void show_tab_stops(bool on);
    // `redraw` from the window; loading the settings only sets the values.
    void set_cell_spaces(bool on, bool redraw);

    // Over row `row`, in the row's own font.
    InPlaceBox in_place_box(int row);
    // Over the first visible row, in the editor's own face.
    InPlaceBox menu_box() const;

signals:
    // Glyph mode went on or off: the window enables its controls and shows or hides the ruler.
    void glyph_mode_changed(bool on);
    // Tab columns went on or off: the window shows or hides the ruler and lays out again.
    void tab_stops_shown(bool on);
    // The case buttons' states.
    void case_changed(bool upper, bool lower);

private:
    void reset_offsets();

    Catalogue& catalogue_;
    ListView& view_;
};
