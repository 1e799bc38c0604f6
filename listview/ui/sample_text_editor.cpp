/*
 * A line edit that reports Enter as committed, with its text, and Esc or a focus loss while shown
 * as cancelled. Presses are counted by the shared ClickCounter against the list's clock, so a
 * third quick press selects everything. Wheel turns are not used for editing; they are passed on
 * as notches.
 */
#include "listview/ui/sample_text_editor.h"

#include "listview/click_counter.h"
#include "listview/list_clock.h"

#include <QKeyEvent>
#include <QWheelEvent>

SampleTextEditor::SampleTextEditor(ClickCounter& clicks, const ListClock& clock, QWidget* parent)
    : QLineEdit(parent), clicks_(clicks), clock_(clock)
{
    setObjectName(QStringLiteral("SampleText1"));
    // White box, black text, whatever the theme; the selection stays visible without focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
    hide();
}

void SampleTextEditor::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        emit committed(text());
    } else if (e->key() == Qt::Key_Escape) {
        e->accept();
        emit cancelled();
    } else {
        // All other keys edit the text as usual.
        QLineEdit::keyPressEvent(e);
    }
}

void SampleTextEditor::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // A focus loss while hidden sends nothing, so an editor its owner has already hidden does not
    // report an extra cancel.
    if (isVisible())
        emit cancelled();
}

void SampleTextEditor::mousePressEvent(QMouseEvent* e)
{
    // The base press runs first and places the cursor; a third quick press then replaces that with
    // selecting all.
    QLineEdit::mousePressEvent(e);
    if (clicks_.triple_press(clock_.now()))
        selectAll();
}

void SampleTextEditor::wheelEvent(QWheelEvent* e)
{
    // Accepted, so the turn does not scroll a parent; the owner receives notches instead.
    e->accept();
    wheel_.add(e->angleDelta().y(), [this](int direction) { emit wheel_notch(direction); });
}
