#pragma once
// One of the catalogue's two arrays as everyone but the catalogue sees it: read-only. The
// full-list worker walks the displayed array without a lock, so only the catalogue changes an
// array, and only inside one of its guarded edits, which stop the workers first; a debug build
// asserts when a change comes outside such an edit.

#include <cassert>
#include <cstddef>
#include <vector>

class Catalogue;

template <typename T>
class CatalogueArray {
public:
    CatalogueArray(const CatalogueArray&) = delete;
    CatalogueArray& operator=(const CatalogueArray&) = delete;

    const std::vector<T>& items() const { return items_; }
    operator const std::vector<T>&() const { return items_; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](size_t i) const { return items_[i]; }
    const T& back() const { return items_.back(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    friend class Catalogue;
    explicit CatalogueArray(const int& open_edits) : open_edits_(open_edits) { }

    std::vector<T>& edit()
    {
        assert(open_edits_ > 0 && "the catalogue's arrays change only inside a guarded edit");
        return items_;
    }

    std::vector<T> items_;
    const int& open_edits_;
};
