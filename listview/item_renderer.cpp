/*
 * Paints one row of the font list. ItemRenderer keeps references to the list geometry, the text
 * settings and the look. Draw_List_Item is the entry point: it skips rows that are off screen,
 * marks records whose file has gone as load errors, paints the background, selection and
 * separator, and then draws either an error text, a "Loading" placeholder that queues the record,
 * or the loaded row. draw_loaded_row sizes the font, stores the text width in the record, lays the
 * text out character by character (split into tab columns at spaces when tab layout is on) and
 * paints each character through paint_character. It then adds edge fades, the title line, the tag
 * pills and the slide button.
 */
#include "listview/item_renderer.h"

#include "glyphs/text_measure.h"
#include "listview/label_fonts.h"
#include "listview/list_icons.h"
#include "outline/paint_mcurves.h"
#include "persist/lang_text_ids.h"
#include "platform/file_names.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {

enum class Align { Left, Center, Right };

// Text placed as the row's text output places it: x is the left end, the centre or the right
// end, y the top of the text's cell.
void text_at(QPainter& p, const QFontMetrics& m, int x, int y, const QString& s, Align a)
{
    const int w = m.horizontalAdvance(s);
    // With x = 100 and a width of 40: Left draws from 100, Center from 80, Right from 60.
    const int left = a == Align::Left ? x : a == Align::Center ? x - w / 2 : x - w;
    p.drawText(QPoint(left, y + m.ascent()), s);
}

QColor with_alpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

uint32_t opaque_argb(TColor c)
{
    // Forces full alpha, whatever alpha the converted colour carries.
    return color_from_tcolor(c).rgba() | 0xFF000000u;
}

const QColor kGrey(0x80, 0x80, 0x80);
const QColor kRed(0xFF, 0, 0);

// A record's file as the user reads paths here.
// What names the record on a row that shows no sample: its path, or the font name of a record
// that has no path. Bytes of a file name that are not UTF-8 show as U+FFFD.
QString record_caption(const TFontRec& fr)
{
    const QString path = record_file_path(fr);
    return path.isEmpty() ? fr.FontName : shown_name(QDir::toNativeSeparators(path));
}

// The first match of each filter string in `s` drawn from `left`, marked yellow with an orange
// underline.
void highlight_matches(QPainter& p, const QFontMetrics& m, const QStringList& filters, const QString& s, int left, int yy)
{
    for (const QString& f : filters) {
        if (f.isEmpty())
            continue;
        // Only the first case-insensitive match of each filter is marked. Several filters may mark
        // overlapping spans.
        const qsizetype pos = s.indexOf(f, 0, Qt::CaseInsensitive);
        if (pos < 0)
            continue;
        // The match's x comes from the width of the text before it, measured in the metrics the
        // text is drawn with.
        const int x0 = left + m.horizontalAdvance(s.left(pos));
        const int w = m.horizontalAdvance(s.mid(pos, f.size()));
        const int h = m.height();
        // The fill reaches 3 pixels below the text, down to the underline.
        p.fillRect(QRectF(x0, yy, w, h + 3), QColor(0xFF, 0xFF, 0));
        p.setPen(QPen(QColor(0xFF, 0xA5, 0), 2.0));
        p.drawLine(QPointF(x0, yy + h + 3), QPointF(x0 + w, yy + h + 3));
    }
}

} // namespace

ItemRenderer::ItemRenderer(const ListGeometry& geometry, const TextSettings& text, const ListLook& look)
    : g_(geometry), text_(text), look_(look)
{
}

void ItemRenderer::prepare_label_fonts()
{
    const LabelFonts& fonts = LabelFonts::get();
    // The scratch image is local and is dropped on return. The only work done is drawing the
    // sample's characters once in each label font.
    QImage scratch(64, 16, QImage::Format_RGB32);
    QPainter p(&scratch);
    const QString sample = lang_string(LangText::Loading) + QStringLiteral(" 0123456789 /.-_ ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz");
    for (const QFont& f : { fonts.regular, fonts.bold }) {
        p.setFont(f);
        p.drawText(QPoint(0, 12), sample);
    }
}

