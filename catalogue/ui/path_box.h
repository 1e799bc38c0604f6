#pragma once
// The path box above the folder tree: it suggests folders of the file system as the user
// types, Enter asks to open the typed path, and a triple click selects the whole path.

#include <QLineEdit>

class PathBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PathBox(QWidget* parent = nullptr);

signals:
    void open_requested(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    // Presses counted toward a triple click: each within 500 ms of the one before.
    quint64 TripleClick_Time = 0;
    int TripleClick_Count = 0;
};
