// Feeds arbitrary bytes to the readers and writers as a folder's tag file. Reading one font's
// tags directly and through the per-load cache must agree; tags stored by the whole-set writer
// must read back as stored; the batch cycle must leave a file both readers agree on.
#include "persist/tag_batch.h"
#include "persist/tag_file.h"
#include "persist/text_lines.h"

#include "fuzz/fuzz_input_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// One private folder per process; the tag file in it is rewritten for every input.
const FuzzInputFile& input()
{
    static const FuzzInputFile file(kTagFileName);
    return file;
}

const QString& folder()
{
    static const QString dir = input().folder();
    return dir;
}

void write_input(const uint8_t* data, size_t size)
{
    input().write(data, size);
}

// The name in the input's first line that starts with "[", brackets taken off.
QString first_header_name(const uint8_t* data, size_t size)
{
    const QStringList lines = split_lines(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const QString& line : lines)
        if (line.startsWith(u'['))
            return line.mid(1, line.size() - (line.endsWith(u']') && line.size() > 1 ? 2 : 1));
    return {};
}

void check_readers_agree(const QStringList& names)
{
    TagFileCache cache;
    for (const QString& name : names)
        if (Load_TagsSwithes_of_File(folder(), name) != cache.tags_of(folder(), name))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    write_input(data, size);
    const QString derived = first_header_name(data, size);
    const QStringList names { QStringLiteral("a.ttf"), QStringLiteral("A.TTF"), QString(), derived,
        derived.toUpper(), derived.toLower() };
    check_readers_agree(names);

    // Which tags to store and which name to store them for come from the input as well.
    const uint32_t seed = size > 0 ? uint32_t(data[0]) * 2654435761u ^ uint32_t(size) : 0u;
    const QString target = derived.isEmpty() ? names[0] : names[3 + seed % 3];
    TTagsSwithes values;
    for (int t = TTagsSwithes::First; t <= TTagsSwithes::Last; ++t)
        values[t] = (seed >> t) & 1u;
    if (Save_TagsSwithes_of_File(folder(), target, values)) {
        if (Load_TagsSwithes_of_File(folder(), target) != values)
            std::abort();
        check_readers_agree(names);
    }

    write_input(data, size);
    TagBatchUpdate batch(int(seed % 30) + 1);
    batch.apply(folder(), target, (seed & 1u) != 0);
    batch.apply(folder(), names[0], (seed & 2u) != 0);
    batch.finish();
    check_readers_agree(names);
    return 0;
}
