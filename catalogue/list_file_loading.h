#pragma once
// A font-list record completed as the catalogue loads it: what the list leaves out is read from
// the font itself, and the installed and system-font marks come from the process-wide lists.

#include "records/font_rec.h"

#include <functional>
#include <memory>

class LnlReader;
class TagFileCache;

// The next record of `reader` (nullptr when there is none, or when `keep_going` stopped the
// reader while it passed over records that name nothing). A font that is loaded for what the
// list lacks is unloaded again before this returns.
std::unique_ptr<TFontRec> read_list_record(LnlReader& reader, bool Use_LN_Cache, TagFileCache& tags,
    const std::function<bool()>& keep_going = {});
