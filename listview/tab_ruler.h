#pragma once
// The tab-stop ruler above the list: a press adds a stop or grabs the one near the pointer, a
// drag moves it (never left of 5), a right press removes it. The stops split the sample text
// into columns; the ruler draws into its own picture, which its strip only copies.

#include <QImage>
#include <QObject>

class ListView;

class TabRuler : public QObject {
    Q_OBJECT

public:
    explicit TabRuler(ListView& view);

    QImage bmpMarkers;
    int z1 = -1; // the stop being dragged

    void set_size(QSize size) { size_ = size; }
    void press(Qt::MouseButton button, int x);
    void move(Qt::MouseButtons buttons, int x);
    void release() { z1 = -1; }
    void Draw_Markers();
    // "Clear tabstop markers".
    void clear();

signals:
    void markers_drawn();

private:
    // The stops changed: the text's columns, the ruler and the list follow.
    void stops_changed();

    ListView& view_;
    QSize size_;
};

// Orders the stops ascending.
void Sort_TabStops(std::vector<int>& stops);
