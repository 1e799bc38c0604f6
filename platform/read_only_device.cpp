/*
 * Adapts a shared ReadOnlyFile to QIODevice so Qt-based parsers can read it; each read is a
 * positioned read at the device's current position.
 */
#include "platform/read_only_device.h"

ReadOnlyFileDevice::ReadOnlyFileDevice(std::shared_ptr<const ReadOnlyFile> file) : file_(std::move(file))
{
    if (file_)
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 ReadOnlyFileDevice::size() const
{
    return file_ ? qint64(file_->size()) : 0;
}

qint64 ReadOnlyFileDevice::readData(char* data, qint64 maxSize)
{
    if (maxSize <= 0)
        return 0;
    const uint64_t at = uint64_t(pos());
    return qint64(file_->read(at, reinterpret_cast<uint8_t*>(data), size_t(maxSize)));
}
