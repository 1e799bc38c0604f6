#pragma once
// Text files as lists of lines, the way the program's own files are read and written: lines end
// with CR, LF or CR LF on reading and with CR LF on writing; a final line break does not make an
// extra empty line.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Our text files are at most tens of megabytes; anything beyond this is not one of them, and
// reading it whole would cost memory out of proportion.
inline constexpr qint64 kMaxTextFileBytes = 256ll << 20;

// The lines of a UTF-8 text, read front to back. Only the text's bytes are kept, and a line is
// found when it is asked for, so a file of millions of lines costs no more than its own size
// however short its lines are.
class TextLineReader {
public:
    TextLineReader() = default;
    explicit TextLineReader(QByteArray utf8);

    // Lines in all, and the index of the next one.
    qsizetype size() const { return count_; }
    qsizetype position() const { return index_; }
    bool at_end() const { return index_ >= count_; }

    // The next line's bytes without its line break, valid while the reader lives; empty at
    // the end. `peek` leaves it to be read again.
    QByteArrayView peek() const;
    QByteArrayView next();
    // Passes over up to `n` lines.
    void skip(qsizetype n);

private:
    QByteArray bytes_;
    qsizetype offset_ = 0; // where the next line starts
    qsizetype count_ = 0;
    qsizetype index_ = 0;
};

// The lines of `text`.
QStringList split_lines(QStringView text);

// A UTF-8 file (a UTF-8 byte-order mark is skipped; bytes that are not UTF-8 are kept as
// platform/file_names.h keeps them in names). nullopt when the file cannot be read or
// is larger than `max_bytes`.
std::optional<QStringList> read_utf8_lines(const QString& path, qint64 max_bytes = kMaxTextFileBytes);

// The same, read line by line.
std::optional<TextLineReader> read_utf8_text_lines(const QString& path, qint64 max_bytes = kMaxTextFileBytes);

// A file in the system's default encoding: a byte-order mark (UTF-8, UTF-16 LE or BE) decides,
// otherwise the system ANSI code page.
std::optional<QStringList> read_default_encoding_lines(const QString& path, qint64 max_bytes = kMaxTextFileBytes);

// Writes the lines as UTF-8 without byte-order mark (kept bytes written back as they were), each
// followed by CR LF, to a temporary file in the same folder that then replaces `path`, so a
// failure leaves the old file whole. A target that is not a regular file (a folder, a FIFO, a
// device) is refused and left as it is. On failure `error`, when given, tells why.
bool write_utf8_lines(const QString& path, const QStringList& lines, QString* error = nullptr);

// Bytes of the file or nullopt (unreadable, not a regular file, or larger than `max_bytes`;
// `why`, when given, then tells which). Never blocks on a FIFO or a device; a path starting
// with ':' is one of the program's resources.
std::optional<QByteArray> read_file_bytes(const QString& path, qint64 max_bytes, QString* why = nullptr);
