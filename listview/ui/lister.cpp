/*
 * Paints the shared picture and hands presses, moves, releases and keys to the ListInteraction
 * given to attach; before attach, these events do nothing. The mouse logic answers through
 * signals: cursor wishes, focus requests and a file drag request. start_file_drag turns that
 * request into a QDrag of the selected files' URLs and then calls file_drag_done. Wheel input is
 * passed on as whole notches or pixel scrolls for the owner to apply.
 */
#include "listview/ui/lister.h"

#include "catalogue/catalogue.h"
#include "listview/list_interaction.h"
#include "listview/list_view.h"
#include "listview/ui/list_cursors.h"
#include "platform/file_names.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>

TLister::TLister(QWidget* parent) : QWidget(parent)
{
    // Qt is told not to clear the background first, since the picture is painted straight over the
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Tracking delivers moves with no button held, so the mouse logic can change the cursor while
    // the pointer hovers.
    setMouseTracking(true);
}

void TLister::attach(ListInteraction& interaction, ListView& view, Catalogue& catalogue)
{
    interaction_ = &interaction;
    view_ = &view;
    catalogue_ = &catalogue;
    ListMouse& mouse = interaction.mouse;
    // The lambdas use this widget as context, so they are disconnected when the widget is
    // destroyed.
    connect(&mouse, &ListMouse::cursor_wanted, this, [this](ListCursor c) { setCursor(list_cursor(c)); });
    connect(&mouse, &ListMouse::focus_list, this, [this] { setFocus(Qt::MouseFocusReason); });
    connect(&mouse, &ListMouse::file_drag_requested, this, &TLister::start_file_drag);
}

void TLister::paintEvent(QPaintEvent*)
{
    if (!picture || picture->isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, *picture);
}

void TLister::resizeEvent(QResizeEvent*)
{
    emit resized();
}

void TLister::wheelEvent(QWheelEvent* e)
{
    e->accept();
    // Touchpads report pixel deltas, which are passed on unchanged; otherwise the angle delta is
    // gathered into notches by wheel_.
    if (!e->pixelDelta().isNull()) {
        emit pixel_scroll(e->pixelDelta().y());
        return;
    }
    wheel_.add(e->angleDelta().y(), [this](int direction) { emit wheel_notch(direction); });
}

void TLister::mousePressEvent(QMouseEvent* e)
{
    if (interaction_)
        interaction_->mouse.Lister_MouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void TLister::mouseMoveEvent(QMouseEvent* e)
{
    if (interaction_)
        interaction_->mouse.Lister_MouseMove(e->buttons(), e->modifiers(), e->position().toPoint());
}

void TLister::mouseReleaseEvent(QMouseEvent* e)
{
    if (interaction_)
        interaction_->mouse.Lister_MouseUp(e->button());
}

void TLister::keyPressEvent(QKeyEvent* e)
{
    // Keys the list logic does not handle go to QWidget, which lets them travel on to the parent.
    if (interaction_ && interaction_->keys.Lister_KeyDown(e->key(), e->modifiers()))
        e->accept();
    else
        QWidget::keyPressEvent(e);
}

void TLister::focusInEvent(QFocusEvent*)
{
    // Each focus change asks the view for a redraw, so the picture can follow whether the list has
    // the focus.
    if (view_)
        view_->request_redraw();
}

void TLister::focusOutEvent(QFocusEvent*)
{
    if (view_)
        view_->request_redraw();
}

QImage file_drag_picture(ListView& view, const Catalogue& catalogue)
{
    constexpr int kW = 500, kH = 300;
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(color_from_tcolor(view.look.style.BackList_color));
    // Each selected row takes List_Rec_H pixels, stacked from the top of the image.
    const int R = view.geometry.List_Rec_H;
    int y = 0;
    QPainter p(&image);
    for (PFontRec fr : catalogue.Matrix) {
        if (!fr->Sel)
            continue;
        // Once the rows reach the bottom of the image, the rest are not drawn.
        if (y >= kH)
            break;
        view.painter.renderer.Draw_List_Item(p, *fr, y, kW, kH);
        y += R;
    }
    p.end();
    // The image is cut to the rows drawn: 3 selected rows of 40 px give 500×120. With none
    // selected, the result is a 1 px strip rather than an empty image.
    return y < kH ? image.copy(0, 0, kW, std::max(y, 1)) : image;
}

void TLister::start_file_drag()
{
    if (!interaction_)
        return;
    QList<QUrl> urls;
    // Each selected path is turned into a file URI.
    for (const QString& path : interaction_->selection.selected_file_names())
        urls.append(QUrl::fromEncoded(file_uri(path)));
    // With no file names no drag is started, but file_drag_done still runs below.
    if (!urls.isEmpty()) {
        auto* data = new QMimeData;
        data->setUrls(urls);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->setPixmap(QPixmap::fromImage(file_drag_picture(*view_, *catalogue_)));
        const QPixmap keep = hand_keep_cursor().pixmap();
        drag->setDragCursor(keep, Qt::CopyAction);
        drag->setDragCursor(keep, Qt::MoveAction);
        // exec runs its own event loop until the drop ends; copy is the default when the target
        // accepts both actions.
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }
    // The drop may have moved files away: their records go.
    interaction_->mouse.file_drag_done();
}
