#pragma once
// The tag categories' stored keys (tags.ini): captions, colours and which tags are in use. The
// fonts carry only tag numbers in their folders' tag files, so the names are written about a
// second after they change rather than only at the end of the run: a crash must not leave
// fonts tagged with numbers that have lost their names.

#include "settings/settings_store.h"

class TagsState;

SettingsRegistrations register_tags_settings(SettingsStore& store, TagsState& tags);
