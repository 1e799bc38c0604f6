#pragma once
// Wheel turns in whole notches: a notch is 120 units, and wheels with finer steps send parts
// of one, which add up.

#include <cstdlib>

struct WheelNotches {
    int rest = 0;
    // Adds a turn; calls `notch` with +1 (away from the user) or -1 for each whole notch.
    template <typename F>
    void add(int angle_delta, F&& notch)
    {
        rest += angle_delta;
        while (std::abs(rest) >= 120) {
            const int direction = rest > 0 ? 1 : -1;
            rest -= direction * 120;
            notch(direction);
        }
    }
};
