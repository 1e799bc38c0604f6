#pragma once
// The look of the sample text in every row: the current style, the saved presets, the built-in
// presets that come with the program, and the way they are stored as key=value lines. Logic
// only; the styles panel shows and edits what lives here.

#include "persist/key_values.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A colour as 0x00BBGGRR: red in the low byte, the top byte 0.
using TColor = uint32_t;

struct TStylePreset {
    QString Name; // the preset's name; for the current style, the preset it came from or empty
    TColor Fill_color = 1;
    bool Fill_On = true;
    TColor Stroke_Color = 1;
    int32_t Stroke_Size = 1;
    int32_t Stroke_OffsX = 0;
    int32_t Stroke_OffsY = 0;
    bool Stroke_On = false;
    TColor BackList_color = 0x00FFFFFF;

    bool operator==(const TStylePreset&) const = default;
};

// Black is kept as 1 (#010000) so that it never reads as "no colour".
inline const TStylePreset StylePreset_Default{
    .Name = QString(),
    .Fill_color = 1,
    .Fill_On = true,
    .Stroke_Color = 1,
    .Stroke_Size = 1,
    .Stroke_OffsX = 0,
    .Stroke_OffsY = 0,
    .Stroke_On = false,
    .BackList_color = 0x00FFFFFF,
};

QColor color_from_tcolor(TColor clr);
// The alpha of `c` is dropped.
TColor tcolor_from_color(const QColor& c);

// Stored colours: 8 upper-case hex digits of the TColor. Read as hex (persist/key_values.h); a
// value above 0x00FFFFFF is no RGB colour and is refused.
QString encode_color(TColor clr);
std::optional<TColor> decode_color(QStringView s);

// Lightness 0..240 of a colour, from the largest and smallest of its three bytes.
int Get_Luminance(TColor clr);

struct StyleColors {
    TColor F_Splitter_Color; // row separators: dark on light backgrounds, white on dark ones
    TColor F_Slider_Color_Fore; // slide-text arrows
};
StyleColors Set_Colors(const TStylePreset& curr, bool dark_theme);

// Index of the first preset whose name equals `s` without regard to case, or -1.
int Get_StylePreset_Idx_by_Name(const std::vector<TStylePreset>& presets, const QString& s);

struct StyleState {
    TStylePreset StylePreset_Curr = StylePreset_Default;
    std::vector<TStylePreset> StylePresets;
    QStringList StylePresets_BuiltIn; // key=value lines of the built-in set
};

// Fills the current style and the presets from key=value lines (a key is looked up as the first
// line whose text before the first "=" equals it without regard to case). Missing or malformed
// fields take the default style's. Without presets (no count, count 0 or not a number) the
// built-in set supplies the presets and the current style's name.
void Load_StylesPresets(StyleState& state, const QStringList& sss);

// The same keys written back: the current style, the count, then every preset in order.
QStringList style_presets_key_list(const StyleState& state);

// The built-in set from the program's resource; empty when the resource cannot be read.
QStringList builtin_style_presets();

// The state of a freshly started program: the default style and the built-in presets.
StyleState make_style_state();

// One uniform random byte per call.
using RandomGenerator = std::function<uint8_t()>;
// New random colours for the fill (when on), the outline (when on) and always the background,
// each made of three bytes taken as red, green, blue. The name is cleared: the style no longer
// is the preset it came from. An empty generator uses the system's.
void random_colors(TStylePreset& curr, const RandomGenerator& next_byte = {});

// The current style back to the default. When the list follows the theme
// (`apply_dark_theme_list`), background and fill match the theme, and the result is the new
// value of the font table window's dark flag; otherwise nullopt (the flag stays).
std::optional<bool> reset_style(TStylePreset& curr, bool apply_dark_theme_list, bool dark_theme);

// Saves `from_panel` under `typed_name` as typed: a preset of that name in any letter case is
// overwritten (and takes the new spelling), otherwise one is appended. Returns its index, or -1
// for a blank name (nothing saved).
int save_preset(StyleState& state, const QString& typed_name, const TStylePreset& from_panel);

// Removes the first preset of that name (any letter case), keeping the order of the others.
// False for a blank name or when there is no such preset. The current style stays as it is.
bool delete_preset(StyleState& state, const QString& name);
