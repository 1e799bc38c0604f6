/*
 * Does the list's arithmetic on a few integers: the row height for a sample size, which row a y
 * falls in, the clamps of the vertical scroll and of each record's horizontal offset, and the hit
 * test. Rows are List_Rec_H apart starting at List_Scroll_V, which the clamps keep at zero or
 * below. Get_Hit_Test first looks for a boundary band between rows, then the row, then the slide
 * button, tag labels and title inside it; a later match overwrites ItemType_Sub, so the title wins
 * over the others.
 */
#include "listview/list_geometry.h"

#include "listview/label_fonts.h"
#include "persist/lang_text_ids.h"

#include <algorithm>
#include <cstdlib>

int ListGeometry::rec_h_for_font_size(int size) const
{
    // Summed in 64 bits so a huge typed size cannot overflow before the clamp; size 60 with titles
    // (16) and cell spaces 10 and 15 gives 60+16+10+15+1 = 102.
    const int64_t h = int64_t(size) + title_h() + Cell_WhiteSpace_Top + Cell_WhiteSpace_Bottom + 1;
    return int(std::clamp<int64_t>(h, kMinRecH, kMaxRecH));
}

void ListGeometry::set_cell_spaces(bool on)
{
    Cell_WhiteSpace_Top = on ? 10 : 0;
    Cell_WhiteSpace_Bottom = on ? 15 : 0;
}

int ListGeometry::Get_Item_At(int, int Y, size_t N) const
{
    // With List_Scroll_V -100 and List_Rec_H 100, Y 250 gives (250+100)/100 = row 3; a row past
    // the end gives -1.
    const int64_t i = (int64_t(Y) - List_Scroll_V) / List_Rec_H;
    return i < 0 || i > int64_t(N) - 1 ? -1 : int(i);
}

void ListGeometry::Correct_List_View_Range(size_t N)
{
    auto clamp_top = [this] {
        if (List_Scroll_V > 0) {
            List_Scroll_V = 0;
            List_Scroll_V_Speed = 0;
        }
    };
    clamp_top();
    // The lowest scroll leaves List_Bottom_Space pixels below the last row; the cast to int64_t
    // keeps the product of a long list from overflowing.
    const int64_t lowest = -int64_t(N) * List_Rec_H + height - List_Bottom_Space;
    if (List_Scroll_V < lowest) {
        List_Scroll_V = int32_t(std::max<int64_t>(lowest, INT32_MIN));
        List_Scroll_V_Speed = 0;
    }
    // The top clamp runs again because a short list makes lowest positive: 2 rows of 100 in a
    // 500-pixel list with 20 below give 280, which this resets to 0, so the first row stays at the
    // top.
    clamp_top();
}

void ListGeometry::Correct_Cell_View_Range(TFontRec& fr, const TextSettings& text) const
{
    const int W = fr.Font_Width_Curr;
    const int A = Cell_W - Cell_Buttons_W;
    int& o = fr.Offs_X;
    if (text.tab_columns_in_use() || text.F_TextAlign == 0) {
        // Left-aligned or tab-column text may move left until its right end is 10 pixels inside
        // the text area and never right of 0: Cell_W 800, buttons 40, width 1000 give a range of
        // -250..0.
        o = std::max(o, Cell_W - W - Cell_Buttons_W - 10);
        o = std::min(o, 0);
    } else if (text.F_TextAlign == 1) {
        if (W < A) {
            o = 0;
            return;
        }
        // Centred text keeps its middle within about half the overflow: width 1000 in an area of
        // 760 gives hw 500, ha 380 and a range of -130..120.
        const int hw = W / 2, ha = A / 2;
        o = std::max(o, ha - hw - 10);
        if (o - hw + ha > 0)
            o = hw - ha;
    } else if (text.F_TextAlign == 2) {
        if (W < A) {
            o = 0;
            return;
        }
        o = std::max(o, 0);
        // Right-aligned text moves only right, up to 10 pixels past its overflow: width 1000,
        // buttons 40, Cell_W 800 give 0..250.
        o = std::min(o, W + Cell_Buttons_W - Cell_W + 10);
    }
}