void ItemRenderer::Draw_List_Item(QPainter& p, TFontRec& fr, int yy, int Owner_Width, int Owner_Height)
{
    (void)Owner_Width;
    (void)Owner_Height;
    // Skips a row only when it starts below the list or lies wholly above it. With List_Rec_H =
    // 40, a row at yy = -40 is still drawn and one at -41 is not. Nothing is drawn while
    // `creating` is set.
    if (yy > g_.height || yy < -g_.List_Rec_H || creating)
        return;
    // This method only sets Load_Error and never clears it.
    if (!fr.Dir.isEmpty() && !fr.FName.isEmpty() && !path_exists(record_file_path(fr)))
        fr.Load_Error = true;

    const int X = g_.Cell_X_offs, W = g_.Cell_W, H = g_.Cell_H, B = g_.Cell_Buttons_W;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // One pixel larger each way, so the background also covers the separator line at yy + H.
    p.fillRect(QRect(X, yy, W + 1, H + 1), color_from_tcolor(look_.style.BackList_color));
    // The selection tint leaves out the button strip of width B.
    if (fr.Sel)
        p.fillRect(QRect(X, yy, W - B, H), look_.dark_theme ? QColor(0x12, 0x2D, 0x4F, 100) : QColor(0xB0, 0xE0, 0xE6, 100));
    // The separator: a 1-pixel line along the row's last pixel line.
    p.fillRect(QRect(X, yy + H, W, 1), with_alpha(color_from_tcolor(look_.colors.F_Splitter_Color), 20));

    const LabelFonts& fonts = LabelFonts::get();
    p.setFont(fonts.regular);
    const QFontMetrics& m = fonts.regular_metrics;
    if (fr.Load_Error) {
        p.setPen(kRed);
        text_at(p, m, W / 2, yy + H / 3, lang_string(LangText::FontFileUnreadable), Align::Center);
        text_at(p, m, X + 5, yy + 1, record_caption(fr), Align::Left);
    } else if (fr.FontLoaded) {
        draw_loaded_row(p, fr, yy);
    } else {
        p.setPen(kGrey);
        // A record is queued only while FontLoadQuery is false and a queue callback is set.
        if (!fr.FontLoadQuery && queue_record)
            queue_record(&fr);
        text_at(p, m, W / 2, yy + H / 3, lang_string(LangText::Loading), Align::Center);
        // A file record's face name is written by the worker reading it; only a name-only
        // record has its name from the start.
        text_at(p, m, X + 5, yy + 1, record_caption(fr), Align::Left);
    }
    p.restore();
}

std::shared_ptr<SizedFont> ItemRenderer::sample_font(TFontRec& fr)
{
    // A positive height is the cell: ascent and descent together fill the sample height.
    fr.LFontW.lfHeight = g_.sample_font_height();
    // Set on every paint, because the same LFontW may have been left at draft quality or another
    // height by the measuring functions.
    fr.LFontW.lfQuality = ANTIALIASED_QUALITY;
    return fonts_.get(fr);
}

