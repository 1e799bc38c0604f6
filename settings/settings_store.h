#pragma once
// The settings store: the three files of the data folder (settings.ini, colorstyles.ini,
// tags.ini), UTF-16 little-endian without byte-order mark, lines ended by CR LF. It knows no
// feature's keys: each owner (the catalogue, the list, the tags, a window) registers its keys at
// their place in a file and at their step of the loading order, with a function that reads them
// and one that writes them, and holds the registration for as long as it lives. The store reads
// and writes the files and calls the owners in order. Lines of a loaded file that no owner read
// (a later version's keys, keys of windows that do not exist) are written back unchanged.

#include "settings/settings_values.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>
#include <vector>

enum class SettingsFile { Main, ColorStyles, Tags };
inline constexpr int kSettingsFileCount = 3;

// The file's name in the data folder.
QString settings_file_name(SettingsFile file);

// Where an owner's keys stand in settings.ini: the files list their keys in this order.
enum class SettingsSlot {
    Use_Dark_Theme,
    Apply_Dark_Theme_List,
    Use_Dark_FontTable_Window,
    CheckUpdates,
    CheckUpdates_Last,
    Show_FontCacheWarning,
    MainWnd,          // MainWndMax, MainWndPos
    FilterWndPos,
    LastDir,
    LoadedSources,    // MulDirLoaded.., MulLNLLoaded.., MulLGSETLoaded..
    SysFontsList,
    ListOptions,      // GlypsFromFonts .. CellSpaces
    SampleText,       // SampleText, SamplTemplCnt
    LeftPane,         // panLeftW, TreeVisible, panTagsH, panEffH
    TagsPanelShown,   // panTagsVisible
    StylesPanelShown, // panEffVisible
    TabStops,         // TabStops, TabStopsP
    PathHistory,
    FInfoWndPos,
    FInfoW1,
    FInfoGuides,
    FInfoBlack,
    FInfoCellSizeW,
    CompareHideSame,
    CompareHideDiff,
    CompareHighltDiff,
    CompareShowCurves,
    FilterWindow,     // Lister_Filter_Text, _Places, _Tags
    Lang,
    // Ours, after the keys every version knows.
    ListPlace,        // the selection and the scrolled place of the list (ours)
    // colorstyles.ini and tags.ini have one owner each.
    StylePresets,
    TagsCategories,
};

// The order of loading: owners of an earlier step are read first; within a step, in the order
// of their places in the file.
enum class LoadStep {
    WindowBounds,
    Options,
    PanelsShown, // the tags and styles panels, before the pane's mode that may hide them all
    Panes,
    Sources,
    InstalledFonts,
    SampleText,
    ListOptions,
    FilterWindow,
    Language,
    StylePresets,
    Tags,
    Prepare,
};

// What the loading owners read: every file as it was found (an absent or unreadable file reads
// as empty).
class LoadedSettings {
public:
    explicit LoadedSettings(const std::vector<SettingsReader>& files) : files_(files) { }
    const SettingsReader& main() const { return file(SettingsFile::Main); }
    const SettingsReader& file(SettingsFile f) const { return files_[size_t(f)]; }
    // The file exists and holds more than one line: a separate file that takes precedence over
    // the keys an older settings.ini may hold.
    bool has_own_file(SettingsFile f) const { return file(f).line_count() > 1; }

private:
    const std::vector<SettingsReader>& files_;
};

struct SettingsKeys {
    SettingsFile file = SettingsFile::Main;
    SettingsSlot slot;
    LoadStep step;
    std::function<void(const LoadedSettings&)> load; // may be empty: keys only written
    std::function<void(SettingsWriter&)> save;        // may be empty: keys only read
};

class SettingsStore;

// One owner's keys, registered while it lives. Move-only; a default-made one holds nothing.
class SettingsRegistration {
public:
    SettingsRegistration() = default;
    SettingsRegistration(SettingsStore& store, int id) : store_(&store), id_(id) { }
    ~SettingsRegistration();
    SettingsRegistration(SettingsRegistration&& other) noexcept;
    SettingsRegistration& operator=(SettingsRegistration&& other) noexcept;
    SettingsRegistration(const SettingsRegistration&) = delete;
    SettingsRegistration& operator=(const SettingsRegistration&) = delete;

private:
    SettingsStore* store_ = nullptr;
    int id_ = 0;
};

using SettingsRegistrations = std::vector<SettingsRegistration>;

class SettingsStore : public QObject {
    Q_OBJECT

public:
    // A file changed through the program is written this long after its last change.
    static constexpr int kSoonSaveDelayMs = 1000;
    // Larger than any settings file we write; a larger file is not read.
    static constexpr qint64 kMaxFileBytes = 32ll << 20;

    // The files live in `data_dir` (with or without a trailing delimiter).
    explicit SettingsStore(QString data_dir);
    ~SettingsStore() override;

    QString path(SettingsFile file) const;

    [[nodiscard]] SettingsRegistration add(SettingsKeys keys);
    // A key of a part that has no owner here: its stored value is written back as it was read;
    // without one, `def` when given, else nothing.
    [[nodiscard]] SettingsRegistration keep(SettingsSlot slot, const QString& key, std::optional<QString> def);

    // Reads the three files and has every owner read its keys, step by step.
    void Load_Settings();
    // Writes the three files; each one that cannot be written is reported by write_failed and
    // the others are still written. True when all were written.
    bool Save_Settings();
    // Writes one file now.
    bool save_file(SettingsFile file);
    // Writes `file` kSoonSaveDelayMs after the last call, so a crash cannot lose what changed.
    void save_file_soon(SettingsFile file);
    // Whether the files have been loaded in this run (settings written before would replace
    // what the user stored with the start values).
    bool loaded() const { return loaded_; }

signals:
    void write_failed(const QString& path);
    // Every owner has read its keys: controls that show a loaded value catch up.
    void loaded_settings();

private:
    friend class SettingsRegistration;
    void remove(int id);
    QStringList collect(SettingsFile file) const;

    QString dir_;
    int next_id_ = 1;
    std::map<int, SettingsKeys> owners_; // by registration order
    std::vector<SettingsReader> loaded_files_;
    bool loaded_ = false;
    QTimer soon_timer_;
    bool soon_[kSettingsFileCount] {};
};

// Settings files as lines: UTF-16 LE (a byte-order mark is skipped); a file without any zero
// byte and without that mark cannot be UTF-16 text of ours and is read as UTF-8, as a text
// editor may have saved it.
// nullopt when the file is absent, unreadable or larger than `max_bytes`.
std::optional<QStringList> read_settings_lines(const QString& path, qint64 max_bytes = SettingsStore::kMaxFileBytes);
QStringList settings_lines_from_bytes(QByteArrayView bytes);
// Written whole or not at all: UTF-16 LE without byte-order mark, CR LF after every line.
bool write_settings_lines(const QString& path, const QStringList& lines, QString* error = nullptr);
