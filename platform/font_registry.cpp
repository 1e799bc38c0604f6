#include "platform/font_registry.h"

#include "platform/loaded_font.h"

#include <QHash>

#include <array>
#include <mutex>

namespace {

struct Entry {
    int count = 0;
    std::shared_ptr<const LoadedFont> font;
};

// Loading workers ask the registry several times per font; sharding by name keeps them from
// queueing behind each other on one lock.
struct Shard {
    std::mutex mutex;
    QHash<QString, Entry> entries;
};

Shard& registry(const QString& name)
{
    static std::array<Shard, 16> shards;
    return shards[qHash(name) % shards.size()];
}

} // namespace

int AddFontResourceExW(const QString& name)
{
    auto& r = registry(name);
    {
        std::lock_guard lock(r.mutex);
        const auto it = r.entries.find(name);
        if (it != r.entries.end()) {
            ++it->count;
            return 1;
        }
    }
    // Opening a file is slow; other threads keep loading and querying meanwhile. When two
    // threads open the same new resource at once, the first to register wins and the other
    // only counts its load.
    auto font = LoadedFont::open(name);
    if (!font)
        return 0;
    std::lock_guard lock(r.mutex);
    Entry& e = r.entries[name];
    if (!e.font)
        e.font = std::move(font);
    ++e.count;
    return 1;
}

bool RemoveFontResourceExW(const QString& name)
{
    auto& r = registry(name);
    std::shared_ptr<const LoadedFont> released; // freed outside the lock
    std::lock_guard lock(r.mutex);
    const auto it = r.entries.find(name);
    if (it == r.entries.end())
        return false;
    if (--it->count == 0) {
        released = std::move(it->font);
        r.entries.erase(it);
    }
    return true;
}

int AddFontResourceW(const QString& name)
{
    return AddFontResourceExW(name);
}

bool RemoveFontResourceW(const QString& name)
{
    return RemoveFontResourceExW(name);
}

int font_resource_load_count(const QString& name)
{
    auto& r = registry(name);
    std::lock_guard lock(r.mutex);
    const auto it = r.entries.find(name);
    return it == r.entries.end() ? 0 : it->count;
}

std::shared_ptr<const LoadedFont> registered_font(const QString& name)
{
    auto& r = registry(name);
    std::lock_guard lock(r.mutex);
    const auto it = r.entries.find(name);
    return it == r.entries.end() ? nullptr : it->font;
}
