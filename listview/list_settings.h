#pragma once
// The list's stored keys: what each row shows (glyph mode, titles, row height, alignment, cell
// spaces, tab stops), the sample text with its presets, and the one-time help hints still due.

#include "settings/settings_store.h"

class ListView;
class SampleText;

SettingsRegistrations register_list_settings(SettingsStore& store, ListView& view, SampleText& sample);
