#pragma once
// One font file (or a Type 1 outline + metrics pair) opened for reading, and the facts every
// query needs, worked out once and then shared by all threads.

#include "platform/face_facts.h"
#include "platform/ft_library.h"
#include "platform/read_only_file.h"

#include <QString>

#include <memory>
#include <vector>

class LoadedFont {
public:
    // Opens a resource name: a path, or "metrics.pfm|outlines.pfb"; a lone Type 1 outline file
    // gets the ".afm" beside it (type1_pair.h). A face is opened in the calling thread to prove
    // FreeType can read it and to work out the facts; the face stays in that thread's cache for
    // the queries that follow. nullptr when it cannot be read.
    static std::shared_ptr<const LoadedFont> open(const QString& resource_name);
    // Opens face `index` of an installed file found through fontconfig.
    static std::shared_ptr<const LoadedFont> open_file(const QString& path, int index);

    // A new face in `lib`, with the metrics file attached; nullptr on failure.
    FacePtr new_face(FT_Library lib) const;

    // Facts of the font, worked out when it was opened.
    const FaceFacts& facts() const { return facts_; }

private:
    LoadedFont() = default;
    static std::shared_ptr<const LoadedFont> open_checked(std::shared_ptr<LoadedFont> font);

    std::shared_ptr<const ReadOnlyFile> outlines_;
    std::vector<uint8_t> metrics_; // .pfm or .afm of a Type 1 font; empty otherwise
    int face_index_ = 0;

    FaceFacts facts_;
};
