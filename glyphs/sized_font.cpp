/*
 * Wraps one font handle and remembers glyph indices, advances and outlines in maps that are
 * emptied whole when full. SizedFontCache shares these fonts through a least-recently-used list
 * keyed by the record's file, face, height, weight and italic flag. create_record_font makes the
 * handle, loading a file record's resource around it when needed.
 */
#include "glyphs/sized_font.h"

#include "platform/font_registry.h"

#include <atomic>
#include <span>

namespace {

uint64_t next_serial()
{
    // Atomic so serials stay distinct even across threads; the first serial is 1.
    static std::atomic<uint64_t> counter { 0 };
    return ++counter;
}

} // namespace

SizedFont::SizedFont(std::unique_ptr<FontHandle> handle) : handle_(std::move(handle)), serial_(next_serial()) { }

uint16_t SizedFont::glyph_index(char16_t unit, TextMode mode)
{
    // For example, mode 1 and unit 0x41 give the key 0x10041.
    const uint32_t key = uint32_t(mode) << 16 | unit;
    if (const auto it = indices_.find(key); it != indices_.end())
        return it->second;
    // Emptied whole at 4096 entries instead of evicting one at a time.
    if (indices_.size() >= 4 * kMaxGlyphs)
        indices_.clear();
    const uint16_t g = handle_->glyph_in_text_mode(unit, mode);
    indices_.emplace(key, g);
    return g;
}

SizedFont::Glyph& SizedFont::glyph(uint16_t index)
{
    if (const auto it = glyphs_.find(index); it != glyphs_.end())
        return it->second;
    // Clearing here also drops outlines a caller got from an earlier curves(), so that reference
    // lasts only until the next new glyph.
    if (glyphs_.size() >= kMaxGlyphs)
        glyphs_.clear();
    Glyph g;
    g.advance = handle_->glyph_advance(index);
    return glyphs_.emplace(index, std::move(g)).first->second;
}

int SizedFont::advance(uint16_t index)
{
    return glyph(index).advance;
}

const TArray_MultiCurves& SizedFont::curves(uint16_t index)
{
    Glyph& g = glyph(index);
    if (!g.captured) {
        // Set before the capture, so a path of four points or fewer is not captured again; its
        // curves stay empty.
        g.captured = true;
        const TextPath p = handle_->capture_glyph_path(index, 0, 0);
        // The first four points are the character's background box.
        if (p.points.size() > 4)
            PolyDraw_to_mCurves(std::span(p.points).subspan(kBackgroundBoxPoints), std::span(p.types).subspan(kBackgroundBoxPoints), true, g.curves);
    }
    return g.curves;
}

int SizedFont::text_width(const QString& text, TextMode mode)
{
    int w = 0;
    for (QChar c : text)
        w += advance(glyph_index(c.unicode(), mode));
    return w;
}

std::unique_ptr<FontHandle> create_record_font(TFontRec& fr)
{
    if (!fr.is_file_record())
        return fr.FontName.isEmpty() ? nullptr : CreateFontIndirectW(fr.LFontW, QString());
    // A record that holds a load of its own needs no further one.
    const ScopedFontResource load(fr.AddFontResource_Count == 0 ? fr.FFName_Corrected : QString());
    return load.ok() ? CreateFontIndirectW(fr.LFontW, fr.FFName_Corrected) : nullptr;
}

std::shared_ptr<SizedFont> SizedFontCache::get(TFontRec& fr)
{
    const LOGFONTW& lf = fr.LFontW;
    const QString key = fr.FFName_Corrected + u'|' + logfont_face_name(lf) + u'|' + QString::number(lf.lfHeight) + u'|'
        + QString::number(lf.lfWeight) + u'|' + QString::number(lf.lfItalic);
    if (const auto it = index_.find(key); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->second;
    }
    auto handle = create_record_font(fr);
    // A failed creation is not cached, so the next call tries again.
    if (!handle)
        return nullptr;
    auto font = std::make_shared<SizedFont>(std::move(handle));
    lru_.emplace_front(key, font);
    index_.emplace(key, lru_.begin());
    // The evicted font lives on while any caller still holds its shared pointer.
    if (lru_.size() > capacity_) {
        index_.erase(lru_.back().first);
        lru_.pop_back();
    }
    return font;
}

void SizedFontCache::clear()
{
    // The index is cleared first because its iterators point into the list.
    index_.clear();
    lru_.clear();
}
