/*
 * Arrays indexed by tag number rather than from zero: operator[] shifts by First, so tag 1 reads
 * values[0] and tag 30 values[29].
 */
#pragma once
// The 30 tags of a font, numbered 1 to 30; tag 1 is the star.

#include <array>
#include <cassert>
#include <cstddef>

template <typename T>
struct TagArray {
    static constexpr int First = 1;
    static constexpr int Last = 30;

    T& operator[](int tag)
    {
        assert(tag >= First && tag <= Last);
        return values[std::size_t(tag - First)];
    }
    const T& operator[](int tag) const
    {
        assert(tag >= First && tag <= Last);
        return values[std::size_t(tag - First)];
    }
    bool operator==(const TagArray&) const = default;

    // Value-initialized, so every tag starts false or 0.
    std::array<T, Last - First + 1> values{};
};

using TTagsSwithes = TagArray<bool>;
using TTagsSwithes_Cnt = TagArray<int>;
