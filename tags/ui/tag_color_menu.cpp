/*
 * Builds the tag colour menu as a single grid widget inside one QWidgetAction. Each named colour
 * that is not transparent becomes a tool button whose click emits color_chosen with that colour
 * and closes the menu.
 */
#include "tags/ui/tag_color_menu.h"

#include "tags/web_colors.h"

#include <QGridLayout>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

namespace {

QIcon color_square(const QColor& c)
{
    QPixmap square(16, 16);
    square.fill(c);
    QPainter p(&square);
    p.setPen(Qt::black);
    // With a one-pixel pen, the rectangle from 0 to 15 outlines the edge of the 16 by 16 square.
    p.drawRect(0, 0, 15, 15);
    return QIcon(square);
}

} // namespace

TagColorMenu::TagColorMenu(QWidget* parent) : QMenu(parent)
{
    auto* grid_widget = new QWidget(this);
    auto* grid = new QGridLayout(grid_widget);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(0);
    const QStringList& names = web_color_names();
    for (int i = 0; i < names.size(); ++i) {
        const QColor c = web_color(names[i]);
        // A skipped colour still uses up its index, so each other colour keeps the row i %
        // kWebColorsPerColumn and the column i / kWebColorsPerColumn that its place in the list
        // gives it.
        if (c.alpha() == 0)
            continue; // Transparent: counted, not offered
        auto* item = new QToolButton(grid_widget);
        item->setAutoRaise(true);
        item->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        item->setIcon(color_square(c));
        item->setText(names[i]);
        // Stored on the button so that column_of can read it back.
        item->setProperty("column", i / kWebColorsPerColumn);
        grid->addWidget(item, i % kWebColorsPerColumn, i / kWebColorsPerColumn, Qt::AlignLeft);
        connect(item, &QToolButton::clicked, this, [this, c] {
            emit color_chosen(c);
            close();
        });
        items_.append(item);
    }
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(grid_widget);
    addAction(action);
}

int TagColorMenu::column_of(const QToolButton* item) const
{
    return item->property("column").toInt();
}
