/*
 * FilterTest turns the criteria into a predicate once per run: the non-empty text lines, the
 * places to look, the required tags or the "no tag" flag, and a style mask. A record passes when
 * its tags fit, its style bits include every required bit, and, with the text filter active, one
 * line occurs in every chosen place. ListFilter holds the criteria, clears removed tags from them,
 * and passes the predicate to the catalogue.
 */
#include "tags/list_filter.h"

#include "tags/tags_state.h"

#include <algorithm>

FilterTest::FilterTest(const ListFilterCriteria& c) : places_(c.F_Lister_Filter_Text_Places)
{
    for (const QString& line : c.F_Lister_Filter_Text)
        if (!line.isEmpty()) // an empty line matches nothing
            lines_.append(line);
    // Active only when some place is chosen. The check is on the unfiltered list, so a text made
    // only of empty lines is active with no lines, and every record fails it.
    text_active_ = !c.F_Lister_Filter_Text.isEmpty() && std::find(places_.begin(), places_.end(), true) != places_.end();
    // When entry 0 is set, a record passes the tag test only if it carries no tag, whatever other
    // tags are required.
    no_tags_ = c.F_Lister_Filter_Tags[0];
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
        if (c.F_Lister_Filter_Tags[size_t(k)])
            tags_.push_back(k);
    // The required bits are ORed together, so choosing the first and third criteria gives 0x40 |
    // 0x01 = 0x41.
    for (size_t i = 0; i < filter_style_bits.size(); ++i)
        if (c.F_Lister_Filter_Font_Styles[i])
            styles_ |= filter_style_bits[i];
}

bool FilterTest::text_passes(const TFontRec& fr) const
{
    const QString* fields[3] = { &fr.FontName, &fr.FName, &fr.Dir };
    for (const QString& line : lines_) {
        bool in_every_place = true;
        for (size_t p = 0; p < 3 && in_every_place; ++p)
            if (places_[p])
                in_every_place = fields[p]->contains(line, Qt::CaseInsensitive);
        if (in_every_place)
            return true;
    }
    return false;
}

bool FilterTest::operator()(const TFontRec& fr) const
{
    if (no_tags_) {
        for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
            if (fr.Categories[k])
                return false;
    } else if (!std::all_of(tags_.begin(), tags_.end(), [&fr](int k) { return fr.Categories[k]; })) {
        return false;
    }
    // A font not read yet has no style bits and fails any style criterion.
    if ((fr.Font_Props.Styles & styles_) != styles_)
        return false;
    return !text_active_ || text_passes(fr);
}

bool FilterTest::needs_properties() const
{
    // The file name and folder come from the record itself; only the font name and the style bits
    // need the font to have been read.
    return styles_ != 0 || (text_active_ && places_[PlaceFontName]);
}

ListFilter::ListFilter(Catalogue& catalogue, TagsState& tags) : catalogue_(catalogue), tags_(tags)
{
    QObject::connect(&tags_, &TagsState::tag_removed, &tags_, [this](int k) {
        // Indexes outside the tag range are ignored, which keeps the array access in bounds.
        if (k >= TTagsSwithes::First && k <= TTagsSwithes::Last)
            criteria.F_Lister_Filter_Tags[size_t(k)] = false;
    });
}

Catalogue::FilterRun ListFilter::Filter_Lister(bool Filter_or_Select)
{
    tags_.drop_star_filter();
    const FilterTest passes(criteria);
    return catalogue_.run_filter(passes, Filter_or_Select ? Catalogue::FilterMode::Show : Catalogue::FilterMode::Select,
        passes.needs_properties() ? Catalogue::FilterNeeds::Properties : Catalogue::FilterNeeds::Nothing);
}

void ListFilter::Clear_All_Filters()
{
    criteria.F_Lister_Filter_Text.clear();
    tags_.drop_star_filter();
    tags_.clear_quick_filter();
}
