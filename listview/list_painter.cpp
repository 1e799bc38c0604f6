#include "listview/list_painter.h"

#include "catalogue/catalogue.h"
#include "listview/label_fonts.h"
#include "persist/lang_text_ids.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The mark in the bottom-left corner of an empty list: two letters in bold "Tahoma", 70
// pixels, their box's top 70 pixels above the bottom. The face that stands in for "Tahoma" may
// be taller or have wider bearings, so the letters are moved to lie whole inside the list, as
// close to the corner as the layout box puts them (a text box starts a sixth of the size in).
QPainterPath watermark_path(int h)
{
    QFont mark(QStringLiteral("Tahoma"));
    mark.setPixelSize(70);
    mark.setBold(true);
    QPainterPath path;
    path.addText(QPointF(-10 + 70 / 6.0, h - 70 + QFontMetrics(mark).ascent()), mark, QStringLiteral("Ln"));
    const QRectF ink = path.boundingRect();
    return path.translated(std::max(0.0, 2 - ink.left()), std::min(0.0, h - 2 - ink.bottom()));
}

} // namespace

void shift_image_rows(QImage& image, int dy)
{
    const int h = image.height();
    if (dy == 0 || std::abs(dy) >= h)
        return;
    const qsizetype bpl = image.bytesPerLine();
    uchar* bits = image.bits();
    if (dy > 0)
        std::memmove(bits + dy * bpl, bits, size_t((h - dy) * bpl));
    else
        std::memmove(bits, bits - dy * bpl, size_t((h + dy) * bpl));
}

ListPainter::ListPainter(ListGeometry& geometry, const TextSettings& text, const ListLook& look, const Catalogue& catalogue)
    : renderer(geometry, text, look), g_(geometry), text_(text), look_(look), catalogue_(catalogue)
{
}

void ListPainter::Set_Sizes_of_BMPs(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (bmpList1.size() != QSize(width, height)) {
        bmpList1 = QImage(width, height, QImage::Format_RGB32);
        bmpList1.fill(color_from_tcolor(look_.style.BackList_color));
        bmpList1_Overlay = bmpList1.copy();
    }
    g_.Set_Sizes_of_BMPs(width, height);
}

void ListPainter::Draw_List(int ScrolledBy)
{
    if (bmpList1.isNull() || creating_)
        return;
    const std::vector<PFontRec>& M = catalogue_.Matrix;
    const int64_t N = int64_t(M.size());
    const int64_t total = N * g_.List_Rec_H + g_.List_Bottom_Space;
    if (total > 0) {
        F_Scroll_Thumb_H = int(std::nearbyint(double(g_.height) / double(total) * scroll_bar_height));
        F_Scroll_Thumb_H = std::max(F_Scroll_Thumb_H, 10);
    }
    int top = 0, bottom = bmpList1.height();
    if (ScrolledBy != 0) {
        // The shifted picture is not composed on its own: the screen shows nothing before
        // this call returns to the event loop, when the band is drawn as well.
        shift_image_rows(bmpList1, ScrolledBy);
        if (ScrolledBy > 0)
            bottom = std::min(ScrolledBy, bottom);
        else
            top = std::max(bmpList1.height() + ScrolledBy, 0);
    }
    // Rows reaching into the band are drawn whole: a row cut at the band's edge would keep a
    // stale part if its record changed since the last drawing.
    QPainter p(&bmpList1);
    p.fillRect(QRect(0, top, bmpList1.width(), bottom - top), color_from_tcolor(look_.style.BackList_color));
    const THitTestRec first = g_.Get_Hit_Test(g_.Cell_X_offs, top, M, text_, look_.tags);
    for (int64_t i = std::max(first.idx, 0), yy = i * g_.List_Rec_H + g_.List_Scroll_V; yy < bottom && i <= N - 1;
         ++i, yy += g_.List_Rec_H)
        renderer.Draw_List_Item(p, *M[size_t(i)], int(yy), bmpList1.width(), bmpList1.height());
    p.end();
    Draw_List_Overlay();
}

