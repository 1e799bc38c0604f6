#include "listview/click_counter.h"

bool ClickCounter::press(PFontRec r, Zone zone, uint32_t now)
{
    if (now - TripleClick_Time > 500) {
        // The slide-text button compares no record, so it remembers none either.
        if (zone != Zone::Button)
            global_Last_Operation_FR = r;
        TripleClick_Count = 0;
    }
    TripleClick_Time = now;
    ++TripleClick_Count;
    if (zone == Zone::Body && global_Last_Operation_FR != r) {
        // A press on another row body is a first press, and so is the next one unless it
        // comes a good while later.
        TripleClick_Count = 0;
        TripleClick_Time = now + 1000;
    }
    const bool same = zone == Zone::Button || global_Last_Operation_FR == r;
    if (TripleClick_Count >= 2 && same) {
        TripleClick_Count = 0;
        return true;
    }
    return false;
}

bool ClickCounter::triple_press(uint32_t now)
{
    if (now - TripleClick_Time > 500)
        TripleClick_Count = 0;
    TripleClick_Time = now;
    if (++TripleClick_Count > 2) {
        TripleClick_Count = 0;
        return true;
    }
    return false;
}
