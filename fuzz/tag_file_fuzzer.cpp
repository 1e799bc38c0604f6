// Feeds arbitrary bytes to the readers and writers as a folder's tag file. Reading one font's
// tags directly and through the per-load cache must agree; tags stored by the whole-set writer
// must read back as stored; the batch cycle must leave a file both readers agree on.
#include "persist/tag_batch.h"
#include "persist/tag_file.h"
#include "persist/text_lines.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// One private folder per process; the tag file in it is rewritten for every input.
QTemporaryDir* work_dir = nullptr;
QString dir;

void write_input(const uint8_t* data, size_t size)
{
    QFile f(dir + u'/' + kTagFileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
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
        if (Load_TagsSwithes_of_File(dir, name) != cache.tags_of(dir, name))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });
    work_dir = new QTemporaryDir();
    if (!work_dir->isValid())
        std::abort();
    dir = work_dir->path();
    std::atexit([] { delete work_dir; });
    return 0;
}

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
    if (Save_TagsSwithes_of_File(dir, target, values)) {
        if (Load_TagsSwithes_of_File(dir, target) != values)
            std::abort();
        check_readers_agree(names);
    }

    write_input(data, size);
    TagBatchUpdate batch(int(seed % 30) + 1);
    batch.apply(dir, target, (seed & 1u) != 0);
    batch.apply(dir, names[0], (seed & 2u) != 0);
    batch.finish();
    check_readers_agree(names);
    return 0;
}
