/*
 * Applies the sample-text controls to the list view: each function changes view_.text or
 * view_.geometry, then calls what the change needs among Prepare_F_Substrings, reset_offsets,
 * text_settings_changed, redraw and List_Rec_H_Do_Changed. reset_offsets clears the horizontal
 * offset of every record in Matrix_Orig, filtered-out ones included. The in-place box functions
 * work out where the text editor goes and the pixel size its face needs to match a row.
 */
#include "listview/sample_text.h"

#include "catalogue/catalogue.h"
#include "listview/list_view.h"
#include "platform/font_handle.h"

#include <algorithm>

SampleText::SampleText(Catalogue& catalogue, ListView& view) : catalogue_(catalogue), view_(view) { }

QStringList SampleText::builtin_presets()
{
    return {
        QStringLiteral("1234567890 ABCDEXYZ abcdexyz"),
        QStringLiteral("1234567890 АБВГДЕЖЩЭЮЯ абвгдежщэюя"),
        QStringLiteral("1234567890 ABCDEFGHIJGLMNOPQRSTUVWXYZ abcdefghijglmnopqrstuvwxyz"),
        QStringLiteral("1234567890 АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя"),
    };
}

void SampleText::reset_offsets()
{
    // Null entries are skipped.
    for (const auto& fr : catalogue_.Matrix_Orig)
        if (fr)
            fr->Offs_X = 0;
}

void SampleText::commit(const QString& text)
{
    view_.text.F_SampleText = text;
    view_.text.Prepare_F_Substrings();
    // In glyph mode the new text is stored, but the offsets are kept and the list is not redrawn.
    if (!view_.text.glyph_mode()) {
        reset_offsets();
        view_.redraw();
    }
    // Every measured width is out of date now.
    view_.List_Rec_H_Do_Changed(true);
}

PresetMenu SampleText::preset_menu() const
{
    PresetMenu m;
    m.items = F_SamplesTemplateList;
    const bool glyphs = view_.text.glyph_mode();
    // Adding is offered only when the current text is not a preset yet, deleting only when it is;
    // glyph mode disables both.
    const bool present = F_SamplesTemplateList.contains(view_.text.F_SampleText, Qt::CaseSensitive);
    for (const QString& item : F_SamplesTemplateList)
        m.checked.append(!glyphs && item == view_.text.F_SampleText);
    m.add_enabled = !glyphs && !present;
    m.delete_enabled = !glyphs && present;
    return m;
}

void SampleText::pick_preset(const QString& text)
{
    view_.text.F_SampleText = text;
    view_.text.Prepare_F_Substrings();
    view_.List_Rec_H_Do_Changed(true);
    // A preset is a text to see: glyph mode ends (the switch redraws).
    set_glyph_mode(false);
}

void SampleText::add_current_to_presets()
{
    // No duplicate check here; preset_menu disables adding while the text is already a preset.
    F_SamplesTemplateList.append(view_.text.F_SampleText);
}

void SampleText::delete_current_from_presets()
{
    // removeAll drops every copy, so duplicate presets go together.
    F_SamplesTemplateList.removeAll(view_.text.F_SampleText);
}

void SampleText::set_glyph_mode(bool on)
{
    view_.text.F_Show_Template_as_Glyps_from_Fonts = on;
    emit glyph_mode_changed(on); // the window lays out again: the ruler may come or go
    reset_offsets();
    view_.redraw();
    view_.List_Rec_H_Do_Changed(true);
}

int SampleText::sample_font_height() const
{
    return view_.geometry.sample_font_height();
}

void SampleText::apply_font_size(const QString& typed)
{
    ListGeometry& g = view_.geometry;
    bool ok = false;
    const int v = typed.trimmed().toInt(&ok);
    // A row height other than Cell_H + 1 switches the resize hint off.
    const int h = g.rec_h_for_font_size(ok ? v : 28);
    if (h != g.Cell_H + 1)
        view_.painter.hints.Help_Resize = false;
    g.set_List_Rec_H(h);
    view_.List_Rec_H_Do_Changed(true);
    view_.redraw();
}

