#pragma once
// The tags panel at the lower left of the main window, two pages:
// - "Tags": a row per tag in use with its icon (a click picks its colour), a check box that
//   sets or clears the tag on the selected fonts (grayed when only some carry it), "..." to
//   rename and "×" to remove it; below, adding a tag and clearing tags no longer in use (both
//   removals ask first);
// - "Filter by tags": a row per tag in use with the number of fonts carrying it; clicking
//   rows chooses the tags the list is filtered by.

#include "persist/lang_pack.h"
#include "records/tags_switches.h"

#include <QTabWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TagColorMenu;
class TagsState;
struct TagChangeResult;

class TagsPanel : public QTabWidget {
    Q_OBJECT
public:
    TagsPanel(TagsState& tags, QWidget* parent = nullptr);

    // The selection's tags in the check boxes: `favs` per tag, `F_Sel_Cnt` selected, and
    // whether the boxes may take clicks at all.
    void Set_Favorites_Checkboxes(const TTagsSwithes_Cnt& favs, int F_Sel_Cnt, bool enabled);
    // Icons, caption colours and counts of the filter page from the whole catalogue.
    void Set_Favorites_Filter_As_List_Present();
    // Rows shown exactly for the tags in use, stacked from the top, captions refreshed; the
    // tags page scrolls back to its top.
    void Realign_Tags_Controls();
    // The caption box over the row of tag k, with its caption selected.
    void start_caption_edit(int k);

    QCheckBox* check_box(int k) const { return rows_[size_t(k)].check; }
    QWidget* filter_row(int k) const { return filter_rows_[size_t(k)].row; }
    QLabel* filter_count(int k) const { return filter_rows_[size_t(k)].count; }
    QPushButton* add_button() const { return sbAddNewTag1; }
    // The colour menu, opened for the tag whose icon was right-clicked.
    TagColorMenu* color_menu() const { return pmColorsPresets1; }
    void open_color_menu(int k, const QPoint& global_pos);

signals:
    // A tag command could not store every change: the window says so.
    void store_failed(const TagChangeResult& result);
    // "Clear all filters": the list filter's text, the quick tag filter and the star filter go.
    void clear_all_filters();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct TagRow {
        QWidget* row = nullptr;
        QLabel* icon = nullptr;
        QCheckBox* check = nullptr;
        QToolButton* edit = nullptr;
        QToolButton* remove = nullptr;
        Qt::CheckState shown = Qt::Unchecked; // what the selection had when last shown
    };
    struct FilterRow {
        QWidget* row = nullptr;
        QLabel* icon = nullptr;
        QLabel* caption = nullptr;
        QLabel* count = nullptr;
    };
    void build_tags_page();
    void build_filter_page();
    void check_clicked(int k);
    // "×": the tag goes out of use once the user says yes.
    void remove_clicked(int k);
    // The tags not in use are cleared from the displayed fonts once the user says yes.
    void clear_false_tags_clicked();
    // A Yes/No question; true for Yes.
    bool ask(const QString& title, const QString& text);
    void hide_caption_edit();
    void apply_caption_edit();
    void pick_color(int k);
    void refresh_icons(int k);
    void paint_filter_rows();
    void report(const TagChangeResult& result);
    void apply_texts();

    TagsState& tags_;
    std::array<TagRow, TTagsSwithes::Last + 1> rows_ {};
    std::array<FilterRow, TTagsSwithes::Last + 1> filter_rows_ {};
    QScrollArea* ScrollBox1 = nullptr; // the tags page's rows
    QVBoxLayout* tag_rows_ = nullptr;
    QLineEdit* Edit_Categ1 = nullptr;
    int editing_ = 0;
    QPushButton* sbAddNewTag1 = nullptr;
    QPushButton* sbClear_Favorites_Errors1 = nullptr;
    QPushButton* sbClearAllFilters1 = nullptr;
    TagColorMenu* pmColorsPresets1 = nullptr;
    int color_menu_tag_ = 0;
    LangTextsRegistration texts_;
};
