#pragma once

#include <QString>

// The name under which a font file is loaded: the path itself, or for a Type 1 metrics file
// (".pfm" in any case) the path, "|" and the same path ending in ".pfb".
QString Get_Font_Resource_Name(const QString& Path);
