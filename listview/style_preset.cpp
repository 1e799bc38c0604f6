/*
 * Converts style presets to and from key=value lines and holds the pure operations on a
 * StyleState. Each field that is read starts from StylePreset_Default and is overwritten only when
 * its stored value decodes. The count key says how many numbered prefixes to look up. Writing
 * emits the keys that reading looks up: the current style, then the count, then each preset. The
 * built-in set comes from a resource and stands in when the stored lines carry no presets.
 */
#include "listview/style_preset.h"

#include "persist/text_lines.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

const QString kBuiltInResource = QStringLiteral(":/STYLEPRESETS_DEFAULTS");
constexpr qint64 kMaxBuiltInBytes = 1 << 20;

const QString kCurrPrefix = QStringLiteral("StylePreset_Curr_");
const QString kCountKey = QStringLiteral("StylePresets_Count");
// Looked up only in the built-in set: its value names the current style when the stored lines
// bring no presets.
const QString kBuiltInCurrNameKey = QStringLiteral("StylePresets_Curr");

// Preset 2 gets StylePreset_2_, so its name is stored under StylePreset_2_Name.
QString preset_prefix(qsizetype i)
{
    return QStringLiteral("StylePreset_%1_").arg(i);
}

// When the decoder returns nothing, `field` keeps what it held, which read_style has already set
// to the default's value.
template <typename T>
void read_field(const KeyValues& keys, const QString& key, T& field, std::optional<T> (*decode)(QStringView))
{
    if (const auto v = decode(keys.value(key)))
        field = *v;
}

TStylePreset read_style(const KeyValues& keys, const QString& prefix)
{
    TStylePreset p = StylePreset_Default;
    p.Name = keys.value(prefix + QLatin1String("Name"));
    read_field(keys, prefix + QLatin1String("BackList_color"), p.BackList_color, decode_color);
    read_field(keys, prefix + QLatin1String("Fill_color"), p.Fill_color, decode_color);
    read_field(keys, prefix + QLatin1String("Fill_On"), p.Fill_On, decode_bool);
    read_field(keys, prefix + QLatin1String("Stroke_Color"), p.Stroke_Color, decode_color);
    read_field(keys, prefix + QLatin1String("Stroke_Size"), p.Stroke_Size, decode_int);
    read_field(keys, prefix + QLatin1String("Stroke_OffsX"), p.Stroke_OffsX, decode_int);
    read_field(keys, prefix + QLatin1String("Stroke_OffsY"), p.Stroke_OffsY, decode_int);
    read_field(keys, prefix + QLatin1String("Stroke_On"), p.Stroke_On, decode_bool);
    return p;
}

std::vector<TStylePreset> read_presets(const KeyValues& keys)
{
    qsizetype n = decode_int(keys.value(kCountKey)).value_or(0);
    // A damaged count must not make us allocate billions of presets; a real file has at least
    // one line per preset.
    n = std::clamp<qsizetype>(n, 0, keys.line_count());
    std::vector<TStylePreset> presets;
    presets.reserve(size_t(n));
    // Indices run 0..n-1 with no check for gaps: a preset whose keys are absent still comes out,
    // with the default's fields.
    for (qsizetype i = 0; i < n; ++i)
        presets.push_back(read_style(keys, preset_prefix(i)));
    return presets;
}

void write_style(QStringList& out, const QString& prefix, const TStylePreset& p)
{
    out << prefix + QLatin1String("Name=") + p.Name;
    out << prefix + QLatin1String("BackList_color=") + encode_color(p.BackList_color);
    out << prefix + QLatin1String("Fill_color=") + encode_color(p.Fill_color);
    out << prefix + QLatin1String("Fill_On=") + encode_bool(p.Fill_On);
    out << prefix + QLatin1String("Stroke_Color=") + encode_color(p.Stroke_Color);
    out << prefix + QLatin1String("Stroke_Size=") + encode_int(p.Stroke_Size);
    out << prefix + QLatin1String("Stroke_OffsX=") + encode_int(p.Stroke_OffsX);
    out << prefix + QLatin1String("Stroke_OffsY=") + encode_int(p.Stroke_OffsY);
    out << prefix + QLatin1String("Stroke_On=") + encode_bool(p.Stroke_On);
}

TColor rgb(uint8_t r, uint8_t g, uint8_t b)
{
    return TColor(r) | TColor(g) << 8 | TColor(b) << 16;
}

} // namespace

QColor color_from_tcolor(TColor clr)
{
    // The low byte is red: 0x00563412 unpacks to red 0x12, green 0x34, blue 0x56.
    return QColor(int(clr & 0xFF), int(clr >> 8 & 0xFF), int(clr >> 16 & 0xFF));
}

TColor tcolor_from_color(const QColor& c)
{
    const QColor rgb_color = c.toRgb();
    return rgb(uint8_t(rgb_color.red()), uint8_t(rgb_color.green()), uint8_t(rgb_color.blue()));
}

