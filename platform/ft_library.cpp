/*
 * Gives each thread its own FreeType library and a small most-recently-used cache of faces opened
 * in it. thread_face looks a face up by the LoadedFont it came from and moves a hit to the front.
 * On a miss it opens a new face and drops the oldest entry beyond four. A ThreadFace holds shared
 * references to its library and font, so a face dropped from the cache stays usable by whoever
 * still holds it.
 */
#include "platform/ft_library.h"

#include "platform/loaded_font.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

FtLibrary::FtLibrary()
{
    // Any request above kMaxBlock gets null, which FreeType treats as out of memory.
    memory_.alloc = [](FT_Memory, long size) -> void* { return size > kMaxBlock ? nullptr : std::malloc(size_t(size)); };
    memory_.free = [](FT_Memory, void* block) { std::free(block); };
    memory_.realloc = [](FT_Memory, long, long new_size, void* block) -> void* {
        return new_size > kMaxBlock ? nullptr : std::realloc(block, size_t(new_size));
    };
    // FT_New_Library makes a bare library with these hooks. The modules and default properties
    // must be added before any face is opened.
    if (FT_New_Library(&memory_, &lib_) != 0)
        throw std::runtime_error("FreeType cannot be initialised");
    FT_Add_Default_Modules(lib_);
    FT_Set_Default_Properties(lib_);
}

FtLibrary::~FtLibrary()
{
    FT_Done_Library(lib_);
}

ThreadFace::ThreadFace(std::shared_ptr<FtLibrary> lib, std::shared_ptr<const LoadedFont> font, FacePtr face)
    : lib_(std::move(lib))
    , font_(std::move(font))
    , face_(std::move(face))
{
}

bool ThreadFace::set_pixel_size(uint32_t ppem)
{
    // ppem_ starts at 0, so the first nonzero size always reaches FreeType and later equal sizes
    // skip the call.
    if (ppem == ppem_)
        return true;
    if (FT_Set_Pixel_Sizes(face_.get(), 0, ppem) != 0)
        return false;
    ppem_ = ppem;
    return true;
}

namespace {

constexpr size_t kFacesPerThread = 4;

struct ThreadState {
    std::shared_ptr<FtLibrary> lib = std::make_shared<FtLibrary>();
    // Most recently used first.
    std::vector<std::shared_ptr<ThreadFace>> faces;
};

ThreadState& thread_state()
{
    thread_local ThreadState state;
    return state;
}

std::shared_ptr<ThreadFace> cache_face(ThreadState& st, const std::shared_ptr<const LoadedFont>& font, FacePtr face)
{
    auto tf = std::make_shared<ThreadFace>(st.lib, font, std::move(face));
    // Drops the least recently used entry before inserting, so the cache never holds more than
    // kFacesPerThread.
    if (st.faces.size() >= kFacesPerThread)
        st.faces.pop_back();
    st.faces.insert(st.faces.begin(), tf);
    return tf;
}

} // namespace

std::shared_ptr<FtLibrary> thread_ft_library()
{
    return thread_state().lib;
}

std::shared_ptr<ThreadFace> thread_face(const std::shared_ptr<const LoadedFont>& font)
{
    auto& st = thread_state();
    // Matches by the identity of the LoadedFont object, not by its file, so two separately opened
    // fonts of one file get separate faces.
    const auto hit = std::find_if(st.faces.begin(), st.faces.end(), [&](const auto& f) { return &f->font() == font.get(); });
    if (hit != st.faces.end()) {
        // Moves the hit to the front and shifts the entries before it back by one: order A B C
        // with a hit on C becomes C A B.
        std::rotate(st.faces.begin(), hit, hit + 1);
        return st.faces.front();
    }
    FacePtr face = font->new_face(st.lib->get());
    if (!face)
        return nullptr;
    return cache_face(st, font, std::move(face));
}

void adopt_thread_face(const std::shared_ptr<const LoadedFont>& font, FacePtr face)
{
    cache_face(thread_state(), font, std::move(face));
}
