#pragma once
// What a per-font loading worker does with the one record it was given.

#include "records/font_rec.h"

#include <functional>

// A name-only record (installed fonts) is read from its installed face and always ends
// loaded. A file record is loaded privately, read, marked loaded or failed, and its installed
// and system-font marks are set; the load is dropped again. FontLoaded or Load_Error is set
// only after every other field is written. A record stopped by `stop` before its description
// was read is left as it was.
// `measure_width` gives Font_Width_Curr of a file record while its font is still loaded.
void read_catalogue_record(TFontRec& fr, bool Use_LN_Cache, const std::function<bool()>& stop = {},
    const std::function<int32_t(TFontRec&)>& measure_width = {});

// One reading thread per core: the loading workers and the command line read this many fonts
// at once.
int reading_threads();
