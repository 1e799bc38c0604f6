#pragma once
// Pictures kept for drawing again, the least recently used going when all of them together
// pass a byte bound: scrolling through any number of fonts or characters keeps the memory flat.
// Each entry's cost counts its own bookkeeping too, so many empty pictures stay bounded.

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class ByteBoundedLru {
public:
    explicit ByteBoundedLru(size_t max_bytes) : max_bytes_(max_bytes) { }

    // The value of `key`, made by make() when it is not kept; valid until the next call.
    // cost(value) is the bytes the value holds beyond the entry itself.
    template <typename Make, typename Cost>
    const Value& get(const Key& key, Make&& make, Cost&& cost)
    {
        if (const auto it = index_.find(key); it != index_.end()) {
            lru_.splice(lru_.begin(), lru_, it->second);
            return it->second->value;
        }
        Value value = make();
        const size_t bytes = cost(value) + sizeof(Entry) + 4 * sizeof(void*);
        bytes_ += bytes;
        lru_.push_front(Entry { key, std::move(value), bytes });
        index_.emplace(key, lru_.begin());
        // The newest value stays even when it alone passes the bound: it is about to be drawn.
        while (bytes_ > max_bytes_ && lru_.size() > 1) {
            bytes_ -= lru_.back().bytes;
            index_.erase(lru_.back().key);
            lru_.pop_back();
        }
        return lru_.front().value;
    }
    size_t bytes() const { return bytes_; }
    size_t size() const { return lru_.size(); }

private:
    struct Entry {
        Key key;
        Value value;
        size_t bytes;
    };

    size_t max_bytes_;
    size_t bytes_ = 0;
    std::list<Entry> lru_; // most recently used first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};
