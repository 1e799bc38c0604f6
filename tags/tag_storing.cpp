// Changing the tags of fonts: the switches in the records and the folders' tag files together.
// A font whose file could not be written keeps its old switches, so that what the list shows
// is what the next start reads.

#include "tags/tags_state.h"

#include "catalogue/catalogue.h"
#include "persist/tag_batch.h"
#include "persist/tag_file.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// What was stored for which file: by folder (as text, the way the batch tells folders apart),
// then by file name as section headers match it (without regard to case). Other records of
// the same file (the file loaded twice, or names differing in case only, which share a
// section) take the stored value too.
template <typename T>
class StoredFiles {
public:
    void put(const TFontRec& fr, const T& value) { folders_[fr.Dir][fr.FName.toCaseFolded()] = value; }

    template <typename F>
    void apply_to(const Catalogue& c, F&& set) const
    {
        if (folders_.isEmpty())
            return;
        for (const auto& fr : c.Matrix_Orig) {
            if (!fr)
                continue;
            const auto folder = folders_.constFind(fr->Dir);
            if (folder == folders_.cend())
                continue;
            const auto file = folder->constFind(fr->FName.toCaseFolded());
            if (file != folder->cend())
                set(*fr, *file);
        }
    }

private:
    QHash<QString, QHash<QString, T>> folders_;
};

} // namespace

TagChangeResult TagsState::Stars_SetUnset(int fav_id, int val)
{
    TagChangeResult r;
    if (catalogue_.F_is_System_Fonts_List_Loaded()) {
        r.status = TagChangeResult::InstalledFontsShown;
        return r;
    }
    if (fav_id < TTagsSwithes::First || fav_id > TTagsSwithes::Last) {
        r.status = TagChangeResult::NoSuchTag;
        return r;
    }
    if (!cats_[size_t(fav_id)].visible && val != 0) {
        r.status = TagChangeResult::TagNotVisible;
        return r;
    }
    std::vector<PFontRec> selected;
    for (const PFontRec fr : catalogue_.Matrix)
        if (fr && fr->Sel)
            selected.push_back(fr);

    // A toggle is decided once for the whole selection, before any font changes: a mixed
    // selection gets the tag on all, never some of it inverted.
    bool invert = false;
    bool value = val > 0;
    if (val < 0) {
        size_t with = 0;
        for (const PFontRec fr : selected)
            with += fr->Categories[fav_id];
        if (with > 0 && with < selected.size())
            value = true;
        else
            invert = true;
    }
    std::vector<std::pair<TFontRec*, bool>> fonts;
    fonts.reserve(selected.size());
    for (const PFontRec fr : selected)
        fonts.emplace_back(fr, invert ? !fr->Categories[fav_id] : value);
    return store_tag(fav_id, fonts);
}

TagChangeResult TagsState::store_tag(int tag, const std::vector<std::pair<TFontRec*, bool>>& fonts)
{
    TagChangeResult r;
    TagBatchUpdate batch(tag);
    QStringList folders;
    for (const auto& [fr, wanted] : fonts) {
        batch.apply(fr->Dir, fr->FName, wanted);
        if (folders.isEmpty() || folders.back() != fr->Dir)
            folders << fr->Dir;
    }
    batch.finish();

    std::vector<bool> failed(fonts.size());
    for (const qsizetype i : batch.unstored())
        failed[size_t(i)] = true;
    StoredFiles<bool> stored;
    for (size_t i = 0; i < fonts.size(); ++i) {
        TFontRec& fr = *fonts[i].first;
        if (failed[i]) {
            r.unstored_files << record_file_path(fr);
            continue;
        }
        r.changed += fr.Categories[tag] != fonts[i].second;
        fr.Categories[tag] = fonts[i].second;
        stored.put(fr, fonts[i].second);
    }
    stored.apply_to(catalogue_, [tag](TFontRec& fr, bool value) { fr.Categories[tag] = value; });
    r.unwritten_folders = batch.unwritten_folders();
    if (!fonts.empty()) {
        folders.removeDuplicates();
        emit tag_files_changed(folders);
        emit tags_changed();
    }
    return r;
}

TagChangeResult TagsState::clear_false_tags()
{
    TagChangeResult r;
    StoredFiles<TTagsSwithes> stored;
    QStringList folders;
    // Only the displayed fonts: fonts hidden by a filter are left as they are.
    for (const PFontRec fr : catalogue_.Matrix) {
        if (!fr)
            continue;
        TTagsSwithes wanted = fr->Categories;
        for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
            if (!cats_[size_t(k)].visible)
                wanted[k] = false;
        if (wanted == fr->Categories)
            continue;
        if (const TagFileWrite written = store_tags_of_file(fr->Dir, fr->FName, wanted); !written.ok()) {
            r.unstored_files << record_file_path(*fr);
            const bool known = std::any_of(r.unwritten_folders.begin(), r.unwritten_folders.end(),
                [&](const TagFolderProblem& p) { return p.folder == fr->Dir; });
            if (!known)
                r.unwritten_folders.append({ fr->Dir, written });
            continue;
        }
        fr->Categories = wanted;
        ++r.changed;
        stored.put(*fr, wanted);
        if (folders.isEmpty() || folders.back() != fr->Dir)
            folders << fr->Dir;
    }
    stored.apply_to(catalogue_, [](TFontRec& fr, const TTagsSwithes& value) { fr.Categories = value; });
    if (r.changed > 0) {
        folders.removeDuplicates();
        emit tag_files_changed(folders);
        emit tags_changed();
    }
    return r;
}

TagsState::FalseTags TagsState::false_tags() const
{
    FalseTags f;
    TTagsSwithes carried;
    for (const PFontRec fr : catalogue_.Matrix) {
        if (!fr)
            continue;
        bool has = false;
        for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
            if (fr->Categories[k] && !cats_[size_t(k)].visible) {
                has = true;
                carried[k] = true;
            }
        f.fonts += has;
    }
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
        if (carried[k])
            f.tags.append(k);
    return f;
}
