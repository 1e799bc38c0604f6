#pragma once
// Text stored as UTF-16 big-endian code units: the Windows records of an sfnt 'name' table.

#include <QByteArrayView>
#include <QString>

// Each unit becomes one QChar just as it is: a NUL or an unpaired surrogate stays, so a name
// shows what the font holds. An odd last byte is no unit and is dropped.
QString utf16be_text(QByteArrayView bytes);