void ItemRenderer::draw_loaded_row(QPainter& p, TFontRec& fr, int yy)
{
    const int X = g_.Cell_X_offs, W = g_.Cell_W, H = g_.Cell_H, B = g_.Cell_Buttons_W;
    const std::shared_ptr<SizedFont> font = sample_font(fr);
    // With no font the text is empty, the width is 0 and the character loop draws nothing.
    const QString s = font ? row_text(fr, text_.row_text_choice()) : QString();
    const TextMode mode = TextMode(text_.F_DrawText_UNICODE_ANSI);
    fr.Font_Width_Curr = font ? font->text_width(s, mode) : 0;
    // Called once this paint's width is stored in Font_Width_Curr.
    g_.Correct_Cell_View_Range(fr, text_);
    const bool tabs = text_.tab_layout();
    // Tab layout ignores the row's horizontal slide offset.
    if (tabs)
        fr.Offs_X = 0;

    const std::vector<int>& stops = text_.F_TabStops;
    const QStringList& words = text_.F_Substrings;
    const int nstops = int(stops.size());
    const uint8_t align = text_.F_TextAlign;
    auto word_width = [&](qsizetype k) { return font->text_width(words[k], mode); };
    // The right edge stops at the button strip.
    Clip clip { X, yy, X + W + 1 - B, yy + H + 1 };
    int x = X + fr.Offs_X + 5;
    if (tabs) {
        // stops[0] is read without a size check, so tab layout needs at least one stop.
        clip.right = stops[0];
        if (!words.isEmpty()) {
            const int w0 = word_width(0);
            // With X = 0, stops[0] = 200 and a first word 60 wide, centre alignment starts at 70,
            // right alignment at 135 and left alignment at 5.
            x = align == 1 ? X + stops[0] / 2 - w0 / 2 : align == 2 ? X + stops[0] - w0 - 5 : X + 5;
        }
    } else if (align == 1) {
        // With X = 0, W - B = 400, a width of 100 and no offset, centred text starts at 150.
        x = X + fr.Offs_X + (W - B) / 2 - fr.Font_Width_Curr / 2;
    } else if (align == 2) {
        x = X + fr.Offs_X + W - B - fr.Font_Width_Curr - 5;
    }

    const int y = yy + g_.title_h() + g_.Cell_WhiteSpace_Top;
    // These track how far the characters run past the clip on each side. The starting values
    // 999999 and 0 mean that nothing was cut.
    int leftmost = 999999, rightmost = 0;
    std::vector<std::pair<int, int>> cut_spans; // column edges a character crosses: x, clip top
    p.save();
    auto set_clip = [&] { p.setClipRect(QRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top)); };
    set_clip();
    int k = 0;
    for (qsizetype i = 0; font && i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        // A space after the first character opens the next column while any stop is left; the
        // space itself is neither drawn nor advanced. With stops {100, 200}, "Aa Bb Cc" puts "Bb"
        // at 100 and "Cc" at 200. A third space would be drawn as an ordinary character.
        if (tabs && i > 0 && c == u' ' && k <= nstops - 1) {
            // Past the last stop, the column ends at W - X - B.
            const int next = k + 1 < nstops ? stops[size_t(k + 1)] : W - X - B;
            const int stop = stops[size_t(k)];
            clip.left = stop;
            // Entry k + 1 of words is the word that starts after this space. With fewer words than
            // spaces, the text starts at the stop itself.
            if (k + 1 < words.size()) {
                const int w = word_width(k + 1);
                // The same alignment rules as the first column, except that right alignment keeps
                // no 5-pixel margin.
                x = align == 1 ? stop + (next - stop) / 2 - w / 2 : align == 2 ? next - w : stop;
            } else {
                x = stop;
            }
            // The last column, and any column whose stop lies past the button strip, ends at the
            // strip.
            clip.right = k == nstops - 1 || stops[size_t(k + 1)] > W + X - B ? W + X - B : stops[size_t(k + 1)];
            set_clip();
            ++k;
            continue;
        }
        // Each UTF-16 unit is mapped to a glyph by the text mode.
        const uint16_t index = font->glyph_index(c, mode);
        const int cw = font->advance(index);
        if (x < clip.left && x < leftmost)
            leftmost = x;
        if (x + cw > clip.right && x + cw > rightmost)
            rightmost = x + cw;
        // Only characters that overlap the column are painted, and the clip trims the part outside
        // it.
        if (x + cw > clip.left && x < clip.right) {
            paint_character(p, *font, index, x, y);
            // Only a painted character cut by a column edge marks it: one faint line per edge,
            // however many characters lie beyond.
            if (text_.F_TabStops_Show) {
                if (x + cw > clip.right)
                    cut_spans.emplace_back(clip.right, clip.top);
                if (x < clip.left)
                    cut_spans.emplace_back(clip.left, clip.top);
            }
        }
        // The position advances whether or not the character was painted.
        x += cw;
    }
    p.restore();
    // The marks are drawn after restore, so the column clip does not cut them.
    if (!cut_spans.empty()) {
        p.setPen(QPen(with_alpha(color_from_tcolor(look_.colors.F_Splitter_Color), 50), 1.0));
        for (const auto& [cx, top] : cut_spans)
            p.drawLine(QPointF(cx - 0.5, top + 5), QPointF(cx - 0.5, yy + H + 1 - 5));
    }
    draw_edge_fades(p, fr, yy, leftmost, rightmost);
    if (g_.titles_shown())
        draw_title_line(p, fr, yy);
    if (!g_.extras_hidden)
        draw_tag_labels(p, fr, yy);
    if (g_.slide_button_shown(fr, text_))
        draw_slide_button(p, yy);
}

