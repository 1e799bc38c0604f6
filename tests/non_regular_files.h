#pragma once
// Files that are not regular files, made in a test's own temporary folder: what a hostile or
// careless path may name instead of a font, a list or a picture.

#include <QFile>
#include <QString>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

enum class NonRegular { Fifo, Socket };

inline const char* non_regular_name(NonRegular kind)
{
    return kind == NonRegular::Fifo ? "FIFO" : "socket";
}

// True when `path` now names a FIFO or a bound Unix socket (whose descriptor is closed again:
// the socket file stays).
inline bool make_non_regular(NonRegular kind, const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (kind == NonRegular::Fifo)
        return ::mkfifo(native.constData(), 0644) == 0;
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    if (size_t(native.size()) >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return bound;
}

// True while `path` is still a FIFO or a socket, not a regular file put in its place.
inline bool is_non_regular(NonRegular kind, const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return kind == NonRegular::Fifo ? S_ISFIFO(st.st_mode) : S_ISSOCK(st.st_mode);
}
