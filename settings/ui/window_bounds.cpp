/*
 * Converts stored WindowBounds into a window's geometry and back. apply_window_bounds fills in
 * unset fields: the size from the default and the position centred on the primary screen. It then
 * raises the size to the window's minimum, picks the screen area the rectangle overlaps most, and
 * moves and shrinks the rectangle to fit inside that area. window_bounds reads the normal geometry
 * of a maximized or full-screen window, so that state is never stored as a size.
 */
#include "settings/ui/window_bounds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

// A fresh main window takes this share of the screen in each direction.
constexpr double kMainWindowScreenDivisor = 1.28;

QRect primary_screen_rect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, a fixed 1024 x 768 rectangle at the origin is used.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// `r` moved (and, if larger, shrunk) to lie wholly inside `area`.
QRect moved_inside(QRect r, const QRect& area)
{
    r.setWidth(std::min(r.width(), area.width()));
    r.setHeight(std::min(r.height(), area.height()));
    // The upper bound is the last left edge that keeps the right edge inside. For an area 1920
    // wide starting at 0 and a width of 800, the bound is 1120. Because the width was first cut to
    // the area's width, the bound never falls below area.left(), which std::clamp requires.
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height() + 1));
    return r;
}

// The available area of the screen `r` overlaps most, or of the one nearest to it.
QRect nearest_screen_area(const QRect& r)
{
    QRect best;
    qint64 best_overlap = -1;
    qint64 best_distance = std::numeric_limits<qint64>::max();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const QRect common = area.intersected(r);
        const qint64 overlap = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        const QPoint d = area.center() - r.center();
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        // Larger overlap wins. On equal overlap, such as zero for a rectangle off every screen,
        // the smaller squared centre distance wins. A full tie keeps the earlier screen.
        if (overlap > best_overlap || (overlap == best_overlap && distance < best_distance)) {
            best = area;
            best_overlap = overlap;
            best_distance = distance;
        }
    }
    // With no screens, best stays a null, invalid QRect.
    return best.isValid() ? best : primary_screen_rect();
}

} // namespace

QSize main_window_default_size()
{
    const QRect s = primary_screen_rect();
    // For example, 1920 x 1080 gives 1500 x 844, since 1080 / 1.28 = 843.75, which rounds to 844.
    return QSize(int(std::lround(s.width() / kMainWindowScreenDivisor)), int(std::lround(s.height() / kMainWindowScreenDivisor)));
}

void apply_window_bounds(QWidget& window, const WindowBounds& b, QSize default_size)
{
    const QRect screen = primary_screen_rect();
    const int width = b.width == WindowBounds::kUnsetBound ? default_size.width() : b.width;
    const int height = b.height == WindowBounds::kUnsetBound ? default_size.height() : b.height;
    // Centring always uses the primary screen. With a screen 1920 wide at 0 and a width of 1500,
    // left = 0 + 960 - 750 = 210.
    const int left = b.left == WindowBounds::kUnsetBound ? screen.left() + screen.width() / 2 - width / 2 : b.left;
    const int top = b.top == WindowBounds::kUnsetBound ? screen.top() + screen.height() / 2 - height / 2 : b.top;
    QRect r(left, top, std::max(width, window.minimumWidth()), std::max(height, window.minimumHeight()));
    r = moved_inside(r, nearest_screen_area(r));
    window.resize(r.size());
    window.move(r.topLeft());
}

WindowBounds window_bounds(const QWidget& window)
{
    const QRect r = window.isMaximized() || window.isFullScreen() ? window.normalGeometry() : window.geometry();
    // For a normal window, the frame position is stored together with the client size. This is the
    // pair that move and resize take in apply_window_bounds.
    const QPoint at = window.isMaximized() || window.isFullScreen() ? r.topLeft() : window.pos();
    return { at.x(), at.y(), r.width(), r.height() };
}
