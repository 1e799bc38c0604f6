// Feeds arbitrary bytes to the set-file reader as a set file.
#include "persist/lgset_file.h"

#include "fuzz/fuzz_input_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const FuzzInputFile& input()
{
    static const FuzzInputFile file(QStringLiteral("set.lgset"));
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    input().write(data, size);
    const auto paths = read_lgset_paths(input().path());
    if (!paths)
        std::abort(); // the file was just written, so it is readable
    // Each path takes a line of at least "f0=x", followed by an "m" line.
    if (size_t(paths->size()) * 8 > size + 8)
        std::abort();
    // Paths come resolved: no backslashes, and no ".." left to climb with.
    for (const QString& p : *paths)
        if (p.isEmpty() || p.contains(u'\\') || p.contains(QLatin1String("/../")) || p.endsWith(QLatin1String("/..")))
            std::abort();
    return 0;
}
