/*
 * Opens regular files without blocking and reads them with pread, so one descriptor serves
 * concurrent readers with no shared file offset.
 */
#include "platform/read_only_file.h"

#include "platform/file_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::shared_ptr<const ReadOnlyFile> ReadOnlyFile::open(const std::string& path, Empty empty)
{
    // O_NONBLOCK keeps a FIFO named like a font from stalling the open; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    // fstat on the descriptor checks the file actually opened rather than whatever the path names
    // later; a refused file's descriptor is closed here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_size <= 0 && empty == Empty::Refused)) {
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<const ReadOnlyFile>(new ReadOnlyFile(fd, uint64_t(st.st_size)));
}

std::shared_ptr<const ReadOnlyFile> ReadOnlyFile::open(const QString& path, Empty empty)
{
    return open(to_name_bytes(path).toStdString(), empty);
}

ReadOnlyFile::~ReadOnlyFile()
{
    ::close(fd_);
}

size_t ReadOnlyFile::read(uint64_t offset, uint8_t* buf, size_t count) const
{
    size_t done = 0;
    // A short read continues from where it stopped, and EINTR is retried; end of file (0) or an
    // error ends the loop with the bytes read so far.
    while (done < count) {
        const ssize_t n = ::pread(fd_, buf + done, count - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    return done;
}

std::vector<uint8_t> ReadOnlyFile::read_all(uint64_t limit) const
{
    if (size_ > limit)
        return {};
    std::vector<uint8_t> data(size_);
    // Shrinks to the bytes actually read, for a file that got shorter after it was opened.
    data.resize(read(0, data.data(), data.size()));
    return data;
}
