#include "persist/text_lines.h"

#include "platform/ansi_codepage.h"
#include "platform/atomic_save.h"
#include "platform/file_names.h"
#include "platform/read_only_file.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Calls `line(start, length)` for every line; CR, LF and CR LF end a line, and a break at the
// very end makes no extra empty line. Works on UTF-16 text and on UTF-8 bytes alike.
template <typename Text, typename LineFn>
void for_each_line(const Text& text, LineFn&& line)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        line(start, i - start);
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        line(start, n - start);
}

QByteArrayView without_bom(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    return view;
}

// Where the line that starts at `start` ends: at its CR or LF, or at the end of the text.
qsizetype line_end(QByteArrayView text, qsizetype start)
{
    const qsizetype n = text.size();
    while (start < n && text[start] != '\r' && text[start] != '\n')
        ++start;
    return start;
}

} // namespace

TextLineReader::TextLineReader(QByteArray utf8) : bytes_(std::move(utf8))
{
    const QByteArrayView text = without_bom(bytes_);
    offset_ = text.data() - bytes_.constData();
    for_each_line(text, [&](qsizetype, qsizetype) { ++count_; });
}

QByteArrayView TextLineReader::peek() const
{
    if (at_end())
        return {};
    const QByteArrayView text(bytes_);
    return text.sliced(offset_, line_end(text, offset_) - offset_);
}

QByteArrayView TextLineReader::next()
{
    const QByteArrayView line = peek();
    if (at_end())
        return line;
    const QByteArrayView text(bytes_);
    qsizetype end = offset_ + line.size();
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
        ++end;
    offset_ = std::min(end + 1, text.size());
    ++index_;
    return line;
}

void TextLineReader::skip(qsizetype n)
{
    for (; n > 0 && !at_end(); --n)
        next();
}

QStringList split_lines(QStringView text)
{
    QStringList lines;
    for_each_line(text, [&](qsizetype start, qsizetype length) { lines.append(text.sliced(start, length).toString()); });
    return lines;
}

std::optional<QByteArray> read_file_bytes(const QString& path, qint64 max_bytes, QString* why)
{
    const auto fail = [&](const QString& reason) -> std::optional<QByteArray> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const QString too_large = QStringLiteral("larger than %1 bytes").arg(max_bytes);
    // Built into the program (":/..."): Qt's resources.
    if (path.startsWith(u':')) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return fail(f.errorString());
        if (f.size() > max_bytes)
            return fail(too_large);
        return f.readAll();
    }
    // Opened without blocking and as a regular file only: a FIFO named like a list must not stall us.
    const auto file = ReadOnlyFile::open(path, ReadOnlyFile::Empty::Allowed);
    if (!file) {
        // A folder can be read as an input, but not as a file.
        const QString reason = file_kind(path) == FileKind::Directory ? QString::fromLocal8Bit(std::strerror(EISDIR)) : read_refusal(path);
        return fail(reason.isEmpty() ? QStringLiteral("it could not be opened") : reason);
    }
    if (file->size() > uint64_t(max_bytes))
        return fail(too_large);
    QByteArray bytes(qsizetype(file->size()), Qt::Uninitialized);
    if (file->read(0, reinterpret_cast<uint8_t*>(bytes.data()), size_t(bytes.size())) != size_t(bytes.size()))
        return fail(QStringLiteral("it could not be read to its end"));
    return bytes;
}

std::optional<QStringList> read_utf8_lines(const QString& path, qint64 max_bytes)
{
    const auto bytes = read_file_bytes(path, max_bytes);
    if (!bytes)
        return std::nullopt;
    return split_lines(from_name_bytes(without_bom(*bytes)));
}

std::optional<TextLineReader> read_utf8_text_lines(const QString& path, qint64 max_bytes)
{
    auto bytes = read_file_bytes(path, max_bytes);
    if (!bytes)
        return std::nullopt;
    return TextLineReader(std::move(*bytes));
}

std::optional<QStringList> read_default_encoding_lines(const QString& path, qint64 max_bytes)
{
    const auto bytes = read_file_bytes(path, max_bytes);
    if (!bytes)
        return std::nullopt;
    if (const auto bom = QStringConverter::encodingForData(*bytes)) {
        QStringDecoder decode(*bom); // drops the byte-order mark
        const QString text = decode(*bytes);
        return split_lines(text);
    }
    return split_lines(ansi_to_unicode(*bytes));
}

bool write_utf8_lines(const QString& path, const QStringList& lines, QString* error)
{
    return save_atomically(path, [&](QIODevice& f) {
        for (const QString& line : lines) {
            const QByteArray bytes = to_name_bytes(line) + "\r\n";
            if (f.write(bytes) != bytes.size())
                return false;
        }
        return true;
    }, error);
}
