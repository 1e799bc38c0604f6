#include "platform/loaded_font.h"

#include "platform/type1_pair.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Metrics files are small; anything larger is not one.
constexpr uint64_t kMetricsLimit = 16 << 20;

// Metrics of a Type 1 font: the named .pfm or .afm, or else an .afm beside the outlines.
std::vector<uint8_t> read_metrics(const QString& metrics, const QString& outlines)
{
    if (auto m = ReadOnlyFile::open(metrics))
        return m->read_all(kMetricsLimit);
    if (auto m = ReadOnlyFile::open(type1_companion(outlines, QLatin1StringView("afm"))))
        return m->read_all(kMetricsLimit);
    return {};
}

// A FreeType stream over a ReadOnlyFile; FreeType closes it, and so frees it, with its face.
// Opening a face reads dozens of small fields scattered over the file, so small reads go
// through a few cached pages instead of a system call each; large ones (whole tables) are
// read exactly as asked.
class FileStream {
public:
    explicit FileStream(std::shared_ptr<const ReadOnlyFile> file) : file_(std::move(file))
    {
        rec.size = static_cast<unsigned long>(file_->size());
        rec.descriptor.pointer = this;
        rec.read = &FileStream::read;
        rec.close = &FileStream::close;
    }

    FT_StreamRec rec {};

private:
    static constexpr size_t kPage = 4096;
    static constexpr size_t kPages = 8;

    struct Page {
        uint64_t start = UINT64_MAX;
        size_t size = 0;
        uint64_t used = 0;
        uint8_t bytes[kPage];
    };

    const Page* page_at(uint64_t start)
    {
        Page* victim = &pages_[0];
        for (Page& p : pages_) {
            if (p.start == start) {
                p.used = ++clock_;
                return &p;
            }
            if (p.used < victim->used)
                victim = &p;
        }
        victim->start = start;
        victim->size = file_->read(start, victim->bytes, kPage);
        victim->used = ++clock_;
        return victim;
    }

    size_t read_at(uint64_t offset, uint8_t* buf, size_t count)
    {
        if (count > kPage)
            return file_->read(offset, buf, count);
        size_t done = 0;
        while (done < count) {
            const uint64_t at = offset + done;
            const Page* p = page_at(at & ~uint64_t(kPage - 1));
            const size_t in_page = size_t(at - p->start);
            if (in_page >= p->size)
                break;
            const size_t n = std::min(count - done, p->size - in_page);
            std::memcpy(buf + done, p->bytes + in_page, n);
            done += n;
        }
        return done;
    }

    static unsigned long read(FT_Stream s, unsigned long offset, unsigned char* buf, unsigned long count)
    {
        auto* self = static_cast<FileStream*>(s->descriptor.pointer);
        if (count == 0) // a seek: 0 means it is allowed
            return offset > self->file_->size() ? 1 : 0;
        return self->read_at(offset, buf, count);
    }
    static void close(FT_Stream s) { delete static_cast<FileStream*>(s->descriptor.pointer); }

    std::shared_ptr<const ReadOnlyFile> file_;
    std::array<Page, kPages> pages_; // default-initialised: the page bytes are not cleared
    uint64_t clock_ = 0;
};

} // namespace

std::shared_ptr<const LoadedFont> LoadedFont::open(const QString& resource_name)
{
    auto font = std::shared_ptr<LoadedFont>(new LoadedFont);
    const FontResourceFiles files = font_resource_files(resource_name);
    font->outlines_ = ReadOnlyFile::open(files.outlines);
    if (!files.metrics.isEmpty())
        font->metrics_ = read_metrics(files.metrics, files.outlines);
    return open_checked(std::move(font));
}

std::shared_ptr<const LoadedFont> LoadedFont::open_file(const QString& path, int index)
{
    auto font = std::shared_ptr<LoadedFont>(new LoadedFont);
    font->outlines_ = ReadOnlyFile::open(path);
    font->face_index_ = index;
    return open_checked(std::move(font));
}

std::shared_ptr<const LoadedFont> LoadedFont::open_checked(std::shared_ptr<LoadedFont> font)
{
    if (!font->outlines_)
        return nullptr;
    // The facts are worked out before anyone else sees the font, so reading them needs no lock.
    FacePtr face = font->new_face(thread_ft_library()->get());
    if (!face)
        return nullptr;
    font->facts_ = compute_face_facts(face.get(), font->metrics_);
    std::shared_ptr<const LoadedFont> result = std::move(font);
    adopt_thread_face(result, std::move(face));
    return result;
}

FacePtr LoadedFont::new_face(FT_Library lib) const
{
    auto* stream = new FileStream(outlines_);
    FT_Open_Args open {};
    open.flags = FT_OPEN_STREAM;
    open.stream = &stream->rec;
    FT_Face raw = nullptr;
    if (FT_Open_Face(lib, &open, face_index_, &raw) != 0)
        return nullptr; // FreeType has closed the stream
    FacePtr face(raw);
    if (!metrics_.empty()) {
        FT_Open_Args args {};
        args.flags = FT_OPEN_MEMORY;
        args.memory_base = metrics_.data();
        args.memory_size = FT_Long(metrics_.size());
        FT_Attach_Stream(face.get(), &args); // kerning and widths only; the outlines stand without it
    }
    // FreeType picks a Unicode cmap by itself; a symbol font has only the (3,0) one.
    if (!face->charmap || face->charmap->encoding != FT_ENCODING_UNICODE)
        FT_Select_Charmap(face.get(), FT_ENCODING_MS_SYMBOL);
    return face;
}
