#pragma once
// Drawing the page's two sliders, the zoom and the cell size: a five-sided marker on a panel.

#include <QColor>
#include <QImage>

struct ScaleScene {
    int marker = 0;          // x of the marker's tip
    bool faded = false;      // the marker drawn translucent (the zoom follows the view)
    bool framed = false;     // a light-grey frame around the slider
    QColor background;
};

void Draw_Scale(QImage& bmp, const ScaleScene& scene);
