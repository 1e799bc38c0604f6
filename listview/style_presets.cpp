/*
 * Owns the running StyleState and ties style_preset's logic to the list. Every setter edits the
 * current style, then goes through changed() or replaced(). These push the style into the list,
 * redraw the list and the ruler, schedule colorstyles.ini for writing and emit style_changed or
 * style_replaced. The constructor registers load and save callbacks with the settings store and
 * holds the registration in keys_. Saving or deleting a preset schedules the file and emits
 * presets_changed, but leaves the current style as it is.
 */
#include "listview/style_presets.h"

#include "listview/list_view.h"
#include "listview/tab_ruler.h"

#include <QCollator>

#include <algorithm>

namespace {

// Stored style keys all begin so, in settings.ini (older versions) and in colorstyles.ini.
const QString kStyleKeyPrefix = QStringLiteral("StylePreset");

} // namespace

StylePresets::StylePresets(ListView& view, TabRuler& ruler, SettingsStore& settings)
    : view_(view), ruler_(ruler), settings_(settings), state_(make_style_state())
{
    // The list draws the default style before any settings load.
    view_.look.set_style(state_.StylePreset_Curr);
    keys_ = settings_.add({ .file = SettingsFile::ColorStyles,
        .slot = SettingsSlot::StylePresets,
        .step = LoadStep::StylePresets,
        .load = [this](const LoadedSettings& s) {
            // Older versions kept the styles in settings.ini; the own file takes precedence.
            // Either way the keys are ours now: a saved settings.ini no longer carries them,
            // and presets deleted since are not written back from what was read.
            Load_StylesPresets(state_, s.main().lines());
            // Done before the own file is checked, so settings.ini's style keys are marked read
            // whether or not colorstyles.ini then replaces them.
            s.main().mark_read_with_prefix(kStyleKeyPrefix);
            // The second load overwrites the first one's current style and presets; if the own
            // file has no presets, the built-in set supplies them.
            if (s.has_own_file(SettingsFile::ColorStyles))
                Load_StylesPresets(state_, s.file(SettingsFile::ColorStyles).lines());
            s.file(SettingsFile::ColorStyles).mark_read_with_prefix(kStyleKeyPrefix);
            // These steps repeat apply() without save_file_soon, so loading schedules no write.
            emit presets_changed();
            view_.look.set_style(state_.StylePreset_Curr);
            view_.redraw();
            ruler_.Draw_Markers();
            emit style_replaced();
        },
        .save = [this](SettingsWriter& w) { w.put_lines(style_presets_key_list(state_)); } });
}

QStringList StylePresets::preset_names() const
{
    QStringList names;
    // Names that are blank after trimming are dropped; the kept names stay untrimmed.
    for (const TStylePreset& p : state_.StylePresets)
        if (!p.Name.trimmed().isEmpty())
            names.append(p.Name);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The collator ignores case and the sort is stable, so names equal but for case keep their
    // stored order.
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

bool StylePresets::select_preset(const QString& name)
{
    const int i = Get_StylePreset_Idx_by_Name(state_.StylePresets, name);
    if (i < 0)
        return false;
    state_.StylePreset_Curr = state_.StylePresets[size_t(i)];
    replaced();
    return true;
}

int StylePresets::save_preset(const QString& typed_name, const TStylePreset& style)
{
    // The global free function; the member of the same name would otherwise hide it.
    const int i = ::save_preset(state_, typed_name, style);
    if (i >= 0) {
        settings_.save_file_soon(SettingsFile::ColorStyles);
        emit presets_changed();
    }
    return i;
}

bool StylePresets::delete_preset(const QString& name)
{
    if (!::delete_preset(state_, name))
        return false;
    settings_.save_file_soon(SettingsFile::ColorStyles);
    emit presets_changed();
    return true;
}

void StylePresets::set_Fill_On(bool on)
{
    TStylePreset& s = state_.StylePreset_Curr;
    s.Fill_On = on;
    // Fill off forces the outline on; fill on leaves the outline as it was.
    if (!on)
        s.Stroke_On = true;
    changed();
}

void StylePresets::set_Stroke_On(bool on)
{
    TStylePreset& s = state_.StylePreset_Curr;
    s.Stroke_On = on;
    if (!on)
        s.Fill_On = true;
    changed();
}

void StylePresets::set_Stroke_Size(int size)
{
    state_.StylePreset_Curr.Stroke_Size = size;
    changed();
}

void StylePresets::set_Stroke_OffsX(int x)
{
    state_.StylePreset_Curr.Stroke_OffsX = x;
    changed();
}

void StylePresets::set_Stroke_OffsY(int y)
{
    state_.StylePreset_Curr.Stroke_OffsY = y;
    changed();
}

void StylePresets::set_color(Swatch swatch, const QColor& color)
{
    TColor c = tcolor_from_color(color);
    // Alpha is dropped first, so transparent black also becomes 1.
    if (c == 0)
        c = 1;
    TStylePreset& s = state_.StylePreset_Curr;
    switch (swatch) {
    case Swatch::Fill:
        s.Fill_color = c;
        s.Fill_On = true;
        break;
    case Swatch::Stroke:
        s.Stroke_Color = c;
        s.Stroke_On = true;
        break;
    case Swatch::BackList:
        s.BackList_color = c;
        break;
    }
    changed();
}

void StylePresets::random_colors(const RandomGenerator& next_byte)
{
    ::random_colors(state_.StylePreset_Curr, next_byte);
    replaced();
}

void StylePresets::reset_styles()
{
    const std::optional<bool> dark_font_table = reset_style(state_.StylePreset_Curr, apply_dark_theme_list, view_.look.dark_theme);
    // The extras are shown again before replaced() redraws, so that redraw already includes them.
    view_.geometry.extras_hidden = false;
    emit extras_hidden_changed(false);
    replaced();
    // Emitted only when the list follows the theme.
    if (dark_font_table)
        emit dark_font_table_changed(*dark_font_table);
}

void StylePresets::set_extras_hidden(bool hidden)
{
    // No redraw or signal when nothing changes.
    if (view_.geometry.extras_hidden == hidden)
        return;
    view_.geometry.extras_hidden = hidden;
    view_.redraw();
    emit extras_hidden_changed(hidden);
}

bool StylePresets::extras_hidden() const
{
    return view_.geometry.extras_hidden;
}

void StylePresets::load(const QStringList& sss)
{
    Load_StylesPresets(state_, sss);
    emit presets_changed();
    // Unlike the settings callback, this path schedules colorstyles.ini through apply().
    replaced();
}

void StylePresets::apply()
{
    view_.look.set_style(state_.StylePreset_Curr);
    // The scroll bar and the slider follow every drawing of the list; the ruler is drawn apart.
    view_.redraw();
    ruler_.Draw_Markers();
    settings_.save_file_soon(SettingsFile::ColorStyles);
}

void StylePresets::changed()
{
    apply();
    emit style_changed();
}

void StylePresets::replaced()
{
    apply();
    emit style_replaced();
}
