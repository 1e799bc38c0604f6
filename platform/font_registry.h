#pragma once
// The process-wide registry of loaded font resources. A resource name is a font file path, or
// "metrics.pfm|outlines.pfb" for a Type 1 font. Loads are counted: every successful load needs
// one removal, and a resource stays readable until its count is back to 0. Thread-safe.

#include <QString>

#include <memory>

class LoadedFont;

// Loads a font for this process; > 0 when FreeType could open a face from the file(s).
int AddFontResourceExW(const QString& name);
// Removes one load; false (and nothing changes) when the resource is not loaded.
bool RemoveFontResourceExW(const QString& name);

// Loads meant to be visible to other programs on Windows. On this platform no load leaves the
// process, so they share the registry and the counts of the private loads.
int AddFontResourceW(const QString& name);
bool RemoveFontResourceW(const QString& name);

// Current load count of a resource (0 when not loaded).
int font_resource_load_count(const QString& name);

// The loaded font behind a resource name, or nullptr when it is not loaded.
std::shared_ptr<const LoadedFont> registered_font(const QString& name);
