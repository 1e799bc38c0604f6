#include "persist/text_lines.h"

#include "platform/ansi_codepage.h"
#include "platform/atomic_save.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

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

} // namespace

TextLines::TextLines(QByteArray utf8) : bytes_(std::move(utf8))
{
    const QByteArrayView text = without_bom(bytes_);
    const qsizetype skipped = text.data() - bytes_.constData();
    for_each_line(text, [&](qsizetype start, qsizetype length) {
        spans_.push_back({ uint32_t(skipped + start), uint32_t(length) });
    });
}

QStringList split_lines(QStringView text)
{
    QStringList lines;
    for_each_line(text, [&](qsizetype start, qsizetype length) { lines.append(text.sliced(start, length).toString()); });
    return lines;
}

std::optional<QByteArray> read_file_bytes(const QString& path, qint64 max_bytes)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly) || f.size() > max_bytes)
        return std::nullopt;
    QByteArray bytes = f.readAll();
    if (bytes.size() != f.size())
        return std::nullopt;
    return bytes;
}

std::optional<QStringList> read_utf8_lines(const QString& path, qint64 max_bytes)
{
    const auto bytes = read_file_bytes(path, max_bytes);
    if (!bytes)
        return std::nullopt;
    return split_lines(QString::fromUtf8(without_bom(*bytes)));
}

std::optional<TextLines> read_utf8_text_lines(const QString& path, qint64 max_bytes)
{
    auto bytes = read_file_bytes(path, max_bytes);
    if (!bytes)
        return std::nullopt;
    return TextLines(std::move(*bytes));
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

bool write_utf8_lines(const QString& path, const QStringList& lines)
{
    return save_atomically(path, [&](QIODevice& f) {
        for (const QString& line : lines) {
            const QByteArray bytes = line.toUtf8() + "\r\n";
            if (f.write(bytes) != bytes.size())
                return false;
        }
        return true;
    });
}