void ListGeometry::Set_Sizes_of_BMPs(int w, int h)
{
    width = w;
    height = h;
    Cell_W = w - Cell_X_offs;
    // The button sits 30 pixels left of the middle of the text area, 25 × 12, its top 14 pixels
    // above the cell's bottom.
    r_Btn_SlideText = { (Cell_W - Cell_Buttons_W) / 2 + Cell_X_offs - 30, -14, 25, 12 };
}

bool ListGeometry::slide_button_shown(const TFontRec& fr, const TextSettings& text) const
{
    // Only a read record has a width; a worker may still be writing that of any other.
    return fr.FontLoaded && !fr.Load_Error && !extras_hidden && (!text.tab_columns_in_use() || text.glyph_mode())
        && fr.Font_Width_Curr > Cell_W - Cell_X_offs - Cell_Buttons_W;
}

THitTestRec ListGeometry::Get_Hit_Test(
    int X, int Y, const std::vector<PFontRec>& Matrix, const TextSettings& text, const TagTable& tags) const
{
    THitTestRec r;
    const int64_t d = int64_t(Y) - List_Scroll_V;
    const int64_t R = List_Rec_H;
    const int64_t N = int64_t(Matrix.size());
    const bool in_cells = Cell_X_offs <= X && X < Cell_X_offs + Cell_W;
    // For d past the first 10 pixels the band covers d mod R in R-2..R-1 and 0..2: with R 100, d
    // 198..202 is the boundary below row 1, as (d-5)/R gives 1 for each. A point in the band never
    // counts as a row, even when the range check fails.
    if (d > 10 && std::llabs((d + 2) % R) < 5 && in_cells) {
        if (d / R >= 0 && d / R <= N - 1) {
            r.ItemType = HitZone::Boundary;
            r.idx = int32_t((d - 5) / R);
        }
        return r;
    }
    const int64_t i = d / R;
    if (!in_cells || i < 0 || i > N - 1)
        return r;
    r.ItemType = HitZone::Row;
    r.idx = int32_t(i);
    const TFontRec& fr = *Matrix[size_t(i)];
    const int top = int(i * R + List_Scroll_V);

    // Both x and y tests are strict, so the rectangle's edges themselves miss the button.
    if (slide_button_shown(fr, text) && r_Btn_SlideText.Left < X && X < r_Btn_SlideText.Left + 25 && top + Cell_H - 14 < Y
        && Y < top + Cell_H - 14 + 12) {
        r.ItemType_Sub = HitPart::Button;
        r.idx_Sub = HitItem::SlideTextButton;
    }
    if (extras_hidden)
        return r;
    const LabelFonts& fonts = LabelFonts::get();
    // The pills are laid out from 10 pixels inside the cell's right edge, as the row draws them;
    // the first pill whose padded box holds the point wins.
    for (const TagPill& p : layout_tag_pills(fr.Categories, tags, fonts.regular_metrics, Cell_X_offs + Cell_W - 10, lang_string(LangText::UnknownTag))) {
        if (p.x - p.w - 6 < X && X < p.x + 6 && top + R - 16 < Y && Y < top + R + p.h - 14) {
            r.ItemType_Sub = HitPart::TagLabel;
            r.idx_Sub_n = p.tag;
            break;
        }
    }
    if (F_Show_Titles && Y < top + Cell_Title_H) {
        r.ItemType_Sub = HitPart::Title;
        if (fr.FontLoaded && !fr.Load_Error) {
            // The name is clickable from 2 pixels in to 20 pixels past its bold width, and only on
            // a read record without a load error.
            const int w = fonts.bold_metrics.horizontalAdvance(fr.FontName);
            if (Cell_X_offs + 2 < X && X < Cell_X_offs + w + 20)
                r.idx_Sub = HitItem::FontName;
        }
    }
    return r;
}