void ItemRenderer::paint_character(QPainter& p, SizedFont& font, uint16_t index, int x, int y)
{
    const TStylePreset& st = look_.style;
    // A missing glyph is flagged only outside glyph mode with the indicator on. It gets no stroke
    // and is filled red even when fill is off.
    const bool missing = !text_.glyph_mode() && text_.F_Indicate_Empty_Glyphs && index == MISSING_GLYPH;
    if (st.Stroke_On && !missing) {
        if (const TArray_MultiCurves& curves = font.curves(index); !curves.empty()) {
            // A copy is moved into place, so the font's cached curves keep their own coordinates.
            TArray_MultiCurves moved = curves;
            Offset_mCurves(moved, x + st.Stroke_OffsX, y + st.Stroke_OffsY, 0, 0, 1.0f);
            const uint32_t stroke = opaque_argb(st.Stroke_Color);
            // The contours lie on whole pixels, that is on pixel edges: a stroke of odd width
            // centred there would cover two half pixels. Half a pixel over it covers whole ones.
            const double grid = st.Stroke_Size % 2 != 0 ? 0.5 : 0.0;
            // A stroke of 3 shifts the drawing by 0.5 pixel; a stroke of 2 does not shift it.
            p.translate(grid, grid);
            Paint_mCurves(p, st.Fill_On ? stroke : 0, stroke, 0, false, float(st.Stroke_Size), moved);
            p.translate(-grid, -grid);
        }
    }
    if (st.Fill_On || missing) {
        const QRgb color = missing ? kRed.rgb() : color_from_tcolor(st.Fill_color).rgb();
        // The images are cached by font, glyph index and colour.
        const GlyphImage& g = images_.get(font, index, color);
        if (!g.image.isNull())
            p.drawImage(QPoint(x + g.offset.x(), y + g.offset.y()), g.image);
    }
}

void ItemRenderer::draw_edge_fades(QPainter& p, const TFontRec& fr, int yy, int leftmost, int rightmost)
{
    const int X = g_.Cell_X_offs, W = g_.Cell_W, H = g_.Cell_H, B = g_.Cell_Buttons_W;
    QColor bg = color_from_tcolor(look_.style.BackList_color);
    if (fr.Sel) {
        const QColor s = look_.dark_theme ? QColor(0x12, 0x2D, 0x4F) : QColor(0xB0, 0xE0, 0xE6);
        // The fade colour is the selection colour moved 100/256 of the way toward the background.
        // With 0xB0 against 0xFF: 176 + floor(79 × 100 / 256) = 206.
        auto mix = [](int sc, int bc) { return sc + int(std::floor((bc - sc) * 100.0 / 256.0)); };
        bg = QColor(mix(s.red(), bg.red()), mix(s.green(), bg.green()), mix(s.blue(), bg.blue()));
    }
    const QColor clear = with_alpha(bg, 0);
    // The fade width is how far the text ran left of x = 0, clamped to 1–50 pixels: -30 gives 30,
    // -80 gives 50.
    if (leftmost < 0) {
        const int w = std::clamp(-leftmost, 1, 50);
        QLinearGradient grad(X - 1, 0, X - 1 + w + 1, 0);
        grad.setColorAt(0, bg);
        grad.setColorAt(1, clear);
        p.fillRect(QRect(X - 1, yy, w, H - 1), grad);
    }
    // The overrun is measured past W - B. With W - B = 400 and rightmost = 420 the fade is 20
    // pixels wide.
    if (rightmost > 0) {
        const int w = std::clamp(rightmost - (W - B), 1, 50);
        const int left = X + W - w - B;
        QLinearGradient grad(left, 0, left + w + 1, 0);
        grad.setColorAt(0, clear);
        grad.setColorAt(1, bg);
        p.fillRect(QRect(left + 1, yy, w, H - 1), grad);
    }
}

