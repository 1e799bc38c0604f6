// The reading `letternest-cli info` does for one file: the record through the font services,
// its JSON line, and the name table read straight from the file. The input is written to one
// file in a private temporary folder, rewritten for every run, so this also checks that a load
// of the previous contents never outlives its record.
#include "cli/commands.h"
#include "fontfile/tt_props.h"
#include "platform/font_registry.h"

#include "fuzz/fuzz_input_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const FuzzInputFile& input()
{
    static const FuzzInputFile file(QStringLiteral("input.ttf"));
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString& path = input().path();
    input().write(data, size);

    (void)info_line(path);

    // Every load must be dropped again, or the next run would read the old contents.
    if (font_resource_load_count(path) != 0) {
        std::fprintf(stderr, "font_info_fuzzer: %s is still loaded after its record was read\n", qPrintable(path));
        std::abort();
    }

    (void)Read_TT_Props(path);
    return 0;
}
