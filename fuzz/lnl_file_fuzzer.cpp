// Feeds arbitrary bytes to the font-list reader as a list file and reads every record it
// offers. Records point wherever the input says, so the logical-font cache stays off: a
// fuzzer must not write files next to arbitrary paths.
#include "persist/lnl_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// One private folder per process; the list file in it is rewritten for every input.
QTemporaryDir* work_dir = nullptr;
QString list_path;

constexpr int kMaxRecords = 10000;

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
    list_path = work_dir->filePath(QStringLiteral("list.lnl"));
    std::atexit([] { delete work_dir; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile f(list_path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    LnlReader reader(list_path);
    TagFileCache tags;
    // Every line ends with at most one or two bytes of the input, so there are no more lines
    // than bytes plus one.
    if (reader.line_count() > qsizetype(size) + 1)
        std::abort();
    for (int n = 0; n < kMaxRecords && reader.has_next(); ++n) {
        const qsizetype before = reader.position();
        const auto fr = reader.next(false, tags);
        if (!fr || reader.position() <= before || reader.position() > reader.line_count())
            std::abort();
    }
    if (!reader.valid() && (reader.has_next() || reader.next(false, tags)))
        std::abort();
    return 0;
}
