// The quick tag filter and the star filter: both rebuild the displayed list through the
// catalogue, which stops the loading workers first and starts the full-list worker after.

#include "tags/tags_state.h"

#include "catalogue/catalogue.h"

#include <algorithm>
#include <vector>

void TagsState::Filter_Lister_QUICK_by_Tags()
{
    std::vector<int> chosen;
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
        if (quick_[k])
            chosen.push_back(k);
    // The whole catalogue in load order: a sort, the star filter and the list filter do not
    // carry over into the result. The catalogue keeps the test for the next sort.
    catalogue_.run_filter(
        [chosen](const TFontRec& fr) {
            return std::all_of(chosen.begin(), chosen.end(), [&fr](int k) { return fr.Categories[k]; });
        },
        Catalogue::FilterMode::Show);
}

void TagsState::toggle_quick_tag(int k)
{
    if (k < TTagsSwithes::First || k > TTagsSwithes::Last)
        return;
    quick_[k] = !quick_[k];
    catalogue_.set_star_filter(false);
    emit filter_changed();
    Filter_Lister_QUICK_by_Tags();
}

void TagsState::set_quick_tags(const TTagsSwithes& tags)
{
    quick_ = tags;
    catalogue_.set_star_filter(false);
    emit filter_changed();
    Filter_Lister_QUICK_by_Tags();
}

void TagsState::Set_Single_Tag_Filter(int f)
{
    quick_ = {};
    if (f < TTagsSwithes::First || f > TTagsSwithes::Last) {
        emit filter_changed();
        return;
    }
    quick_[f] = true;
    // The list shows what the chosen tag gives, not only starred fonts: the star filter's
    // check mark must not say otherwise, nor hide the next fonts loaded.
    catalogue_.set_star_filter(false);
    emit filter_changed();
    Filter_Lister_QUICK_by_Tags();
}

void TagsState::clear_quick_filter()
{
    quick_ = {};
    emit filter_changed();
    Filter_Lister_QUICK_by_Tags();
}

void TagsState::quick_filter_reset()
{
    if (quick_ == TTagsSwithes {})
        return;
    quick_ = {};
    emit filter_changed();
}

bool TagsState::star_filter() const
{
    return catalogue_.star_filter();
}

void TagsState::drop_star_filter()
{
    if (!catalogue_.star_filter())
        return;
    catalogue_.set_star_filter(false);
    emit filter_changed();
}

void TagsState::set_star_filter(bool on)
{
    catalogue_.set_star_filter(on);
    emit filter_changed();
    if (on) {
        catalogue_.hide_shown_records([](const TFontRec& fr) { return !fr.Categories[1]; });
        return;
    }
    std::vector<PFontRec> all;
    all.reserve(catalogue_.Matrix_Orig.size());
    for (const auto& fr : catalogue_.Matrix_Orig)
        if (fr)
            all.push_back(fr.get());
    catalogue_.show_records(std::move(all));
}
