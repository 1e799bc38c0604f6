/*
 * Answers a resource query from the registered font when the resource is loaded, and otherwise
 * from a font opened just for this call and released on return. The description is the full name
 * as UTF-16; the logfonts query is the face's record as bytes.
 */
#include "platform/font_resource_info.h"

#include "platform/font_registry.h"
#include "platform/loaded_font.h"

std::optional<QByteArray> GetFontResourceInfoW(const QString& resource_name, int query)
{
    std::shared_ptr<const LoadedFont> font = registered_font(resource_name);
    if (!font)
        font = LoadedFont::open(resource_name);
    if (!font || !font->facts().valid)
        return std::nullopt;
    const FaceFacts& f = font->facts();
    switch (query) {
    case FONT_RESOURCE_DESCRIPTION: {
        // utf16() ends in a NUL, so size() + 1 units of 2 bytes include the terminator: a
        // 5-character name gives 12 bytes.
        QByteArray out(reinterpret_cast<const char*>(f.full_name.utf16()), (f.full_name.size() + 1) * 2);
        return out;
    }
    case FONT_RESOURCE_LOGFONTS: {
        const auto bytes = logfont_to_bytes(f.logfont);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    default:
        return std::nullopt;
    }
}
