// Feeds arbitrary bytes to the PE version reader; the fixture images make a good seed corpus.
#include "platform/pe_version.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)read_pe_file_version(std::span<const uint8_t>(data, size));
    return 0;
}
