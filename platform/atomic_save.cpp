#include "platform/atomic_save.h"

#include "platform/file_names.h"

#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

const char kTemporaryPrefix[] = ".ln-save-";
// A save takes a moment; a temporary file this old is one whose save was killed.
constexpr time_t kStaleTemporarySeconds = 60;

QString system_error(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The file a save replaces. A followed symbolic link stays and its file changes; otherwise only
// the folders on the way are resolved, and whatever entry stands at the name is replaced.
QByteArray replaced_file(const QString& path, SaveRules::Link link)
{
    const QByteArray named = to_name_bytes(path);
    char resolved[PATH_MAX];
    if (link == SaveRules::Link::Follow)
        return ::realpath(named.constData(), resolved) ? QByteArray(resolved) : named;
    const qsizetype slash = named.lastIndexOf('/');
    if (slash < 0)
        return named;
    const QByteArray folder = slash == 0 ? QByteArray("/") : named.left(slash);
    if (!::realpath(folder.constData(), resolved))
        return named;
    const QByteArray real_folder(resolved);
    return real_folder + (real_folder.endsWith('/') ? "" : "/") + named.mid(slash + 1);
}

// Temporary files of ours that a killed save left in `dir` (with its trailing '/'): only regular
// files of our user, named with our prefix and not changed for a while, so that a save still
// running in another program keeps its file. Each folder is looked at once per run.
void remove_stale_temporaries(const QByteArray& dir)
{
    static QMutex mutex;
    static QSet<QByteArray> cleaned;
    {
        QMutexLocker lock(&mutex);
        if (cleaned.contains(dir))
            return;
        cleaned.insert(dir);
    }
    DIR* d = ::opendir(dir.isEmpty() ? "." : dir.constData());
    if (!d)
        return;
    const int dfd = ::dirfd(d);
    const time_t now = ::time(nullptr);
    const uid_t user = ::geteuid();
    while (const dirent* e = ::readdir(d)) {
        if (std::strncmp(e->d_name, kTemporaryPrefix, sizeof kTemporaryPrefix - 1) != 0)
            continue;
        struct stat st {};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_uid == user
            && now - st.st_mtime >= kStaleTemporarySeconds)
            ::unlinkat(dfd, e->d_name, 0);
    }
    ::closedir(d);
}

// A new file beside `target` that no one else has: created exclusively, with the permissions a
// new file gets (the process's umask applies).
int create_temporary(const QByteArray& target, QByteArray& temp)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray dir = slash >= 0 ? target.left(slash + 1) : QByteArray();
    remove_stale_temporaries(dir);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = dir + kTemporaryPrefix + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

QString save_refusal(const QString& path, SaveRules::Link link)
{
    if (link == SaveRules::Link::Refuse && is_symbolic_link(path))
        return QStringLiteral("a symbolic link, which is not written through");
    const FileKind kind = file_kind(path); // follows symbolic links
    if (kind != FileKind::Missing && kind != FileKind::Regular)
        return QStringLiteral("not a regular file");
    return {};
}

bool save_atomically(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error,
                     const SaveRules& rules)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (const QString why = save_refusal(path, rules.link); !why.isEmpty())
        return fail(why);
    const QByteArray target = replaced_file(path, rules.link);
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
    if (::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode))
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
    if (rules.still_current && !rules.still_current())
        return discard(QStringLiteral("the file changed while it was being saved"));
    if (::rename(temp.constData(), target.constData()) != 0)
        return discard(system_error(errno));
    return true;
}
