#pragma once
// A ReadOnlyFile as a QIODevice, for parsers written against Qt's devices; it is opened the one
// way every font file is opened (never blocking, regular files only).

#include "platform/read_only_file.h"

#include <QIODevice>

#include <memory>

class ReadOnlyFileDevice : public QIODevice {
public:
    // Open for reading when `file` is not null.
    explicit ReadOnlyFileDevice(std::shared_ptr<const ReadOnlyFile> file);

    bool isSequential() const override { return false; }
    qint64 size() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<const ReadOnlyFile> file_;
};
