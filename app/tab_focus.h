#pragma once
// The Tab key in the main window: it never reaches a control there. With the folder tree
// focused it gives the focus to the font list, with the list focused back to the tree, and
// anywhere else in the main window it does nothing. The other windows and dialogs keep the
// usual Tab order, so their fields can be reached from the keyboard. Installed on the
// application.

#include <QObject>

class QWidget;

class TabFocus : public QObject {
public:
    TabFocus(QWidget& tree, QWidget& list, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget& tree_;
    QWidget& list_;
};
