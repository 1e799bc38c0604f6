/*
 * Drives the status-bar slider. draw renders its arrows into picture and emits drawn. A
 * left-button drag shifts the horizontal offset of every record in the catalogue's matrix by the
 * same amount. press stores each record's distance from the pointer, move reapplies those
 * distances at the new x and redraws the list, and release forgets them, so a move with no press
 * before it does nothing.
 */
#include "listview/text_slider.h"

#include "catalogue/catalogue.h"
#include "listview/list_view.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

TextSlider::TextSlider(Catalogue& catalogue, ListView& view) : catalogue_(catalogue), view_(view) { }

void TextSlider::draw(QSize size)
{
    // An empty size would give a null image, so the previous picture is kept.
    if (size.isEmpty())
        return;
    picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = color_from_tcolor(view_.look.colors.F_Slider_Color_Fore);
    c.setAlpha(200);
    draw_slide_arrows(p, c, 2, size.width() - 3, 7);
    p.end();
    emit drawn();
}

void TextSlider::press(Qt::MouseButton button, int x)
{
    if (button != Qt::LeftButton)
        return;
    Matrix_Shifts.clear();
    Matrix_Shifts.reserve(catalogue_.Matrix.size());
    // A press at x=100 on a record with Offs_X −20 stores 120; a move to x=130 then gives that
    // record Offs_X 10, so every record moves by the same 30.
    for (PFontRec fr : catalogue_.Matrix)
        Matrix_Shifts.push_back(x - fr->Offs_X);
}

void TextSlider::move(Qt::MouseButtons buttons, int x)
{
    if (!(buttons & Qt::LeftButton) || Matrix_Shifts.empty())
        return;
    // The bound on both sizes keeps the loop in range even if the matrix changed length during the
    // drag.
    const auto& M = catalogue_.Matrix;
    // Rows clamp their own offset while they are drawn.
    for (size_t i = 0; i < M.size() && i < Matrix_Shifts.size(); ++i)
        M[i]->Offs_X = x - Matrix_Shifts[i];
    view_.redraw();
}

void TextSlider::double_click()
{
    for (PFontRec fr : catalogue_.Matrix)
        fr->Offs_X = 0;
    view_.redraw();
}
