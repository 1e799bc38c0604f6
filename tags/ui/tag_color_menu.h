#pragma once
// The colour menu of a tag (a right click on its icon): the named web colours, each with a
// square of its colour, laid out in columns of 20 as the list counts them.

#include <QMenu>

class QToolButton;

class TagColorMenu : public QMenu {
    Q_OBJECT
public:
    explicit TagColorMenu(QWidget* parent = nullptr);

    // The colour items, in list order, and the column each stands in.
    const QList<QToolButton*>& items() const { return items_; }
    int column_of(const QToolButton* item) const;

signals:
    void color_chosen(const QColor& color);

private:
    QList<QToolButton*> items_;
};
