#pragma once
// The size box of the tool bar: shows the sample font height followed by " pt"; a press opens
// an entry for a new height, Enter applies it, Esc or leaving it closes it unapplied.

#include <QWidget>

#include <functional>

class QLineEdit;

class FontSizeBox : public QWidget {
    Q_OBJECT

public:
    explicit FontSizeBox(QWidget* parent = nullptr);

    // The height the box shows.
    std::function<int()> height_shown;
    QLineEdit* entry() const { return edtFontSize1; }

signals:
    void size_entered(const QString& typed);
    // Esc, or Enter after applying: the list takes the focus back.
    void done();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QRect entry_rect() const;

    QLineEdit* edtFontSize1;
};
