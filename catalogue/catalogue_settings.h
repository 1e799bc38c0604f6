#pragma once
// The catalogue's stored keys: the sources of the catalogue at the end of the run (folders,
// list files, set files, or the installed fonts) and the history of loaded folders. The next
// start loads those sources again.

#include "settings/settings_store.h"

class Catalogue;

SettingsRegistrations register_catalogue_settings(SettingsStore& store, Catalogue& catalogue);

// The folder a start shows when nothing else is known: the path box's stored text, trimmed;
// the system fonts folder when there is none.
QString stored_path_box_text(const SettingsReader& main);
