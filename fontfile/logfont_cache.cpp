/*
 * Gets a font's LOGFONT from a .ln_cache file beside the font when that file is newer than the
 * font. Otherwise it adds the font resource for a moment, copies its LOGFONT data and, when
 * caching is on, writes that data back to the cache file.
 */
#include "fontfile/logfont_cache.h"

#include "platform/atomic_save.h"
#include "platform/file_names.h"
#include "platform/font_registry.h"
#include "platform/font_resource_info.h"
#include "platform/read_only_file.h"


#include <array>

namespace {

// A cache is used only when it was written after the font was last changed.
bool read_cache(const QString& cache_path, const QString& font_path, LOGFONTW& lf)
{
    const auto cache_time = modified_ns(cache_path);
    const auto font_time = modified_ns(font_path);
    // Equal times count as stale, so a cache written in the same nanosecond as the font is not
    // used.
    if (!cache_time || !font_time || *cache_time <= *font_time)
        return false;
    const auto f = ReadOnlyFile::open(cache_path);
    if (!f)
        return false;
    std::array<uint8_t, LOGFONTW_SIZE> bytes;
    if (f->read(0, bytes.data(), bytes.size()) < bytes.size())
        return false;
    lf = logfont_from_bytes(bytes);
    return true;
}

void write_cache(const QString& cache_path, const LOGFONTW& lf)
{
    // A cache that cannot be written is only a slower next start.
    save_atomically(cache_path, [&](QIODevice& f) {
        const auto bytes = logfont_to_bytes(lf);
        return f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
    });
}

} // namespace

QString ln_cache_path(const QString& FontPath)
{
    return FontPath + QLatin1String(".ln_cache");
}

LOGFONTW Get_Font_LogFont(const QString& ResourceName, const QString& FontPath, bool Use_Cache)
{
    LOGFONTW lf;
    const QString cache_path = ln_cache_path(FontPath);
    if (Use_Cache && read_cache(cache_path, FontPath, lf))
        return lf;
    // When the resource cannot be added, lf is returned as declared, with no font data, and no
    // cache is written.
    if (AddFontResourceW(ResourceName) <= 0)
        return lf;
    const auto info = GetFontResourceInfoW(ResourceName, FONT_RESOURCE_LOGFONTS);
    if (info && info->size() >= qsizetype(LOGFONTW_SIZE)) {
        lf = logfont_from_bytes({ reinterpret_cast<const uint8_t*>(info->constData()), size_t(info->size()) });
        if (Use_Cache)
            write_cache(cache_path, lf);
    }
    // Reached only after a successful add, so each add is paired with one remove, and lf has been
    // copied out before it.
    RemoveFontResourceW(ResourceName);
    return lf;
}
