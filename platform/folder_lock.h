#pragma once
// An advisory lock on a folder, for programs of ours that read, change and replace a file in
// it: while one holds the lock, another that asks for it waits. The folder itself is locked,
// so no lock file is left in the user's folders and a file that is replaced by a rename stays
// guarded. Programs that do not ask are not stopped.

#include <QString>

#include <chrono>

class FolderLock {
public:
    enum class State {
        Held,        // ours until the object goes
        Unsupported, // the folder or its file system refuses locks (a network share, say)
        Busy,        // someone else held it for the whole wait
    };

    // Waits up to `wait` for the lock of folder `dir`.
    FolderLock(const QString& dir, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unsupported;
};
