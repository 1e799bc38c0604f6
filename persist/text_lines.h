#pragma once
// Text files as lists of lines, the way the program's own files are read and written: lines end
// with CR, LF or CR LF on reading and with CR LF on writing; a final line break does not make an
// extra empty line.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <cstdint>
#include <vector>

// Our text files are at most tens of megabytes; anything beyond this is not one of them, and
// reading it whole would cost memory out of proportion.
inline constexpr qint64 kMaxTextFileBytes = 256ll << 20;

// The lines of a UTF-8 text, kept as its bytes and the places where its lines start and end;
// a line is decoded when it is asked for. A file of millions of lines so costs little more
// than its own size.
class TextLines {
public:
    TextLines() = default;
    explicit TextLines(QByteArray utf8);

    qsizetype size() const { return qsizetype(spans_.size()); }
    bool isEmpty() const { return spans_.empty(); }
    QString operator[](qsizetype i) const
    {
        const Span& s = spans_[size_t(i)];
        return QString::fromUtf8(QByteArrayView(bytes_).sliced(s.start, s.length));
    }

private:
    struct Span {
        uint32_t start; // files are at most kMaxTextFileBytes long
        uint32_t length;
    };
    QByteArray bytes_;
    std::vector<Span> spans_;
};

// The lines of `text`.
QStringList split_lines(QStringView text);

// A UTF-8 file (a UTF-8 byte-order mark is skipped). nullopt when the file cannot be read or
// is larger than `max_bytes`.
std::optional<QStringList> read_utf8_lines(const QString& path, qint64 max_bytes = kMaxTextFileBytes);

// The same, kept as TextLines.
std::optional<TextLines> read_utf8_text_lines(const QString& path, qint64 max_bytes = kMaxTextFileBytes);

// A file in the system's default encoding: a byte-order mark (UTF-8, UTF-16 LE or BE) decides,
// otherwise the system ANSI code page.
std::optional<QStringList> read_default_encoding_lines(const QString& path, qint64 max_bytes = kMaxTextFileBytes);

// Writes the lines as UTF-8 without byte-order mark, each followed by CR LF, to a temporary file
// in the same folder that then replaces `path`, so a failure leaves the old file whole. A target
// that is not a regular file (a folder, a FIFO, a device) is refused and left as it is.
bool write_utf8_lines(const QString& path, const QStringList& lines);

// Bytes of the file or nullopt (unreadable, a folder, or larger than `max_bytes`).
std::optional<QByteArray> read_file_bytes(const QString& path, qint64 max_bytes);
