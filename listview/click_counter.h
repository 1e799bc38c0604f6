#pragma once
// The list counts its own double clicks instead of taking the platform's: a double click on a
// row body must land on the same record, one on the slide-text button need not, and the
// counters also end the type-ahead buffer and drive the triple click in the sample text box.

#include "records/font_rec.h"

#include <cstdint>

struct ClickCounter {
    enum class Zone { Body, Boundary, Button };

    uint32_t TripleClick_Time = 0;
    int TripleClick_Count = 0;
    // The record of the press that started the current click sequence; also the record whose
    // face the in-place text box uses while it is open.
    PFontRec global_Last_Operation_FR = nullptr;

    // Counts a left press on record `r` at `now`; true when it completes a double click.
    bool press(PFontRec r, Zone zone, uint32_t now);
    // A right press starts counting afresh.
    void reset()
    {
        TripleClick_Count = 0;
        TripleClick_Time = 0;
    }
    // A press in the sample text box; true on the third of three presses, each within 500 ms
    // of the one before.
    bool triple_press(uint32_t now);
    // The record goes away: nothing may compare with it or use it afterwards.
    void forget(PFontRec fr)
    {
        if (global_Last_Operation_FR == fr)
            global_Last_Operation_FR = nullptr;
    }
};