void ListPainter::redraw_row(PFontRec fr)
{
    if (bmpList1.isNull() || creating_ || !fr || fr->idx_Showing < 0)
        return;
    const auto& M = catalogue_.Matrix;
    if (size_t(fr->idx_Showing) >= M.size() || M[size_t(fr->idx_Showing)] != fr)
        return;
    const int yy = g_.row_top(fr->idx_Showing);
    if (yy >= bmpList1.height() || yy + g_.List_Rec_H <= 0)
        return;
    QPainter p(&bmpList1);
    renderer.Draw_List_Item(p, *fr, yy, bmpList1.width(), bmpList1.height());
    p.end();
    overlay_.request();
}

void ListPainter::show_note(const QString& note)
{
    if (bmpList1_Overlay.isNull())
        return;
    QPainter p(&bmpList1_Overlay);
    p.setPen(Qt::black);
    p.drawText(QPoint(bmpList1_Overlay.width() - 200, 10 + p.fontMetrics().ascent()), note);
    p.end();
    emit presented();
}

void ListPainter::Draw_List_Overlay()
{
    overlay_.cancel();
    if (creating_ || bmpList1.isNull())
        return;
    bmpList1_Overlay = bmpList1.copy();
    QPainter p(&bmpList1_Overlay);
    const int w = bmpList1_Overlay.width(), h = bmpList1_Overlay.height();
    if (catalogue_.Matrix.empty()) {
        const QString msg = catalogue_.F_Loading_List() ? lang_string(LangText::LoadingTheList) + QStringLiteral("...")
            : !catalogue_.Matrix_Orig.empty()                ? lang_string(LangText::NoFontsMatchFilter)
                                                             : lang_string(LangText::EmptyListHint);
        QFont f = p.font();
        f.setPointSize(12);
        p.setFont(f);
        p.setPen(QColor(0xA6, 0xCA, 0xF0));
        const QFontMetrics m(f);
        p.drawText(QPoint(w / 2 - m.horizontalAdvance(msg) / 2, h / 3 + m.ascent()), msg);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(watermark_path(h), QColor(0x87, 0xCE, 0xEB, 50));
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setBrush(Qt::NoBrush);
    draw_hints(p);
    if (middle_scrolling && Slider_Pos != 0) {
        const QPoint& a = Mouse_At_Last_Point;
        p.setPen(QPen(QColor(0x46, 0x82, 0xB4), 1.0));
        p.setBrush(QColor(0x46, 0x82, 0xB4, 50));
        p.drawEllipse(QRectF(a.x() - 4, a.y() - 4, 8, 8));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x46, 0x82, 0xB4, 50), 1.0));
        p.drawLine(a, Mouse_At_Last_Point2);
    }
    p.end();
    emit presented();
}

void ListPainter::draw_hints(QPainter& p)
{
    const auto& M = catalogue_.Matrix;
    if (M.empty())
        return;
    HintScene scene;
    scene.width = bmpList1_Overlay.width();
    scene.height = bmpList1_Overlay.height();
    scene.cell_h = g_.Cell_H;
    scene.cell_x = g_.Cell_X_offs;
    scene.resize = hints.Help_Resize_Now;
    scene.slide = hints.Help_ScrollHorz_Now && (text_.glyph_mode() || !text_.tab_columns_in_use());
    scene.font_name = hints.Help_FntName && hints.font_name_opens_info;
    if (!scene.resize && !scene.slide && !scene.font_name)
        return;
    // The visible rows from the one hit at y0.
    const auto visible_rows = [&](int y0) {
        std::vector<HintRow> rows;
        const THitTestRec first = g_.Get_Hit_Test(g_.Cell_X_offs, y0, M, text_, look_.tags);
        for (int64_t i = std::max(first.idx, 0); i < int64_t(M.size()); ++i) {
            const int64_t y = i * g_.List_Rec_H + g_.List_Scroll_V;
            if (y >= scene.height)
                break;
            const TFontRec& fr = *M[size_t(i)];
            rows.push_back({ int(rows.size()), int(y), fr.FontLoaded && fr.Font_Width_Curr > g_.Cell_W });
        }
        return rows;
    };
    scene.rows = visible_rows(5);
    if (scene.font_name)
        scene.rows_below_first = visible_rows(g_.Cell_H + 5);
    draw_help_hints(p, scene, place_help_hints(scene, HintTexts()));
}
