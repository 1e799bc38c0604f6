#pragma once
// The list filter: narrows the displayed list, or selects in it, by text found in the font
// name, the file name or the folder path, by tags and by style bits. The criteria are what the
// filter window last applied; every run starts from the whole catalogue in load order, and a
// sort runs it again over the new order.

#include "catalogue/catalogue.h"
#include "records/tags_switches.h"

#include <QStringList>

#include <array>
#include <cstdint>

class TagsState;

// Where the search text is looked for.
enum FilterPlace { PlaceFontName = 0, PlaceFileName = 1, PlaceFolder = 2 };

// The style criteria in the filter window's order, as selection bits of the font.
inline constexpr std::array<uint32_t, 7> filter_style_bits { 0x40, 0x20, 0x01, 0x10, 0x02, 0x04, 0x08 };

struct ListFilterCriteria {
    QStringList F_Lister_Filter_Text;                 // search lines, any of which may match
    std::array<bool, 3> F_Lister_Filter_Text_Places {}; // FilterPlace
    std::array<bool, 31> F_Lister_Filter_Tags {};       // 0: no tag at all; k: tag k required
    std::array<bool, 7> F_Lister_Filter_Font_Styles {}; // filter_style_bits required
};

// Tests one record against the criteria; built once per run (lines folded once).
class FilterTest {
public:
    explicit FilterTest(const ListFilterCriteria& c);
    bool operator()(const TFontRec& fr) const;
    // Whether a criterion looks at what reading the font gives: its name or its style bits.
    bool needs_properties() const;

private:
    bool text_passes(const TFontRec& fr) const;

    QStringList lines_;
    std::array<bool, 3> places_ {};
    bool text_active_ = false;
    bool no_tags_ = false;
    std::vector<int> tags_;
    uint32_t styles_ = 0;
};

class ListFilter {
public:
    ListFilter(Catalogue& catalogue, TagsState& tags);

    ListFilterCriteria criteria;

    // Applies the criteria: true filters the list, false selects the matching fonts in the
    // whole list. The star filter goes off: the result is drawn from the whole catalogue.
    Catalogue::FilterRun Filter_Lister(bool Filter_or_Select);
    // Removes the text filter, the quick tag filter and the star filter and shows the whole
    // catalogue in load order; the place, tag and style criteria stay for the next run.
    void Clear_All_Filters();

private:
    Catalogue& catalogue_;
    TagsState& tags_;
};
