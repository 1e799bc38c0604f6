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

// Holds one load of a font resource for the length of a scope; an empty name loads nothing.
class ScopedFontResource {
public:
    explicit ScopedFontResource(QString name) : name_(std::move(name))
    {
        if (!name_.isEmpty() && AddFontResourceExW(name_) <= 0) {
            name_.clear();
            ok_ = false;
        }
    }
    ~ScopedFontResource()
    {
        if (!name_.isEmpty())
            RemoveFontResourceExW(name_);
    }
    ScopedFontResource(const ScopedFontResource&) = delete;
    ScopedFontResource& operator=(const ScopedFontResource&) = delete;

    // False when the resource could not be loaded.
    bool ok() const { return ok_; }

private:
    QString name_;
    bool ok_ = true;
};
