#include "catalogue/ui/path_box.h"

#include "catalogue/folder_suggestions.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringListModel>
#include <QTimer>

namespace {

constexpr quint64 kTripleClickMs = 500;

} // namespace

PathBox::PathBox(QWidget* parent) : QLineEdit(parent)
{
    suggestions_ = new QStringListModel(this);
    auto* completer = new QCompleter(suggestions_, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    setCompleter(completer);
    pool_.setMaxThreadCount(1);
    connect(this, &QLineEdit::textEdited, this, &PathBox::look_up);
}

void PathBox::look_up(const QString& typed)
{
    const quint64 lookup = ++lookups_;
    const QString path = QDir::fromNativeSeparators(typed.trimmed());
    pool_.start([this, lookup, path] {
        if (lookup != lookups_)
            return; // more was typed before this one began
        QStringList folders = folder_suggestions(path);
        for (QString& f : folders)
            f = QDir::toNativeSeparators(f);
        QMetaObject::invokeMethod(
            this, [this, lookup, folders = std::move(folders)] { show_suggestions(lookup, folders); }, Qt::QueuedConnection);
    });
}

void PathBox::show_suggestions(quint64 lookup, const QStringList& folders)
{
    QCompleter* c = completer();
    if (lookup != lookups_ || !c || c->model() != suggestions_)
        return; // outdated, or the box completes from another list now
    suggestions_->setStringList(folders);
    if (hasFocus() && !folders.isEmpty()) {
        c->setCompletionPrefix(text());
        c->complete();
    } else {
        c->popup()->hide();
    }
}

void PathBox::keyPressEvent(QKeyEvent* e)
{
    // Suggestions put away (or a path chosen) stay away: answers still on their way are dropped.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        ++lookups_;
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
