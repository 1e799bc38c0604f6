#pragma once
// A font file record read the way a loading worker reads it, for tests that draw or measure a
// real face: FontLoaded when the reading succeeds, the record as the reader left it otherwise.

#include "fontfile/read_file_record.h"

#include <QString>

#include <memory>

inline std::unique_ptr<TFontRec> read_record(const QString& path)
{
    auto fr = std::make_unique<TFontRec>();
    init_file_record(*fr, path);
    if (read_file_record(*fr, false) == RecordRead::Loaded)
        fr->FontLoaded = true;
    return fr;
}
