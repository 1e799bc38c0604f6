// Feeds arbitrary bytes to the set-file reader as a set file.
#include "persist/lgset_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// One private folder per process; the set file in it is rewritten for every input.
QTemporaryDir* work_dir = nullptr;
QString set_path;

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
    set_path = work_dir->filePath(QStringLiteral("set.lgset"));
    std::atexit([] { delete work_dir; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile f(set_path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    const auto paths = read_lgset_paths(set_path);
    if (!paths)
        std::abort(); // the file was just written, so it is readable
    // Each path takes a line of at least "f0=x", followed by an "m" line.
    if (size_t(paths->size()) * 8 > size + 8)
        std::abort();
    for (const QString& p : *paths)
        if (p.isEmpty() || p.contains(u'\\'))
            std::abort();
    return 0;
}
