/*
 * Registers the list's settings with the store as five entries, each with a slot, a load step and
 * a load function, and all but the last with a save function. Loads read keys with defaults, so a
 * missing key gives the default; saves write the current values from the view. The last entry, at
 * the Prepare step and with no save, rebuilds the substrings, clears the out-of-date mark and lays
 * the cells out again. The lambdas hold view and sample by reference, so both must outlive every
 * call of them.
 */
#include "listview/list_settings.h"

#include "listview/list_view.h"
#include "listview/sample_text.h"

#include <algorithm>

namespace {

// One help hint's key with the HelpHints members it drives: shown is loaded and saved; shown_now,
// when not null, is set to the same loaded value.
struct HelpKey {
    const char* key;
    bool HelpHints::*shown;
    bool HelpHints::*shown_now;
};

// HelpFntName has no "now" member, so loading sets only its shown flag.
const HelpKey kHelpKeys[] = {
    { "HelpResize", &HelpHints::Help_Resize, &HelpHints::Help_Resize_Now },
    { "HelpScrollHorz", &HelpHints::Help_ScrollHorz, &HelpHints::Help_ScrollHorz_Now },
    { "HelpFntName", &HelpHints::Help_FntName, nullptr },
};

// Written as comma-joined integers, e.g. {10, 40} gives "10,40", the form parse_tab_stops reads
// back.
QString tab_stops_text(const std::vector<int>& stops)
{
    QStringList items;
    for (int x : stops)
        items.append(QString::number(x));
    return items.join(u',');
}

std::vector<int> parse_tab_stops(const QString& text)
{
    std::vector<int> stops;
    // Empty items are skipped and items that are not integers dropped. Example: " 40, x,10,40"
    // gives 40, 10, 40, then 10, 40 after the sort and the duplicate removal.
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int x = item.trimmed().toInt(&ok);
        if (ok)
            stops.push_back(x);
    }
    // The ruler keeps them ascending and each once.
    std::sort(stops.begin(), stops.end());
    // unique only removes neighbouring repeats, so it needs the sort before it.
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    return stops;
}

} // namespace

SettingsRegistrations register_list_settings(SettingsStore& store, ListView& view, SampleText& sample)
{
    SettingsRegistrations r;
    // What the rows show; read with the sample text.
    r.push_back(store.add({ .slot = SettingsSlot::ListOptions,
        .step = LoadStep::SampleText,
        .load = [&view, &sample](const LoadedSettings& s) {
            const SettingsReader& m = s.main();
            sample.set_glyph_mode(m.get_bool(QStringLiteral("GlypsFromFonts"), false));
            view.geometry.F_Show_Titles = m.get_bool(QStringLiteral("ShowTitles"), true);
            // A stored row height is clamped into kMinRecH..kMaxRecH; with no stored value the
            // current height is kept, clamped the same way.
            view.geometry.set_List_Rec_H(
                std::clamp(m.get_int(QStringLiteral("ListRecH"), view.geometry.List_Rec_H), ListGeometry::kMinRecH, ListGeometry::kMaxRecH));
            for (const HelpKey& k : kHelpKeys) {
                // Every hint counts as due when its key is missing.
                const bool due = m.get_bool(QLatin1String(k.key), true);
                view.painter.hints.*k.shown = due;
                if (k.shown_now)
                    view.painter.hints.*k.shown_now = due;
            }
            // Nothing is measured yet, so nothing is out of date: the captions the language
            // applies next must not say so.
            view.List_Rec_H_Do_Changed(false);
        },
        .save = [&view](SettingsWriter& w) {
            // Saving reads glyph mode from the text settings, which set_glyph_mode writes when
            // loading.
            w.put_bool(QStringLiteral("GlypsFromFonts"), view.text.glyph_mode());
            w.put_bool(QStringLiteral("ShowTitles"), view.geometry.F_Show_Titles);
            w.put_int(QStringLiteral("ListRecH"), view.geometry.List_Rec_H);
            for (const HelpKey& k : kHelpKeys)
                w.put_bool(QLatin1String(k.key), view.painter.hints.*k.shown);
        } }));
    r.push_back(store.add({ .slot = SettingsSlot::ListOptions,
        .step = LoadStep::ListOptions,
        .load = [&sample](const LoadedSettings& s) {
            // Set_Text_Align turns any stored alignment other than 1 or 2 into 0.
            sample.Set_Text_Align(s.main().get_int(QStringLiteral("TextAlign"), 0));
            // false: loading only sets the cell spaces and takes a snapshot, without drawing.
            sample.set_cell_spaces(s.main().get_bool(QStringLiteral("CellSpaces"), true), false);
        },
        .save = [&view](SettingsWriter& w) {
            w.put_int(QStringLiteral("TextAlign"), view.text.F_TextAlign);
            w.put_bool(QStringLiteral("CellSpaces"), view.geometry.cell_spaces());
        } }));
    r.push_back(store.add({ .slot = SettingsSlot::SampleText,
        .step = LoadStep::SampleText,
        .load = [&view, &sample](const LoadedSettings& s) {
            QStringList templates = s.main().get_list(QStringLiteral("SamplTemplCnt"));
            // An empty or missing preset list falls back to the built-in presets, so loading never
            // leaves the template list empty.
            if (templates.isEmpty())
                templates = SampleText::builtin_presets();
            sample.F_SamplesTemplateList = templates;
            const QString text = s.main().value(QStringLiteral("SampleText"));
            // An empty stored sample text is replaced by the first template, so an empty text set
            // by commit does not survive a reload.
            view.text.F_SampleText = !text.isEmpty() ? text : templates.value(0, QStringLiteral("Sample text"));
        },
        .save = [&view, &sample](SettingsWriter& w) {
            w.put(QStringLiteral("SampleText"), view.text.F_SampleText);
            w.put_list(QStringLiteral("SamplTemplCnt"), QStringLiteral("s"), sample.F_SamplesTemplateList);
        } }));
    r.push_back(store.add({ .slot = SettingsSlot::TabStops,
        .step = LoadStep::SampleText,
        .load = [&view, &sample](const LoadedSettings& s) {
            // The tab stops are set before show_tab_stops, which rebuilds the substrings with
            // them.
            view.text.F_TabStops = parse_tab_stops(s.main().value(QStringLiteral("TabStopsP")));
            sample.show_tab_stops(s.main().get_bool(QStringLiteral("TabStops"), true));
        },
        .save = [&view](SettingsWriter& w) {
            w.put_bool(QStringLiteral("TabStops"), view.text.F_TabStops_Show);
            w.put(QStringLiteral("TabStopsP"), tab_stops_text(view.text.F_TabStops));
        } }));
    // Everything the rows are measured and drawn with is known now.
    r.push_back(store.add({ .slot = SettingsSlot::ListOptions,
        .step = LoadStep::Prepare,
        .load = [&view](const LoadedSettings&) {
            // Rebuilds the substrings from everything loaded, clears the out-of-date mark, and
            // cell_layout_changed takes a fresh snapshot for the workers, redraws and announces
            // the font size.
            view.text.Prepare_F_Substrings();
            view.List_Rec_H_Do_Changed(false);
            view.cell_layout_changed();
        },
        .save = {} }));
    return r;
}
