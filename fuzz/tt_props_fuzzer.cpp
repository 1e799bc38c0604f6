// Feeds arbitrary bytes to the 'name' table reader. The first two bytes (big-endian) are the
// system language, so the system-language, US-English and last-one-wins choices all get
// explored; the rest is the font file. Seeds in corpus/tt_props carry such a prefix.
#include "fontfile/tt_props.h"

#include <QBuffer>
#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// QBuffer warns on every seek past its end, which damaged files ask for all the time; the
// flood of messages would cost more than the reading itself.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint16_t sys_lang = 0x0409;
    if (size >= 2) {
        sys_lang = uint16_t(data[0] << 8 | data[1]);
        data += 2;
        size -= 2;
    }
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        std::abort();
    const TT_Props_Rec r = Read_TT_Props(buffer, sys_lang);
    // Every string is read from the file, so none can be longer than the file itself.
    for (const QString& text : r.Text)
        if (size_t(text.size()) * 2 > size)
            std::abort();
    return 0;
}
