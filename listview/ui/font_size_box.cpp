/*
 * Shows the height as painted text and keeps a hidden line edit that a press opens over the same
 * rectangle. The edit's keys return through eventFilter. Enter emits the typed text through
 * size_entered and then done, and Esc emits done alone. Losing the focus hides the edit again and
 * repaints the box.
 */
#include "listview/ui/font_size_box.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr int kLeftMargin = 10;

} // namespace

FontSizeBox::FontSizeBox(QWidget* parent) : QWidget(parent), edtFontSize1(new QLineEdit(this))
{
    setObjectName(QStringLiteral("pbFontSize1"));
    setCursor(Qt::IBeamCursor);
    setFixedWidth(80);
    edtFontSize1->setObjectName(QStringLiteral("edtFontSize1"));
    // Typing is limited to whole numbers from 0 to 99999.
    edtFontSize1->setValidator(new QIntValidator(0, 99999, edtFontSize1));
    edtFontSize1->setAlignment(Qt::AlignCenter);
    edtFontSize1->setFont(QFont(QStringLiteral("Tahoma")));
    edtFontSize1->installEventFilter(this);
    edtFontSize1->hide();
}

QRect FontSizeBox::entry_rect() const
{
    const int h = edtFontSize1->sizeHint().height();
    // The entry has the edit's natural height, is centred vertically and starts 10 px from the
    // left: a box of 80×30 with a hint height of 20 gives QRect(10, 5, 70, 20).
    return QRect(kLeftMargin, height() / 2 - h / 2, width() - kLeftMargin, h);
}

void FontSizeBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = entry_rect();
    p.fillRect(rect(), palette().button());
    p.fillRect(r, palette().base());
    QFont f = font();
    // The text is 8 px shorter than the entry, with a floor of 8 px: a 20 px entry gives 12 px
    // text.
    f.setPixelSize(std::max(r.height() - 8, 8));
    p.setFont(f);
    p.setPen(palette().color(QPalette::Link));
    // With no height_shown set, the box shows "0 pt".
    const QString s = QString::number(height_shown ? height_shown() : 0) + QStringLiteral(" pt");
    p.drawText(QRect(r.left(), r.top() + 3, r.width(), r.height() - 3), Qt::AlignHCenter | Qt::AlignTop, s);
}

void FontSizeBox::mousePressEvent(QMouseEvent*)
{
    edtFontSize1->setGeometry(entry_rect());
    edtFontSize1->setText(QString::number(height_shown ? height_shown() : 0));
    // The text starts out selected, so typing replaces it.
    edtFontSize1->selectAll();
    edtFontSize1->show();
    edtFontSize1->setFocus(Qt::MouseFocusReason);
}

bool FontSizeBox::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == edtFontSize1) {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit size_entered(edtFontSize1->text());
                // The repaint shows whatever height_shown returns after size_entered has been
                // handled.
                update();
                emit done();
                return true;
            }
            if (key == Qt::Key_Escape) {
                emit done();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            // Enter and Esc leave the edit visible; it is hidden only here, when the focus moves
            // away.
            edtFontSize1->hide();
            update();
        }
    }
    return QWidget::eventFilter(watched, e);
}
