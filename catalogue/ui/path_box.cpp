#include "catalogue/ui/path_box.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace {

constexpr quint64 kTripleClickMs = 500;

} // namespace

PathBox::PathBox(QWidget* parent) : QLineEdit(parent)
{
    auto* folders = new QFileSystemModel(this);
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders->setRootPath(QString());
    auto* completer = new QCompleter(folders, this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    setCompleter(completer);
}

void PathBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (completer() && completer()->popup()->isVisible()) {
            // The suggestions are showing: the completer closes them and takes a highlighted
            // one into the box once this returns; then what the box holds is opened, so one
            // Enter does it either way.
            e->ignore();
            QTimer::singleShot(0, this, [this] { emit open_requested(text()); });
            return;
        }
        emit open_requested(text());
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void PathBox::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    const auto now = quint64(QDateTime::currentMSecsSinceEpoch());
    TripleClick_Count = now - TripleClick_Time <= kTripleClickMs ? TripleClick_Count + 1 : 1;
    TripleClick_Time = now;
    if (TripleClick_Count >= 3) {
        selectAll();
        TripleClick_Count = 0;
    }
}
