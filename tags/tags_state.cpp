/*
 * Keeps the tag categories and the quick filter's chosen tags alongside the catalogue. Category
 * edits pass through here and emit category_changed. Removing a tag also unchooses it in the quick
 * filter and runs the filter again. The counting methods walk the catalogue's records. The
 * catalogue's cleared and tags signals are wired up in the constructor.
 */
#include "tags/tags_state.h"

#include "catalogue/catalogue.h"

namespace {

bool is_tag(int k)
{
    return k >= TTagsSwithes::First && k <= TTagsSwithes::Last;
}

} // namespace

TagsState::TagsState(Catalogue& catalogue, const RandomBelow& random) : catalogue_(catalogue)
{
    init_TagsCategories(cats_, random);
    // Emptying the catalogue starts the quick filter afresh.
    connect(&catalogue_, &Catalogue::records_cleared, this, &TagsState::quick_filter_reset);
    // A load brings fonts with their tags: the counters follow as after a tag command.
    connect(&catalogue_, &Catalogue::tags_changed, this, &TagsState::tags_changed);
}

const TTagRec& TagsState::category(int k) const
{
    // An out-of-range k gives entry 0 instead of failing, so callers always get a record.
    return cats_[is_tag(k) ? size_t(k) : 0];
}

bool TagsState::is_visible(int k) const
{
    return is_tag(k) && cats_[size_t(k)].visible;
}

int TagsState::visible_count() const
{
    int n = 0;
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
        n += cats_[size_t(k)].visible;
    return n;
}

void TagsState::apply_default_tag_colors()
{
    ::apply_default_tag_colors(cats_);
    emit category_changed(0);
}

void TagsState::Load_TagsCategories(const QStringList& sss)
{
    ::Load_TagsCategories(cats_, sss);
    emit category_changed(0);
}

int TagsState::add_tag()
{
    // The scan starts at the lowest number. With tags 1 to 5 in use and tag 3 removed, the next
    // add brings back 3 with its old colour.
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        TTagRec& t = cats_[size_t(k)];
        if (t.visible)
            continue;
        t.visible = true;
        t.capt = QStringLiteral("Tag_") + QString::number(k);
        emit category_changed(k);
        return k;
    }
    return 0;
}

void TagsState::remove_tag(int k)
{
    if (!is_visible(k))
        return;
    cats_[size_t(k)].visible = false;
    emit tag_removed(k);
    emit category_changed(k);
    // The filter runs again only when the removed tag was chosen; otherwise the display is left as
    // it is.
    if (quick_[k]) {
        quick_[k] = false;
        emit filter_changed();
        Filter_Lister_QUICK_by_Tags();
    }
}

void TagsState::rename_tag(int k, const QString& capt)
{
    if (!is_tag(k))
        return;
    cats_[size_t(k)].capt = capt;
    emit category_changed(k);
}

void TagsState::set_tag_color(int k, TAlphaColor color)
{
    if (!is_tag(k))
        return;
    // Alpha is forced to full, so 0x00112233 becomes 0xFF112233. The tag's bitmap is rebuilt from
    // the new colour before listeners hear of it.
    cats_[size_t(k)].color = color | 0xFF000000u;
    TagsCategories_Color_To_BMP(cats_, k);
    emit category_changed(k);
}

void TagsState::show_every_tag()
{
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
        cats_[size_t(k)].visible = true;
    emit category_changed(0);
}

TTagsSwithes_Cnt TagsState::Get_Favorites_In_List() const
{
    TTagsSwithes_Cnt counts;
    // This counts over Matrix_Orig, the whole catalogue, while the selected counts below use
    // Matrix, the displayed fonts. Each switch adds 0 or 1.
    for (const auto& fr : catalogue_.Matrix_Orig)
        if (fr)
            for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
                counts[k] += fr->Categories[k];
    return counts;
}

TTagsSwithes_Cnt TagsState::Get_Favorites_In_List_Selected() const
{
    TTagsSwithes_Cnt counts;
    for (const PFontRec fr : catalogue_.Matrix)
        if (fr && fr->Sel)
            for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
                counts[k] += fr->Categories[k];
    return counts;
}
