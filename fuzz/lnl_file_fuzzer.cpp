// Feeds arbitrary bytes to the font-list reader as a list file and reads every record it
// offers. The reader opens no font, so records may point wherever the input says.
#include "persist/lnl_file.h"

#include "fuzz/fuzz_input_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kMaxRecords = 10000;
// A limit small inputs can pass, so the refusal of a list with too many records is tried too.
constexpr qsizetype kSmallLimit = 4;

const FuzzInputFile& input()
{
    static const FuzzInputFile file(QStringLiteral("list.lnl"));
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    input().write(data, size);
    LnlReader reader(input().path());
    TagFileCache tags;
    // Every line ends with at most one or two bytes of the input, so there are no more lines
    // than bytes plus one.
    if (reader.line_count() > qsizetype(size) + 1)
        std::abort();
    for (int n = 0; n < kMaxRecords && reader.has_next(); ++n) {
        const qsizetype before = reader.position();
        const auto fr = reader.next(tags).fr;
        // Without a caller to stop it, the reader only gives up at the end of the list.
        if (!fr && reader.has_next())
            std::abort();
        if (reader.position() <= before || reader.position() > reader.line_count())
            std::abort();
    }
    if (!reader.valid() && (reader.has_next() || reader.next(tags).fr))
        std::abort();

    // Under a small limit the list is refused whole, or read to its end within the limit.
    LnlReader limited(input().path(), kSmallLimit);
    if (limited.too_many_records() && (limited.valid() || limited.has_next()))
        std::abort();
    qsizetype records = 0;
    while (limited.next(tags).fr)
        if (++records > kSmallLimit)
            std::abort();
    if (limited.has_next())
        std::abort();
    return 0;
}
