// The reading `letternest-cli info` does for one file: the record through the font services,
// its JSON line, and the name table read straight from the file. The input is written to one
// file in a private temporary folder, rewritten for every run, so this also checks that a load
// of the previous contents never outlives its record.
#include "cli/commands.h"
#include "fontfile/tt_props.h"
#include "platform/font_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The folder lives for the whole process and is removed on a normal exit.
const QString& input_path()
{
    static QTemporaryDir dir(QDir::tempPath() + QLatin1String("/ln-font-info-fuzz-XXXXXX"));
    static const QString path = [] {
        if (!dir.isValid()) {
            std::fprintf(stderr, "font_info_fuzzer: cannot create a temporary folder: %s\n",
                         qPrintable(dir.errorString()));
            std::abort();
        }
        return dir.filePath(QStringLiteral("input.ttf"));
    }();
    return path;
}

void write_input(const QString& path, const uint8_t* data, size_t size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "font_info_fuzzer: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString& path = input_path();
    write_input(path, data, size);

    (void)info_line(path);

    // Every load must be dropped again, or the next run would read the old contents.
    if (font_resource_load_count(path) != 0) {
        std::fprintf(stderr, "font_info_fuzzer: %s is still loaded after its record was read\n", qPrintable(path));
        std::abort();
    }

    (void)Read_TT_Props(path);
    return 0;
}
