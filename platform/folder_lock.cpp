/*
 * Takes a non-blocking flock on the folder's own descriptor, trying again every 2 ms until `wait`
 * runs out. The open descriptor carries the lock, which lasts until the destructor closes it.
 */
#include "platform/folder_lock.h"

#include "platform/file_names.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kRetryEvery { 2 };

} // namespace

FolderLock::FolderLock(const QString& dir, std::chrono::milliseconds wait)
{
    if (dir.isEmpty() || dir.contains(QChar(0)))
        return;
    fd_ = ::open(to_name_bytes(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    const auto give_up = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            state_ = State::Held;
            return;
        }
        if (errno == EINTR)
            continue;
        // Any other failure, or a folder that cannot be opened, leaves the state Unsupported with
        // the descriptor closed.
        if (errno != EWOULDBLOCK)
            break;
        if (std::chrono::steady_clock::now() >= give_up) {
            state_ = State::Busy;
            break;
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_); // closing the descriptor lets the lock go
}
