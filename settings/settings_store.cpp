/*
 * Owners register under ids that only grow. Load_Settings reads every file, calls each owner's
 * load in (step, slot) order and then sets loaded_; before that no write happens. A file is saved
 * as its writers' lines in slot order plus the loaded lines no writer wrote. save_file_soon marks
 * files for one shared single-shot timer.
 */
#include "settings/settings_store.h"

#include "persist/text_lines.h"
#include "platform/atomic_save.h"

#include <QDir>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <memory>

QString settings_file_name(SettingsFile file)
{
    switch (file) {
    case SettingsFile::Main:
        return QStringLiteral("settings.ini");
    case SettingsFile::ColorStyles:
        return QStringLiteral("colorstyles.ini");
    case SettingsFile::Tags:
        return QStringLiteral("tags.ini");
    }
    return {};
}

// Unregisters the owner so its functions are no longer called; a default-made or moved-from
// registration has no store and does nothing.
SettingsRegistration::~SettingsRegistration()
{
    if (store_)
        store_->remove(id_);
}

SettingsRegistration::SettingsRegistration(SettingsRegistration&& other) noexcept
    : store_(std::exchange(other.store_, nullptr)), id_(std::exchange(other.id_, 0))
{
}

SettingsRegistration& SettingsRegistration::operator=(SettingsRegistration&& other) noexcept
{
    if (this != &other) {
        if (store_)
            store_->remove(id_);
        store_ = std::exchange(other.store_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

// loaded_files_ starts as three empty readers, so collect can index any file even before loading.
SettingsStore::SettingsStore(QString data_dir) : dir_(std::move(data_dir)), loaded_files_(kSettingsFileCount)
{
    if (!dir_.endsWith(u'/'))
        dir_ += u'/';
    soon_timer_.setSingleShot(true);
    soon_timer_.setInterval(kSoonSaveDelayMs);
    // Writes only the files marked since the last timeout; exchange clears each mark before its
    // write.
    connect(&soon_timer_, &QTimer::timeout, this, [this] {
        for (int f = 0; f < kSettingsFileCount; ++f)
            if (std::exchange(soon_[f], false))
                save_file(SettingsFile(f));
    });
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::path(SettingsFile file) const
{
    return dir_ + settings_file_name(file);
}

SettingsRegistration SettingsStore::add(SettingsKeys keys)
{
    // Ids only grow, so the map keeps registration order, which the stable sorts keep among equal
    // keys.
    const int id = next_id_++;
    owners_.emplace(id, std::move(keys));
    return SettingsRegistration(*this, id);
}

SettingsRegistration SettingsStore::keep(SettingsSlot slot, const QString& key, std::optional<QString> def)
{
    // Load replaces the shared value only when the key is present; save writes it only when set,
    // so a missing key without a default writes nothing.
    auto value = std::make_shared<std::optional<QString>>(std::move(def));
    return add({ .file = SettingsFile::Main,
        .slot = slot,
        .step = LoadStep::Options,
        .load = [key, value](const LoadedSettings& s) {
            if (s.main().has(key))
                *value = s.main().value(key);
        },
        .save = [key, value](SettingsWriter& w) {
            if (*value)
                w.put(key, **value);
        } });
}

void SettingsStore::remove(int id)
{
    owners_.erase(id);
}

void SettingsStore::Load_Settings()
{
    // An absent, unreadable or oversized file reads as no lines.
    for (int f = 0; f < kSettingsFileCount; ++f)
        loaded_files_[size_t(f)] = SettingsReader(read_settings_lines(path(SettingsFile(f))).value_or(QStringList()));
    // The order is fixed before any load runs; an owner added during loading is not called in this
    // pass.
    std::vector<int> order;
    for (const auto& [id, keys] : owners_)
        order.push_back(id);
    // Step decides first: any WindowBounds owner runs before any Options owner.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const SettingsKeys& ka = owners_.at(a);
        const SettingsKeys& kb = owners_.at(b);
        return std::pair(ka.step, ka.slot) < std::pair(kb.step, kb.slot);
    });
    const LoadedSettings loaded(loaded_files_);
    for (int id : order) {
        // An owner may go while another loads (a window closed by what was read), or while its
        // own load runs: the call works on a copy, so the function outlives its registration.
        const auto it = owners_.find(id);
        if (it == owners_.end() || !it->second.load)
            continue;
        const auto load = it->second.load;
        load(loaded);
    }
    // Set only after every load, so a save_file_soon made by a load is dropped.
    loaded_ = true;
    emit loaded_settings();
}

QStringList SettingsStore::collect(SettingsFile file) const
{
    std::vector<const SettingsKeys*> writers;
    for (const auto& [id, keys] : owners_)
        if (keys.file == file && keys.save)
            writers.push_back(&keys);
    // Sorted by slot so the file lists its keys in SettingsSlot order; owners of one slot keep
    // registration order.
    std::stable_sort(writers.begin(), writers.end(), [](const SettingsKeys* a, const SettingsKeys* b) { return a->slot < b->slot; });
    SettingsWriter w;
    for (const SettingsKeys* keys : writers)
        keys->save(w);
    QStringList lines = w.lines();
    // A loaded line stays unless its key, the text before the first "=" or the whole line without
    // one, case-folded, was written.
    for (const QString& line : loaded_files_[size_t(file)].unread_lines())
        if (!w.keys().contains(line.left(line.indexOf(u'=')).toCaseFolded()))
            lines.append(line);
    return lines;
}

bool SettingsStore::save_file(SettingsFile file)
{
    // Before the files were read, writing would put the start values over what the user kept.
    if (!loaded_)
        return true;
    const QString target = path(file);
    // mkpath also creates a missing data folder; either failure reports the path.
    if (!QDir().mkpath(dir_) || !write_settings_lines(target, collect(file))) {
        emit write_failed(target);
        return false;
    }
    return true;
}

void SettingsStore::save_file_soon(SettingsFile file)
{
    // What loading itself changes is what the file holds already.
    if (!loaded_)
        return;
    // Repeated calls restart the timer, so a burst of changes gives one write a second after the
    // last.
    soon_[int(file)] = true;
    soon_timer_.start();
}

bool SettingsStore::Save_Settings()
{
    soon_timer_.stop();
    std::fill(std::begin(soon_), std::end(soon_), false);
    bool all = true;
    for (int f = 0; f < kSettingsFileCount; ++f)
        all = save_file(SettingsFile(f)) && all;
    return all;
}

QStringList settings_lines_from_bytes(QByteArrayView bytes)
{
    // A UTF-16 byte-order mark decides before the zero bytes do: a file of nothing else has
    // none, and its two bytes are no UTF-8 text.
    if (!bytes.startsWith("\xFF\xFE") && !bytes.contains('\0')) {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        return split_lines(QString::fromUtf8(bytes));
    }
    if (bytes.startsWith("\xFF\xFE"))
        bytes = bytes.sliced(2);
    QStringDecoder decode(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
    // Only an even number of bytes is decoded: an odd last byte is dropped.
    const QString text = decode(bytes.first(bytes.size() & ~qsizetype(1)));
    return split_lines(text);
}

std::optional<QStringList> read_settings_lines(const QString& path, qint64 max_bytes)
{
    const auto bytes = read_file_bytes(path, max_bytes);
    if (!bytes)
        return std::nullopt;
    return settings_lines_from_bytes(*bytes);
}

bool write_settings_lines(const QString& path, const QStringList& lines, QString* error)
{
    return save_atomically(path, [&](QIODevice& f) {
        QByteArray bytes;
        for (const QString& line : lines) {
            // Each line plus CR LF goes out as little-endian units, two bytes each: "a" becomes 61
            // 00 0D 00 0A 00.
            const QString text = line + QStringLiteral("\r\n");
            const qsizetype at = bytes.size();
            bytes.resize(at + text.size() * 2);
            qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data() + at);
        }
        return f.write(bytes) == bytes.size();
    }, error);
}
