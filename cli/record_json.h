#pragma once

#include "cli/json_line.h"
#include "records/font_rec.h"

// The fields a loading worker fills, appended to `line` in the order users know them.
void append_read_fields(JsonLine& line, const TFontRec& fr);

QByteArray logfont_json(const LOGFONTW& lf);

// Where a catalogue record stands and what it is: positions, file, resource name, tags.
void append_catalogue_fields(JsonLine& line, const TFontRec& fr);
