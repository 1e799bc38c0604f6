/*
 * Registers the tag categories with the settings store. Loading resets the default colours and
 * then reads the category keys, first from the main file and then from the tags file if there is
 * one. Saving writes the category key list.
 */
#include "tags/tags_settings.h"

#include "tags/tags_state.h"

SettingsRegistrations register_tags_settings(SettingsStore& store, TagsState& tags)
{
    SettingsRegistrations r;
    r.push_back(store.add({ .file = SettingsFile::Tags,
        .slot = SettingsSlot::TagsCategories,
        .step = LoadStep::Tags,
        .load = [&tags](const LoadedSettings& s) {
            tags.apply_default_tag_colors();
            // An older settings.ini kept the tags itself; tags.ini takes precedence.
            tags.Load_TagsCategories(s.main().lines());
            s.main().mark_read_with_prefix(QStringLiteral("Tags_"));
            if (s.has_own_file(SettingsFile::Tags))
                tags.Load_TagsCategories(s.file(SettingsFile::Tags).lines());
        },
        .save = [&tags](SettingsWriter& w) { w.put_lines(tags.TagsCategories_key_list()); } }));
    // Every category_changed, for any tag, asks the store to save the tags file soon rather than
    // at once.
    QObject::connect(&tags, &TagsState::category_changed, &store, [&store] { store.save_file_soon(SettingsFile::Tags); });
    return r;
}
