#pragma once
// Information about a font resource without creating a font from it.

#include <QByteArray>
#include <QString>

#include <optional>

constexpr int FONT_RESOURCE_DESCRIPTION = 1; // NUL-terminated UTF-16 text: the full name
constexpr int FONT_RESOURCE_LOGFONTS = 2;    // LOGFONTW records of 92 bytes, one per face

// The answer to query 1 or 2 for a resource name (see font_registry.h); a resource that is not
// loaded is opened for the call. nullopt when the font cannot be read or the query is unknown.
std::optional<QByteArray> GetFontResourceInfoW(const QString& resource_name, int query);