QString encode_color(TColor clr)
{
    // Zero-padded to 8 digits in base 16, then upper-cased: 0x00ABCDEF becomes 00ABCDEF.
    return QStringLiteral("%1").arg(clr, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<TColor> decode_color(QStringView s)
{
    const auto v = decode_hex32(s);
    // A value using the top byte, such as 01000000, is refused, so every decoded colour fits
    // 0x00BBGGRR.
    if (!v || *v > 0x00FFFFFFu)
        return std::nullopt;
    return TColor(*v);
}

int Get_Luminance(TColor clr)
{
    const int r = int(clr & 0xFF);
    const int g = int(clr >> 8 & 0xFF);
    const int b = int(clr >> 16 & 0xFF);
    const int mx = std::max({ r, g, b });
    const int mn = std::min({ r, g, b });
    // HSL lightness on 0..240, rounded by the +255: white gives (510 * 240 + 255) / 510 = 240, and
    // #808080 gives (256 * 240 + 255) / 510 = 120.
    return ((mx + mn) * 240 + 255) / 510;
}

StyleColors Set_Colors(const TStylePreset& curr, bool dark_theme)
{
    StyleColors c{};
    // Threshold 50 of 240: #1C1C1C has lightness 26, so its separators are white; a white
    // background gets rgb(1, 1, 1).
    c.F_Splitter_Color = Get_Luminance(curr.BackList_color) > 50 ? rgb(1, 1, 1) : rgb(0xFF, 0xFF, 0xFF);
    c.F_Slider_Color_Fore = dark_theme ? rgb(0xC0, 0xC0, 0xC0) : rgb(0, 0, 0x80);
    return c;
}

int Get_StylePreset_Idx_by_Name(const std::vector<TStylePreset>& presets, const QString& s)
{
    // Both sides are lower-cased, so Blue and BLUE match; the first match wins, so a later
    // duplicate name is never found.
    const QString wanted = s.toLower();
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].Name.toLower() == wanted)
            return int(i);
    return -1;
}

void Load_StylesPresets(StyleState& state, const QStringList& sss)
{
    const KeyValues keys(sss);
    // The current style is read first and kept when the presets fall back to the built-in set;
    // only its name is replaced then.
    state.StylePreset_Curr = read_style(keys, kCurrPrefix);
    state.StylePresets = read_presets(keys);
    if (state.StylePresets.empty()) {
        const KeyValues builtin(state.StylePresets_BuiltIn);
        state.StylePreset_Curr.Name = builtin.value(kBuiltInCurrNameKey);
        state.StylePresets = read_presets(builtin);
    }
}

QStringList style_presets_key_list(const StyleState& state)
{
    QStringList out;
    // 10 is the current style's nine lines plus the count line, and each preset adds nine: three
    // presets reserve 37.
    out.reserve(10 + qsizetype(state.StylePresets.size()) * 9);
    write_style(out, kCurrPrefix, state.StylePreset_Curr);
    out << kCountKey + u'=' + QString::number(state.StylePresets.size());
    for (size_t i = 0; i < state.StylePresets.size(); ++i)
        write_style(out, preset_prefix(qsizetype(i)), state.StylePresets[i]);
    return out;
}

QStringList builtin_style_presets()
{
    return read_utf8_lines(kBuiltInResource, kMaxBuiltInBytes).value_or(QStringList());
}

StyleState make_style_state()
{
    StyleState state;
    state.StylePresets_BuiltIn = builtin_style_presets();
    state.StylePreset_Curr = StylePreset_Default;
    state.StylePresets = read_presets(KeyValues(state.StylePresets_BuiltIn));
    return state;
}

void random_colors(TStylePreset& curr, const RandomGenerator& next_byte)
{
    const auto byte = [&]() -> uint8_t {
        // An injected generator supplies every byte; without one, the global generator's
        // bounded(256) gives 0..255.
        return next_byte ? next_byte() : uint8_t(QRandomGenerator::global()->bounded(256));
    };
    // Evaluated in this order so that red, green, blue take the bytes as they come.
    const auto random_color = [&] {
        const uint8_t r = byte();
        const uint8_t g = byte();
        const uint8_t b = byte();
        return rgb(r, g, b);
    };
    // Bytes are taken fill first, outline next, background last: with fill on and outline off,
    // bytes 1-3 make the fill and bytes 4-6 the background.
    if (curr.Fill_On)
        curr.Fill_color = random_color();
    if (curr.Stroke_On)
        curr.Stroke_Color = random_color();
    curr.BackList_color = random_color();
    curr.Name.clear();
}

std::optional<bool> reset_style(TStylePreset& curr, bool apply_dark_theme_list, bool dark_theme)
{
    // The default is applied whatever the flags say; only afterwards are background and fill
    // matched to the theme.
    curr = StylePreset_Default;
    if (!apply_dark_theme_list)
        return std::nullopt;
    if (dark_theme) {
        curr.BackList_color = rgb(0x1C, 0x1C, 0x1C);
        curr.Fill_color = rgb(0xFF, 0xFF, 0xFF);
        return true;
    }
    curr.BackList_color = rgb(0xFF, 0xFF, 0xFF);
    curr.Fill_color = 0;
    return false;
}

int save_preset(StyleState& state, const QString& typed_name, const TStylePreset& from_panel)
{
    // Only an all-blank name is refused; the stored name is not trimmed, so ' Blue' and 'Blue' are
    // different presets.
    if (typed_name.trimmed().isEmpty())
        return -1;
    TStylePreset p = from_panel;
    p.Name = typed_name;
    const int i = Get_StylePreset_Idx_by_Name(state.StylePresets, typed_name);
    if (i >= 0) {
        state.StylePresets[size_t(i)] = std::move(p);
        return i;
    }
    state.StylePresets.push_back(std::move(p));
    return int(state.StylePresets.size()) - 1;
}

bool delete_preset(StyleState& state, const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    const int i = Get_StylePreset_Idx_by_Name(state.StylePresets, name);
    if (i < 0)
        return false;
    state.StylePresets.erase(state.StylePresets.begin() + i);
    return true;
}
