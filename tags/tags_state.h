#pragma once
// The tags of the catalogue's fonts and what the user does with them: setting, clearing and
// toggling a tag on the selected fonts (stored in the folders' tag files), the tag categories,
// the counts per tag, the quick tag filter and the star filter. No windows: the tags panel,
// the list and the menus call these and listen to the signals.
//
// The switches of the records and the tag files are kept the same: a font whose tag file
// cannot be written keeps the switches it had, and the caller is told which fonts and folders
// could not be stored.

#include "persist/tag_file_update.h"
#include "records/tags_switches.h"
#include "tags/tag_categories.h"

#include <QObject>
#include <QStringList>

#include <utility>
#include <vector>

class Catalogue;
struct TFontRec;

struct TagChangeResult {
    enum Status {
        Done,
        InstalledFontsShown, // the installed fonts are listed by name: no file to tag
        TagNotVisible,       // only clearing is allowed for a tag that is not in use
        NoSuchTag,           // not a tag number 1..30
    };
    Status status = Done;
    int changed = 0;             // fonts whose switches changed and were stored
    QStringList unstored_files;  // fonts whose change could not be stored (left as they were)
    QList<TagFolderProblem> unwritten_folders; // folders whose tag file could not be read or written, and why

    bool stored_all() const { return status == Done && unstored_files.isEmpty(); }
};

class TagsState : public QObject {
    Q_OBJECT

public:
    // Categories start with random colours from `random` (the system's when empty).
    explicit TagsState(Catalogue& catalogue, const RandomBelow& random = {});

    // --- categories
    const TTagsCategories& TagsCategories() const { return cats_; }
    const TTagRec& category(int k) const;
    bool is_visible(int k) const;
    int visible_count() const;
    // Reading the settings: the default colours of tags 1 to 10 first, then the stored keys.
    void apply_default_tag_colors();
    void Load_TagsCategories(const QStringList& sss);
    QStringList TagsCategories_key_list() const { return ::TagsCategories_key_list(cats_); }
    // The lowest tag not in use becomes visible as "Tag_" and its number (its colour stays);
    // returns it, or 0 when all 30 are in use. The panel starts editing its caption.
    int add_tag();
    // The tag goes out of use: unchosen in the quick filter (which then runs again). Fonts keep
    // it in their switches and files until the false-tag cleanup.
    void remove_tag(int k);
    void rename_tag(int k, const QString& capt);
    // A colour picked for a tag (from the colour dialog or the named colours): stored opaque.
    void set_tag_color(int k, TAlphaColor color);
    // The command line has no tags panel that could hide tags: every tag is settable there.
    void show_every_tag();

    // --- switches of the fonts
    // Sets (val 1), clears (0) or toggles (-1) tag fav_id on every selected displayed font, in
    // display order, and stores it in the fonts' folders. A toggle is decided once: a selection
    // where some have the tag and some do not gets it on all; otherwise every font is inverted.
    TagChangeResult Stars_SetUnset(int fav_id, int val);
    // Clears the tags that are not in use on the displayed fonts and stores each changed font.
    TagChangeResult clear_false_tags();
    // What clear_false_tags would clear: how many displayed fonts carry tags not in use, and
    // which tags those are, in tag order.
    struct FalseTags {
        int fonts = 0;
        QList<int> tags;
    };
    FalseTags false_tags() const;

    // --- counts
    // Per tag, the fonts of the whole catalogue carrying it.
    TTagsSwithes_Cnt Get_Favorites_In_List() const;
    // Per tag, the selected displayed fonts carrying it.
    TTagsSwithes_Cnt Get_Favorites_In_List_Selected() const;

    // --- filters
    const TTagsSwithes& Quick_Tags_Filter() const { return quick_; }
    // A row of the filter page clicked: the tag is chosen or unchosen, the star filter goes
    // off and the quick filter runs.
    void toggle_quick_tag(int k);
    // The chosen tags as a whole (the command line's --tags): the star filter goes off and the
    // quick filter runs.
    void set_quick_tags(const TTagsSwithes& tags);
    // Only tag f chosen, and the filter runs; f outside 1..30 only empties the choice.
    void Set_Single_Tag_Filter(int f);
    // Empties the choice and shows the whole catalogue again (clearing all filters).
    void clear_quick_filter();
    // Displays the fonts of the whole catalogue, in load order, that carry every chosen tag (all
    // fonts when none is chosen); hidden fonts lose their selection.
    void Filter_Lister_QUICK_by_Tags();
    // "Filter by Stars": on keeps only the starred displayed fonts (in their order); off displays
    // the whole catalogue in load order, dropping any other filter and sort.
    bool star_filter() const;
    void set_star_filter(bool on);
    void A_StarFilter() { set_star_filter(!star_filter()); }
    // Another filter shows fonts of the whole catalogue: the star filter's check goes off
    // (without a run of its own), so it neither lies nor hides the next fonts loaded.
    void drop_star_filter();

signals:
    // Switches of fonts changed, or fonts came with theirs (a load): the list and the counters
    // are drawn again.
    void tags_changed();
    // The tag files of these folders were written (before tags_changed): the folder tree looks
    // again at whether they hold one.
    void tag_files_changed(const QStringList& folders);
    // Caption, colour or visibility of tag k changed (k = 0: of every tag).
    void category_changed(int k);
    // Tag k went out of use: the filter window clears it from its tag criteria.
    void tag_removed(int k);
    // The chosen tags of the quick filter or the star filter changed (row highlights, checks).
    void filter_changed();

private:
    // Stores `wanted` for the fonts of `fonts` (one entry each) through one batch of tag `tag`.
    TagChangeResult store_tag(int tag, const std::vector<std::pair<TFontRec*, bool>>& fonts);
    void quick_filter_reset();

    Catalogue& catalogue_;
    TTagsCategories cats_;
    TTagsSwithes quick_;
};
