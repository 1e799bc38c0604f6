// Feeds arbitrary text to the style preset reader as stored key=value lines, and checks that
// what it read is written back and read again unchanged.
#include "listview/style_preset.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
    StyleState state;
    state.StylePresets_BuiltIn = builtin_style_presets();
    Load_StylesPresets(state, lines);
    if (state.StylePresets.empty())
        std::abort(); // the built-in set stands in for a missing one
    StyleState again;
    again.StylePresets_BuiltIn = state.StylePresets_BuiltIn;
    Load_StylesPresets(again, style_presets_key_list(state));
    if (!(again.StylePreset_Curr == state.StylePreset_Curr) || again.StylePresets != state.StylePresets)
        std::abort();
    return 0;
}
