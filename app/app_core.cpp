#include "app/app_core.h"

#include "catalogue/catalogue_settings.h"
#include "listview/list_settings.h"
#include "platform/installed_fonts.h"
#include "tags/tags_settings.h"

AppCore::AppCore() : AppCore(system_clock_, system_clock_) { }

AppCore::AppCore(ListClock& clock, ListTimers& timers) : clock_(clock), timers_(timers)
{
    Get_System_Folders();
    // What a first start offers: the built-in text presets and the default colours of tags 1
    // to 10 (stored settings may replace them).
    interaction_.sample.F_SamplesTemplateList = SampleText::builtin_presets();
    tags_.apply_default_tag_colors();
    sync_tag_looks();
    // Fonts installed for the user land in this folder; a change there is a font change.
    font_folder_watcher_.watch(system_folders().Fonts_Dir);
    wire();
    register_settings();
}

AppCore::~AppCore()
{
    workers_.stop_all();
}

void AppCore::wire()
{
    // On the next turn of the event loop: a load tells both that its list and its tags changed,
    // and the list is then drawn once.
    QObject::connect(&tags_, &TagsState::tags_changed, &list_, &ListView::request_redraw);
    QObject::connect(&tags_, &TagsState::category_changed, &list_, [this] {
        sync_tag_looks();
        list_.redraw();
    });
    QObject::connect(&font_folder_watcher_, &FontFolderWatcher::fonts_changed, &list_, [this] { WMFONTCHANGE(); });
}

void AppCore::register_settings()
{
    const auto append = [this](SettingsRegistrations r) {
        for (SettingsRegistration& one : r)
            settings_keys_.push_back(std::move(one));
    };
    append(register_catalogue_settings(settings_, catalogue_));
    append(register_list_settings(settings_, list_, interaction_.sample));
    append(register_tags_settings(settings_, tags_));
    const struct {
        SettingsSlot slot;
        const char* key;
    } kept[] = {
        { SettingsSlot::Use_Dark_Theme, "Use_Dark_Theme" },
        { SettingsSlot::Apply_Dark_Theme_List, "Apply_Dark_Theme_List" },
        { SettingsSlot::CheckUpdates, "CheckUpdates" },
        { SettingsSlot::CheckUpdates_Last, "CheckUpdates_Last" },
        { SettingsSlot::Show_FontCacheWarning, "Show_FontCacheWarning" },
        { SettingsSlot::CompareHideSame, "CompareHideSame" },
        { SettingsSlot::CompareHideDiff, "CompareHideDiff" },
        { SettingsSlot::CompareHighltDiff, "CompareHighltDiff" },
        { SettingsSlot::CompareShowCurves, "CompareShowCurves" },
    };
    for (const auto& k : kept)
        settings_keys_.push_back(settings_.keep(k.slot, QLatin1String(k.key), std::nullopt));
}

void AppCore::sync_tag_looks()
{
    TagTable table(size_t(TTagsSwithes::Last) + 1);
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        const TTagRec& cat = tags_.category(k);
        table[size_t(k)] = { cat.capt, QColor::fromRgba(cat.color), cat.visible };
    }
    list_.look.tags = std::move(table);
}

void AppCore::WMFONTCHANGE()
{
    // The configuration read at start knows nothing of files added or removed since.
    reload_installed_fonts();
    Installed_Fonts_Prepare();
    list_.painter.Draw_List(0);
}

void AppCore::close()
{
    workers_.Break_Loading_List();
    catalogue_.break_filter();
    catalogue_.Clear_List(true);
    catalogue_.begin_closing();
}