void ItemRenderer::draw_title_line(QPainter& p, const TFontRec& fr, int yy)
{
    const int X = g_.Cell_X_offs, W = g_.Cell_W, H = g_.Cell_H, B = g_.Cell_Buttons_W;
    const LabelFonts& fonts = LabelFonts::get();
    const QFontMetrics& m = fonts.regular_metrics;
    const QFontMetrics& bm = fonts.bold_metrics;
    const bool filtering = !text_.F_Lister_Filter_Text.isEmpty();
    const auto& places = text_.F_Lister_Filter_Text_Places;

    p.setFont(fonts.regular);
    p.setPen(QColor(0xAA, 0xAA, 0xAA));
    // The row's showing position, counted from 1.
    text_at(p, m, X + 5, yy + H - 12, QString::number(fr.idx_Showing + 1), Align::Left);

    int title_end = X + 1; // where the name, badges and counts end
    if (!fr.FontName.isEmpty()) {
        p.setFont(fonts.bold);
        if (const QImage* icon = ListIcons::get().font_type(fr.Font_Props.Font_Type))
            p.drawImage(X + 1, yy + 1, *icon);
        // places[0], [1] and [2] choose whether filter matches are marked in the face name, the
        // file name and the folder.
        if (filtering && places[0])
            highlight_matches(p, bm, text_.F_Lister_Filter_Text, fr.FontName, X + 15, yy);
        const int w = bm.horizontalAdvance(fr.FontName);
        const int h = bm.height();
        const QColor link(0x55, 0x77, 0xDD);
        p.setPen(link);
        text_at(p, bm, X + 15, yy, fr.FontName, Align::Left);
        p.setRenderHint(QPainter::Antialiasing, false);
        // The underline is drawn with antialiasing off, then antialiasing is turned back on for
        // the rest of the row.
        p.drawLine(X + 15, yy + h, X + 15 + w, yy + h);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setFont(fonts.regular);
        p.setPen(kGrey);
        text_at(p, m, X + 15, yy + 14, fr.Font_Props.FamilyName + u' ' + fr.Font_Props.StyleName, Align::Left);

        // The badges start 25 pixels past the name's width and step 14 pixels each.
        int x = X + w + 25;
        const uint32_t st = fr.Font_Props.Styles;
        struct Badge {
            uint32_t bit;
            QString text;
            QColor color;
        };
        const QColor pink(0xFF, 0xBD, 0xDD);
        // Bit 32 shows " H " when the weight is above 700 (for example 800) and " B " otherwise.
        const Badge badges[] = {
            { 32, fr.LFontW.lfWeight > 700 ? QStringLiteral(" H ") : QStringLiteral(" B "), QColor(0xD3, 0xE5, 0xF8) },
            { 1, QStringLiteral(" I "), QColor(0xFF, 0xD4, 0xBF) },
            { 2, QStringLiteral(" U "), pink },
            { 4, QStringLiteral(" N "), pink },
            { 8, QStringLiteral(" O "), pink },
            { 16, QStringLiteral(" S "), pink },
        };
        p.setPen(Qt::black);
        for (const Badge& b : badges) {
            if (!(st & b.bit))
                continue;
            p.fillRect(QRect(x, yy, m.horizontalAdvance(b.text), m.height()), b.color);
            text_at(p, m, x, yy, b.text, Align::Left);
            x += 14;
        }
        x += 10;
        QString count = QString::number(fr.GlyphsCount);
        // The real count is shown in brackets only when it is larger than GlyphsCount, with a
        // negative GlyphsCount taken as 0.
        if (fr.GlyphsCountReal > uint32_t(std::max(fr.GlyphsCount, 0)))
            count += QStringLiteral(" [") + QString::number(fr.GlyphsCountReal) + u']';
        p.setPen(kGrey);
        text_at(p, m, x, yy, count, Align::Left);
        title_end = x + m.horizontalAdvance(count);
    }

    p.setFont(fonts.regular);
    p.setPen(kGrey);
    // The width of "Cyr" sets the right-hand layout: the mark, the icons and the path all keep
    // clear of it.
    const int cc = m.horizontalAdvance(QStringLiteral("Cyr"));
    if (!fr.Dir.isEmpty() && !fr.FName.isEmpty()) {
        // Reserves room for the "Cyr" mark plus the two 20-pixel icon slots left of it.
        const int cw = cc + 49;
        const int xr = X + W - B - cw - 5;
        // A path longer than the room right of the counts loses the start of its folder, then
        // the start of its file name, to an ellipsis: the name and counts stay readable.
        const int room = std::max(xr - title_end - 10, 0);
        QString name = shown_name(fr.FName);
        QString dir = shown_folder(fr.Dir);
        if (m.horizontalAdvance(name) > room) {
            // The file name is too wide even alone, so it is elided from the left and the folder
            // is dropped.
            name = m.elidedText(name, Qt::ElideLeft, room);
            dir.clear();
        } else {
            // Otherwise the folder gets whatever room the file name leaves.
            dir = m.elidedText(dir, Qt::ElideLeft, room - m.horizontalAdvance(name));
        }
        const int fw = m.horizontalAdvance(name);
        const int dw = m.horizontalAdvance(dir);
        if (filtering && places[1])
            highlight_matches(p, m, text_.F_Lister_Filter_Text, name, xr - fw, yy);
        if (filtering && places[2])
            highlight_matches(p, m, text_.F_Lister_Filter_Text, dir, xr - fw - dw, yy);
        p.setPen(kGrey);
        // The name ends at xr, and the folder ends where the name begins.
        text_at(p, m, xr, yy, name, Align::Right);
        text_at(p, m, xr - fw, yy, dir, Align::Right);
    }
    text_at(p, m, X + W - cc - 5, yy, QStringLiteral("Cyr"), Align::Left);
    // A record without Cyrillic gets a red line through its "Cyr" mark.
    if (!fr.Font_Props.Is_Cyrillic) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(kRed);
        p.drawLine(X + W - cc - 8, yy + 7, X + W - 2, yy + 7);
        p.setRenderHint(QPainter::Antialiasing, true);
    }
    if (fr.F_is_Installed_Font)
        p.drawImage(X + W - cc - 24, yy - 2, ListIcons::get().installed);
    if (fr.F_is_System_Font)
        p.drawImage(X + W - cc - 44, yy - 2, ListIcons::get().system);
}

