#pragma once
// Words in one line of text, the way a delimited-text reader with '"' as quote takes them apart:
// runs of characters up to U+0020 (spaces, tabs) separate words; a quoted part is one word, with
// a doubled quote standing for one.

#include <QString>
#include <QStringList>

QStringList split_delimited_words(const QString& text);
// The inverse for a list of items: tab-delimited, an item quoted when it is empty or holds a
// blank, a control character or a quote.
QString delimited_text(const QStringList& items);
