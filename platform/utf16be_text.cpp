/*
 * Sizes the string at bytes.size() / 2 units, then fills each from the big-endian pair at offset
 * 2·i.
 */
#include "platform/utf16be_text.h"

#include "platform/byte_reader.h"

QString utf16be_text(QByteArrayView bytes)
{
    ByteReader in(std::span<const char>(bytes.data(), size_t(bytes.size())));
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(in.be16(size_t(2 * i)));
    return text;
}