void ItemRenderer::draw_tag_labels(QPainter& p, const TFontRec& fr, int yy)
{
    const int X = g_.Cell_X_offs, W = g_.Cell_W, H = g_.Cell_H;
    const LabelFonts& fonts = LabelFonts::get();
    p.setFont(fonts.regular);
    for (const TagPill& t : layout_tag_pills(fr.Categories, look_.tags, fonts.regular_metrics, X + W - 10, lang_string(LangText::UnknownTag))) {
        // Each pill spans t.w plus 6 pixels of padding on each side. The half-pixel shift puts its
        // 1-pixel outline on pixel centres.
        const QRectF pill(t.x - t.w - 6 - 0.5, yy + H - 14 - 0.5, t.w + 12, t.h);
        p.setPen(QPen(t.known ? QColor(0, 0, 0, 50) : QColor(0xFF, 0, 0, 50), 1.0));
        p.setBrush(t.known ? with_alpha(t.color, 200) : QColor(0xFF, 0, 0, 30));
        p.drawRoundedRect(pill, 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(t.known ? QColor(Qt::white) : kRed);
        text_at(p, fonts.regular_metrics, t.x - t.w, yy + H - 15, t.label, Align::Left);
    }
}

QString shown_folder(const QString& Dir)
{
    // Adds the trailing slash only when it is missing.
    return shown_name(QDir::toNativeSeparators(Dir.endsWith(u'/') ? Dir : Dir + u'/'));
}

void draw_slide_arrows(QPainter& p, const QColor& c, double x0, double x1, double cy)
{
    // Arrow heads 2.5 line widths long and wide, as filled caps at both ends.
    const double head = 2.5 * 3.0;
    p.setPen(QPen(c, 3.0, Qt::SolidLine, Qt::FlatCap));
    // The shaft stops where the heads begin, so its flat ends do not poke past the points.
    p.drawLine(QPointF(x0 + head, cy), QPointF(x1 - head, cy));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const QPointF left[3] = { { x0, cy }, { x0 + head, cy - head / 2 }, { x0 + head, cy + head / 2 } };
    const QPointF right[3] = { { x1, cy }, { x1 - head, cy - head / 2 }, { x1 - head, cy + head / 2 } };
    p.drawPolygon(left, 3);
    p.drawPolygon(right, 3);
    p.setBrush(Qt::NoBrush);
}

void ItemRenderer::draw_slide_button(QPainter& p, int yy)
{
    // A 25 × 12 box whose top is 14 pixels above the row's bottom edge. The arrows run 1 pixel
    // inside its ends, at its vertical middle.
    const QRectF box(g_.r_Btn_SlideText.Left - 0.5, yy + g_.Cell_H - 14 - 0.5, 25, 12);
    draw_slide_arrows(p, color_from_tcolor(look_.colors.F_Slider_Color_Fore), box.left() + 1, box.left() + 25 - 1, box.top() + 6);
}