void SampleText::Set_Text_Align(int al)
{
    // Example: 1 and 2 are kept; 3 or -1 become 0.
    view_.text.F_TextAlign = uint8_t(al == 1 || al == 2 ? al : 0);
    view_.text_settings_changed();
    reset_offsets();
    view_.redraw();
}

void SampleText::set_text_mode(int mode)
{
    // Example: 5 becomes 2, -1 becomes 0.
    view_.text.F_DrawText_UNICODE_ANSI = uint8_t(std::clamp(mode, 0, 2));
    view_.redraw();
    view_.List_Rec_H_Do_Changed(true);
}

void SampleText::toggle_case(bool upper)
{
    uint8_t& c = view_.text.F_DrawText_Case;
    const uint8_t mine = upper ? 2 : 1;
    // Example: c 1 and upper pressed gives 2; pressing upper again gives 0.
    c = c == mine ? 0 : mine;
    view_.text.Prepare_F_Substrings();
    view_.text_settings_changed();
    view_.redraw();
    // Both button states come from the one value, so at most one is on.
    emit case_changed(c == 2, c == 1);
}

void SampleText::set_show_titles(bool on)
{
    view_.geometry.F_Show_Titles = on;
    view_.cell_layout_changed();
}

void SampleText::show_tab_stops(bool on)
{
    view_.text.F_TabStops_Show = on;
    view_.text.Prepare_F_Substrings();
    emit tab_stops_shown(on);
    view_.redraw();
}

void SampleText::set_cell_spaces(bool on, bool redraw)
{
    view_.geometry.set_cell_spaces(on);
    // Both paths take a fresh snapshot for the workers; only the redraw path also draws and
    // announces the font size.
    if (redraw)
        view_.cell_layout_changed();
    else
        view_.text_settings_changed();
}

namespace {

// The face of the text box when it is opened from the menu.
constexpr char16_t kMenuBoxFace[] = u"Tahoma";

// The pixel size at which the installed face answering to `family` has a cell `height` pixels
// high, by the rule every row's font follows; `height` when no face answers.
int installed_pixel_size(const QString& family, int height)
{
    LOGFONTW lf;
    lf.lfHeight = height;
    set_logfont_face_name(lf, family);
    const std::unique_ptr<FontHandle> font = CreateFontIndirectW(lf, QString());
    // Falls back to height when the font cannot be made.
    return font ? int(font->pixel_em()) : height;
}

} // namespace

InPlaceBox SampleText::in_place_box(int row)
{
    const ListGeometry& g = view_.geometry;
    const int h = sample_font_height();
    // row is not checked, so it must be an index into Matrix.
    TFontRec& fr = *catalogue_.Matrix[size_t(row)];
    // The row's own sample font; a font that cannot be made shows as its name's installed face.
    const std::shared_ptr<SizedFont> font = view_.painter.renderer.sample_font(fr);
    // Inside the row's cell below its title: 2 pixels in from the left, as wide as the cell
    // without its buttons and 2 pixels less, and 5 pixels taller than the sample font.
    return { QRect(g.Cell_X_offs + 2, g.row_top(row) + g.title_h() + g.Cell_WhiteSpace_Top - 2,
                 g.Cell_W - g.Cell_Buttons_W - 2, h + 5),
        fr.FontName, fr.Font_Props.StyleName, font ? int(font->handle().pixel_em()) : installed_pixel_size(fr.FontName, h) };
}

InPlaceBox SampleText::menu_box() const
{
    const ListGeometry& g = view_.geometry;
    const int h = sample_font_height();
    const QString face = QString::fromUtf16(kMenuBoxFace);
    // As wide as the row box but fixed at y 5, with no style, so the regular face is shown.
    return { QRect(g.Cell_X_offs + 2, 5, g.Cell_W - g.Cell_Buttons_W - 2, h + 5), face, QString(), installed_pixel_size(face, h) };
}
