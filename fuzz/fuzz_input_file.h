#pragma once
// Shared by the fuzz targets that read files: a private temporary folder made once per
// process, one file in it rewritten with every input, and Qt's warnings kept quiet (damaged
// inputs provoke thousands of them, which would cost more than the reading).

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

class FuzzInputFile {
public:
    explicit FuzzInputFile(const QString& name)
    {
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(msg));
        });
        if (!dir_.isValid()) {
            std::fprintf(stderr, "fuzzer: cannot create a temporary folder: %s\n", qPrintable(dir_.errorString()));
            std::abort();
        }
        path_ = dir_.filePath(name);
    }

    const QString& path() const { return path_; }
    QString folder() const { return dir_.path(); }

    void write(const uint8_t* data, size_t size) const
    {
        QFile f(path_);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
            std::fprintf(stderr, "fuzzer: cannot write %s\n", qPrintable(path_));
            std::abort();
        }
    }

private:
    QTemporaryDir dir_;
    QString path_;
};
