#pragma once
// The reading of one font file record, as the loading workers do it: load the font privately,
// take its logical-font description and face name, read its properties, drop the load.

#include "records/font_rec.h"

#include <functional>

enum class RecordRead {
    Loaded,      // name and outline metrics read
    Failed,      // the file cannot be loaded, or gives no name or no outline metrics
    Interrupted, // stopped before the description was read; the record is as it was
};

// Fills LFontW, FontName, Font_Props, GlyphsCount and GlyphsCountReal of a file record and
// resets Font_Width_Curr. The state flags are left to the caller. `stop` is asked once, after
// the load, so a worker being shut down does not read further. `while_loaded` runs after a
// successful reading, before the load is dropped (the worker measures the sample there).
RecordRead read_file_record(TFontRec& fr, bool Use_LN_Cache, const std::function<bool()>& stop = {},
    const std::function<void(TFontRec&)>& while_loaded = {});
