#pragma once
// The Tab key in every window of the program: it never reaches a control. With the folder tree
// focused it gives the focus to the font list, with the list focused back to the tree, and
// anywhere else it does nothing. Installed on the application.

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
