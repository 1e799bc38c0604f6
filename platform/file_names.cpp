/*
 * Converts file names between the bytes the system stores and QString, and wraps the POSIX calls
 * that look up, open and remove files so that each passes its name through to_name_bytes.
 * from_name_bytes splits the bytes into runs of valid UTF-8 and single bytes that are not, and
 * turns each lone byte into one character from U+DC80 to U+DCFF. to_name_bytes turns such a
 * character back into its byte. An empty path or one holding a NUL is answered before any system
 * call, since the C string would end at the NUL.
 */
#include "platform/file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Only bytes 0x80 to 0xFF are stored this way, because a byte below 0x80 is valid UTF-8 on its
// own; so U+DC80..U+DCFF are raw bytes and U+DC00..U+DC7F are not.
constexpr char16_t kRawByteBase = 0xDC00; // a raw byte b is U+DC00 + b, b >= 0x80

// Length of the valid UTF-8 sequence that starts at `p` (a byte >= 0x80), or 0. Overlong forms,
// encoded surrogates and code points above U+10FFFF are not valid.
int sequence_length(const uchar* p, qsizetype left)
{
    // cont(i) is whether byte i exists and lies in [lo, hi]. The narrower ranges for the second
    // byte below shut out overlong forms after 0xE0 and 0xF0, surrogates after 0xED, and code
    // points past U+10FFFF after 0xF4.
    const auto cont = [&](qsizetype i, uchar lo = 0x80, uchar hi = 0xBF) { return i < left && p[i] >= lo && p[i] <= hi; };
    const uchar b = p[0];
    if (b >= 0xC2 && b <= 0xDF)
        return cont(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        const bool second = b == 0xE0 ? cont(1, 0xA0) : b == 0xED ? cont(1, 0x80, 0x9F) : cont(1);
        return second && cont(2) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        const bool second = b == 0xF0 ? cont(1, 0x90) : b == 0xF4 ? cont(1, 0x80, 0x8F) : cont(1);
        return second && cont(2) && cont(3) ? 4 : 0;
    }
    // 0x80..0xC1 (continuation bytes and the overlong leads C0 and C1) and 0xF5..0xFF start no
    // valid sequence.
    return 0;
}

// Valid UTF-8 as text. QString::fromUtf8 would drop a leading byte-order mark, which in a name
// is a character like any other.
QString valid_utf8_text(QByteArrayView bytes)
{
    qsizetype marks = 0;
    // Only marks at the very start need saving, three bytes each; the rest is decoded after them.
    while (bytes.sliced(marks * 3).startsWith("\xEF\xBB\xBF"))
        ++marks;
    if (marks == 0)
        return QString::fromUtf8(bytes);
    return QString(marks, QChar(0xFEFF)) + QString::fromUtf8(bytes.sliced(marks * 3));
}

bool is_raw_byte(char16_t c)
{
    return c >= kRawByteBase + 0x80 && c <= kRawByteBase + 0xFF;
}

} // namespace

QString from_name_bytes(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // Finds the end of the valid prefix; when it reaches n, the whole name is valid UTF-8 and
    // takes the short path.
    for (int len = 0; i < n; i += len) {
        len = p[i] < 0x80 ? 1 : sequence_length(p + i, n - i);
        if (len == 0)
            break;
    }
    if (i == n)
        return valid_utf8_text(bytes);

    QString out = valid_utf8_text(bytes.first(i));
    out.reserve(n);
    // Example: for a, byte 0xFF, b, the prefix stops at i = 1. The run from 1 is empty because
    // 0xFF is invalid, so U+DCFF is appended and i becomes 2. The next run then takes b, giving a,
    // U+DCFF, b.
    while (i < n) {
        qsizetype run = i;
        for (int len = 0; run < n; run += len) {
            len = p[run] < 0x80 ? 1 : sequence_length(p + run, n - run);
            if (len == 0)
                break;
        }
        out += valid_utf8_text(bytes.sliced(i, run - i));
        if (run < n)
            out += QChar(char16_t(kRawByteBase + p[run++]));
        i = run;
    }
    return out;
}

QByteArray to_name_bytes(QStringView name)
{
    // Text with no surrogate cannot hold a raw byte, so plain UTF-8 encoding gives the same bytes
    // back.
    bool plain = true;
    for (const QChar c : name)
        if (c.isSurrogate()) {
            plain = false;
            break;
        }
    if (plain)
        return name.toUtf8();

    QByteArray out;
    out.reserve(name.size() * 3);
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = name[i].unicode();
        // A proper pair is a real character above U+FFFF and is encoded as one 4-byte sequence;
        // only an unpaired surrogate can stand for a raw byte.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(name[i + 1].unicode())) {
            out += name.sliced(i, 2).toUtf8();
            ++i;
        } else if (is_raw_byte(c)) {
            out += char(c - kRawByteBase);
        } else if (QChar::isSurrogate(c)) {
            out += "\xEF\xBF\xBD"; // a lone surrogate no name of ours came with
        } else {
            out += name.sliced(i, 1).toUtf8();
        }
    }
    return out;
}

QString shown_name(QString name)
{
    for (QChar& c : name)
        if (is_raw_byte(c.unicode()))
            c = QChar::ReplacementCharacter;
    return name;
}

// A space becomes %20, for example; the slash is left as it is, so the folders stay apart.
QByteArray file_uri(const QString& path)
{
    return "file://" + to_name_bytes(path).toPercentEncoding("/");
}

FileKind file_kind(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return FileKind::Missing;
    struct stat st {};
    if (::stat(to_name_bytes(path).constData(), &st) != 0)
        return FileKind::Missing;
    if (S_ISREG(st.st_mode))
        return FileKind::Regular;
    return S_ISDIR(st.st_mode) ? FileKind::Directory : FileKind::Other;
}

QString read_refusal(const QString& path)
{
    const auto system_error = [](int code) { return QString::fromLocal8Bit(std::strerror(code)); };
    if (path.isEmpty() || path.contains(QChar(0)))
        return system_error(ENOENT);
    const QByteArray native = to_name_bytes(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return system_error(errno);
    // A folder counts as readable only when it can actually be opened for listing.
    if (S_ISDIR(st.st_mode)) {
        DIR* dir = ::opendir(native.constData());
        if (!dir)
            return system_error(errno);
        ::closedir(dir);
        return {};
    }
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("not a regular file");
    // Without blocking: the name may have become a FIFO since it was looked up.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return system_error(errno);
    ::close(fd);
    return {};
}

std::optional<qint64> modified_ns(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || path.contains(QChar(0)) || ::stat(to_name_bytes(path).constData(), &st) != 0)
        return std::nullopt;
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool entry_exists(const QString& path)
{
    struct stat st {};
    return !path.isEmpty() && !path.contains(QChar(0)) && ::lstat(to_name_bytes(path).constData(), &st) == 0;
}

bool is_symbolic_link(const QString& path)
{
    struct stat st {};
    return !path.isEmpty() && !path.contains(QChar(0)) && ::lstat(to_name_bytes(path).constData(), &st) == 0
        && S_ISLNK(st.st_mode);
}

bool remove_file(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return true;
    return ::unlink(to_name_bytes(path).constData()) == 0 || errno == ENOENT;
}
