#pragma once
// What letternest-cli says on stderr. Every message is one line, whatever a file name holds,
// so a script reading the messages line by line never takes half a name for a message of its own.

#include <QByteArray>
#include <QString>
#include <QStringView>

// `text` (a path, or anything else taken from the command line) for one line of a message:
// UTF-8, with a line break, a tab and every other control character written as an escape
// (\n, \r, \t, \xNN, \uNNNN), a byte of a name that is not UTF-8 as \xNN, and a backslash
// doubled, so an escape never reads as part of the name.
QByteArray one_line(QStringView text);

// "letternest-cli: PATH: REASON" on stderr.
void report_path(const QString& path, const QString& reason);
