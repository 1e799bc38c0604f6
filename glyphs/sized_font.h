#pragma once
// A record's font at one size with its glyphs remembered: glyph indices per character and text
// mode, advances, and the outlines the offset outline paints. The list's rows, the character
// map and the compare table draw from these, so a glyph shown again costs no font file access.
// Used by one thread.

#include "outline/multi_curves.h"
#include "platform/font_handle.h"
#include "platform/text_mode.h"
#include "records/font_rec.h"

#include <QString>

#include <list>
#include <memory>
#include <unordered_map>

class SizedFont {
public:
    explicit SizedFont(std::unique_ptr<FontHandle> handle);

    // MISSING_GLYPH for a character the font lacks.
    uint16_t glyph_index(char16_t unit, TextMode mode);
    int advance(uint16_t index);
    // The glyph's contours with the cell's top-left at (0, 0), y down, in whole pixels.
    const TArray_MultiCurves& curves(uint16_t index);
    // Width of a text by the text mode's rules: the sum of the characters' advances.
    int text_width(const QString& text, TextMode mode);
    int cell_height() const { return handle_->cell_height(); }
    const FontHandle& handle() const { return *handle_; }
    // Tells this font at this size from every other one made in the process, also from one
    // made later at the same address.
    uint64_t serial() const { return serial_; }

private:
    struct Glyph {
        int advance = 0;
        bool captured = false; // curves are read on first use: only outlined styles need them
        TArray_MultiCurves curves;
    };
    static constexpr size_t kMaxGlyphs = 1024;

    Glyph& glyph(uint16_t index);

    std::unique_ptr<FontHandle> handle_;
    uint64_t serial_;
    std::unordered_map<uint32_t, uint16_t> indices_; // mode << 16 | unit
    std::unordered_map<uint16_t, Glyph> glyphs_;
};

// The most recently drawn fonts; the least recently used one goes when the cache is full.
class SizedFontCache {
public:
    explicit SizedFontCache(size_t capacity = 256) : capacity_(capacity) { }

    // The record's font as its logical description stands (its height included); nullptr when
    // it cannot be created.
    std::shared_ptr<SizedFont> get(TFontRec& fr);
    void clear();
    size_t size() const { return lru_.size(); }

private:
    using Entry = std::pair<QString, std::shared_ptr<SizedFont>>;
    size_t capacity_;
    std::list<Entry> lru_;
    std::unordered_map<QString, std::list<Entry>::iterator> index_;
};

// Creates the record's font from its logical description as it stands, loading a file record's
// resource around the creation when the record holds no load; nullptr on failure.
std::unique_ptr<FontHandle> create_record_font(TFontRec& fr);
