// Language packs from any bytes: deciphering, then reading the text, must fail quietly. The
// same bytes are also read as an already deciphered text.
#include "persist/lang_pack.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList strings, raw;
    if (lang_load_bytes(bytes, strings, raw) && strings.size() > raw.size())
        std::abort();
    if (lang_load_text(bytes, strings, raw) && strings.size() > raw.size())
        std::abort();
    for (const QString& s : strings)
        (void)MakeBreaks(s);
    return 0;
}
