#pragma once
// The current style and the saved presets as the running program keeps them. Every change of the
// current style reaches the list at once: the rows, and the ruler, scroll bar and slider, which
// take the list's background. The presets live in colorstyles.ini through the settings store.
// The styles panel shows this object and changes it only through it; no widget here.

#include "listview/style_preset.h"
#include "settings/settings_store.h"

#include <QObject>
#include <QStringList>

class ListView;
class TabRuler;

class StylePresets : public QObject {
    Q_OBJECT

public:
    enum class Swatch { Fill, Stroke, BackList };

    // Starts with the default style and the built-in presets, and registers the style keys in
    // `settings` for as long as it lives.
    StylePresets(ListView& view, TabRuler& ruler, SettingsStore& settings);

    const StyleState& state() const { return state_; }
    const TStylePreset& current() const { return state_.StylePreset_Curr; }
    // The names the preset box lists, sorted without regard to case; blank names are left out,
    // as nobody could pick them.
    QStringList preset_names() const;

    // The settings window's "restyle the list with the theme" (`cbDarkTheme2`): a reset then
    // gives the theme's background and letters.
    bool apply_dark_theme_list = true;

    // Preset `name` (any letter case) becomes the current style, its name included. False, and
    // nothing changes, when there is no such preset.
    bool select_preset(const QString& name);
    // Stores `style` under `typed_name` as typed: the preset of that name in any letter case is
    // overwritten and takes the new spelling, otherwise one is appended. -1 for a blank name.
    int save_preset(const QString& typed_name, const TStylePreset& style);
    // Removes the first preset of that name (any letter case); the current style stays.
    bool delete_preset(const QString& name);

    // The letters filled or outlined; turning one off turns the other on, so the text never
    // disappears.
    void set_Fill_On(bool on);
    void set_Stroke_On(bool on);
    void set_Stroke_Size(int size);
    void set_Stroke_OffsX(int x);
    void set_Stroke_OffsY(int y);
    // A colour picked for a swatch. Pure black is kept as 1 (#010000) so that it never reads as
    // "no colour"; a fill or outline colour turns that drawing on.
    void set_color(Swatch swatch, const QColor& color);
    // New random fill (when on), outline (when on) and background colours; the name goes.
    void random_colors(const RandomGenerator& next_byte = {});
    // The default style, with the theme's background and letters when the list follows the
    // theme; the extras show again.
    void reset_styles();

    // "Hide all extras": rows without titles, tag labels, numbers and the slide-text button.
    // Not part of a style and not stored.
    void set_extras_hidden(bool hidden);
    bool extras_hidden() const;

    // The current style and the presets from key=value lines (Load_StylesPresets).
    void load(const QStringList& sss);

signals:
    // Fields of the current style changed; its name did not.
    void style_changed();
    // The current style was replaced whole, its name too (a preset picked, random colours, a
    // reset, the settings loaded).
    void style_replaced();
    // Presets were added, removed or renamed.
    void presets_changed();
    void extras_hidden_changed(bool hidden);
    // A reset that follows the theme sets the font table window's dark look
    // (`F_Use_Dark_FontTable_Window`).
    void dark_font_table_changed(bool dark);

private:
    // The list draws the current style; colorstyles.ini is written soon after.
    void apply();
    void changed();
    void replaced();

    ListView& view_;
    TabRuler& ruler_;
    SettingsStore& settings_;
    StyleState state_;
    SettingsRegistration keys_;
};
