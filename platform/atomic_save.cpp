#include "platform/atomic_save.h"

#include "platform/file_names.h"

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

QString system_error(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The file a save replaces: a symbolic link is followed, so the link stays and its file changes.
QByteArray replaced_file(const QString& path)
{
    const QByteArray named = to_name_bytes(path);
    char resolved[PATH_MAX];
    if (::realpath(named.constData(), resolved))
        return QByteArray(resolved);
    return named;
}

// A new file beside `target` that no one else has: created exclusively, with the permissions a
// new file gets (the process's umask applies).
int create_temporary(const QByteArray& target, QByteArray& temp)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray dir = slash >= 0 ? target.left(slash + 1) : QByteArray();
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = dir + ".ln-save-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

QString save_refusal(const QString& path)
{
    const FileKind kind = file_kind(path); // follows symbolic links
    if (kind != FileKind::Missing && kind != FileKind::Regular)
        return QStringLiteral("not a regular file");
    return {};
}

bool save_atomically(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (const QString why = save_refusal(path); !why.isEmpty())
        return fail(why);
    const QByteArray target = replaced_file(path);
    QByteArray temp;
    const int fd = create_temporary(target, temp);
    if (fd < 0)
        return fail(system_error(errno));
    const auto discard = [&](const QString& why) {
        ::unlink(temp.constData());
        return fail(why);
    };
    // The file keeps the permissions it had.
    struct stat old {};
    if (::stat(target.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);

    QFile f;
    if (!f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return discard(f.errorString());
    }
    if (!write(f)) {
        const QString why = f.error() != QFileDevice::NoError ? f.errorString() : QStringLiteral("the contents could not be made");
        f.close();
        return discard(why);
    }
    if (!f.flush() || f.error() != QFileDevice::NoError) {
        const QString why = f.errorString();
        f.close();
        return discard(why);
    }
    // On the disk before it takes the old file's place: a crash leaves one whole file or the other.
    if (::fsync(fd) != 0) {
        const int code = errno;
        f.close();
        return discard(system_error(code));
    }
    f.close();
    if (::rename(temp.constData(), target.constData()) != 0)
        return discard(system_error(errno));
    return true;
}
