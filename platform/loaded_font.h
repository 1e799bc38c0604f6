#pragma once
// One font file (or a Type 1 outline + metrics pair) opened for reading, and the facts every
// query needs, worked out once and then shared by all threads.

#include "platform/face_facts.h"
#include "platform/ft_library.h"
#include "platform/font_file.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class LoadedFont : public std::enable_shared_from_this<LoadedFont> {
public:
    // Opens a resource name: a path, or "metrics.pfm|outlines.pfb". A face is opened in the
    // calling thread to prove FreeType can read it. nullptr when it cannot.
    static std::shared_ptr<const LoadedFont> open(const QString& resource_name);
    // Opens face `index` of an installed file found through fontconfig.
    static std::shared_ptr<const LoadedFont> open_file(const QString& path, int index);

    // A new face in `lib`, with the metrics file attached; nullptr on failure. Caller owns it.
    FT_Face new_face(FT_Library lib) const;

    // Facts of the font, computed on first use with a face of the calling thread.
    const FaceFacts& facts() const;

private:
    LoadedFont() = default;
    static std::shared_ptr<const LoadedFont> open_checked(std::shared_ptr<LoadedFont> font);

    std::shared_ptr<const FontFile> outlines_;
    std::vector<uint8_t> metrics_; // .pfm or .afm of a Type 1 font; empty otherwise
    int face_index_ = 0;

    mutable std::once_flag facts_once_;
    mutable FaceFacts facts_;
};
