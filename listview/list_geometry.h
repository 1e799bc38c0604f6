#pragma once
// The coordinate system of the font list: rows of equal height stacked from List_Scroll_V, the
// clamps that keep the scroll position and each record's text offset in range, and the hit
// test that turns a point into a THitTestRec. Nothing else computes a row position.

#include "listview/tag_labels.h"
#include "listview/text_settings.h"
#include "records/font_rec.h"

#include <cstdint>
#include <vector>

// The values of THitTestRec's fields.
namespace HitZone { // ItemType
inline constexpr int32_t None = -1;
inline constexpr int32_t Row = 1;      // inside row idx
inline constexpr int32_t Boundary = 2; // on the boundary below row idx
} // namespace HitZone

namespace HitPart { // ItemType_Sub, inside a row
inline constexpr int32_t None = -1; // the sample text
inline constexpr int32_t Button = 1;
inline constexpr int32_t Title = 2;    // the title line
inline constexpr int32_t TagLabel = 3; // idx_Sub_n holds its tag number
} // namespace HitPart

namespace HitItem { // idx_Sub, which button or which bit of the title line
inline constexpr int32_t None = -1;
inline constexpr int32_t SlideTextButton = 3;
inline constexpr int32_t FontName = 4; // the font name on the title line
} // namespace HitItem

struct THitTestRec {
    int32_t ItemType = HitZone::None;
    int32_t ItemType_Sub = HitPart::None;
    int32_t idx = -1;
    int32_t idx_Sub = HitItem::None;
    int32_t idx_Sub_n = -1; // the tag number of the label hit
    bool operator==(const THitTestRec&) const = default;

    bool on_slide_text_button() const
    {
        return ItemType == HitZone::Row && ItemType_Sub == HitPart::Button && idx_Sub == HitItem::SlideTextButton;
    }
};

// Left, the absolute x; Top, the offset from the cell's bottom; Right, the width; Bottom, the height.
struct SlideButtonRect {
    int32_t Left = 0, Top = -14, Right = 25, Bottom = 12;
};

struct ListGeometry {
    static constexpr int kMinRecH = 50;
    static constexpr int kMaxRecH = 700;

    int32_t List_Rec_H = 100;
    int32_t Cell_H = 99;
    int32_t Cell_W = 0;
    int32_t Cell_X_offs = 0;
    int32_t Cell_Buttons_W = 0;
    int32_t Cell_Title_H = 16;
    bool F_Show_Titles = true;
    int32_t Cell_WhiteSpace_Top = 10;
    int32_t Cell_WhiteSpace_Bottom = 15;
    int32_t List_Scroll_V = 0;
    float List_Scroll_Vf = 0;
    float List_Scroll_V_Speed = 0;
    int32_t List_Bottom_Space = 20;
    bool List_Rec_H_Was_Changed = false;
    SlideButtonRect r_Btn_SlideText;
    // Size of the list bitmaps (the list control).
    int32_t width = 0;
    int32_t height = 0;
    // "Hide all extras": no titles, tag labels, row numbers or slide-text button.
    bool extras_hidden = false;

    // Hiding the extras leaves the title line's space, so the sample keeps its size and place.
    int title_h() const { return F_Show_Titles ? Cell_Title_H : 0; }
    bool titles_shown() const { return F_Show_Titles && !extras_hidden; }
    // The cell height of every sample font.
    int sample_font_height() const { return List_Rec_H - title_h() - Cell_WhiteSpace_Top - Cell_WhiteSpace_Bottom - 1; }
    int row_top(int i) const { return i * List_Rec_H + List_Scroll_V; }

    void set_List_Rec_H(int h)
    {
        List_Rec_H = h;
        Cell_H = h - 1;
    }
    // The row height for a sample size typed into the size box, within 50..700.
    int rec_h_for_font_size(int size) const;
    // "Cell spaces" on or off.
    void set_cell_spaces(bool on);
    bool cell_spaces() const { return Cell_WhiteSpace_Top != 0; }

    int Get_Item_At(int X, int Y, size_t N) const;
    void Correct_List_View_Range(size_t N);
    void Correct_Cell_View_Range(TFontRec& fr, const TextSettings& text) const;
    // The geometry part of resizing the list bitmaps to w × h.
    void Set_Sizes_of_BMPs(int w, int h);
    // The slide-text button shows on rows whose text is wider than the text area.
    bool slide_button_shown(const TFontRec& fr, const TextSettings& text) const;
    THitTestRec Get_Hit_Test(
        int X, int Y, const std::vector<PFontRec>& Matrix, const TextSettings& text, const TagTable& tags) const;
};
