#pragma once
// FreeType objects are not safe to share between threads, so every thread that reads fonts gets
// its own FT_Library and its own faces. Internal to the platform layer.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <cstdint>
#include <memory>

class LoadedFont;

struct FaceDone {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
// An owned face; it must be released in the thread whose library made it.
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDone>;

class FtLibrary {
public:
    FtLibrary();
    ~FtLibrary();
    FtLibrary(const FtLibrary&) = delete;
    FtLibrary& operator=(const FtLibrary&) = delete;

    FT_Library get() const { return lib_; }

    // No single block FreeType asks for while reading a font comes near this; a damaged file
    // can make it ask for gigabytes, which is refused (the font then fails to open).
    static constexpr long kMaxBlock = 512l << 20;

private:
    FT_MemoryRec_ memory_ {};
    FT_Library lib_ = nullptr;
};

// A face of a loaded font in the calling thread's library. It keeps its library and its font
// data alive, so it may outlive the thread's cache entry, but it must be used on one thread.
class ThreadFace {
public:
    ThreadFace(std::shared_ptr<FtLibrary> lib, std::shared_ptr<const LoadedFont> font, FacePtr face);
    ThreadFace(const ThreadFace&) = delete;
    ThreadFace& operator=(const ThreadFace&) = delete;

    FT_Face face() const { return face_.get(); }
    const LoadedFont& font() const { return *font_; }
    // Sets the pixel em size unless it is already set; false when FreeType refuses it.
    bool set_pixel_size(uint32_t ppem);

private:
    std::shared_ptr<FtLibrary> lib_; // declared first: the face is released before its library
    std::shared_ptr<const LoadedFont> font_;
    FacePtr face_;
    uint32_t ppem_ = 0;
};

// The calling thread's library, created on first use.
std::shared_ptr<FtLibrary> thread_ft_library();

// A face of `font` for the calling thread; the last few faces are kept per thread, because the
// reading of one font asks for it several times in a row. nullptr when FreeType cannot open it.
std::shared_ptr<ThreadFace> thread_face(const std::shared_ptr<const LoadedFont>& font);

// Puts a face of `font` that the caller made in this thread's library into the cache, which
// takes it over.
void adopt_thread_face(const std::shared_ptr<const LoadedFont>& font, FacePtr face);
