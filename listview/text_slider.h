#pragma once
// The small slider in the status bar that slides the sample texts of all rows sideways at
// once; a double click brings every text back to its start.

#include <QImage>
#include <QObject>

#include <vector>

class Catalogue;
class ListView;

class TextSlider : public QObject {
    Q_OBJECT

public:
    TextSlider(Catalogue& catalogue, ListView& view);

    QImage picture;
    // Per displayed record during a drag: the press x minus its offset.
    std::vector<int> Matrix_Shifts;

    void draw(QSize size);
    void press(Qt::MouseButton button, int x);
    void move(Qt::MouseButtons buttons, int x);
    void release() { Matrix_Shifts.clear(); }
    void double_click();

signals:
    void drawn();

private:
    Catalogue& catalogue_;
    ListView& view_;
};
