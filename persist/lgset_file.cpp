/*
 * Extracts the font paths of a set file: it reads the lines in the default encoding and rereads
 * them as UTF-8 when the second line says format_ver=2, finds the [Fonts] section, and walks its
 * f/m line pairs up to the stated count, resolving each f path against the set's folder.
 */
#include "persist/lgset_file.h"

#include "persist/stored_path.h"
#include "persist/text_lines.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

struct NameValue {
    QStringView name;
    QStringView value;
};

NameValue name_value(QStringView line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return { line, {} };
    return { line.left(eq), line.sliced(eq + 1) };
}

bool has_name(QStringView line, QChar prefix, qsizetype index)
{
    const QStringView name = name_value(line).name;
    // The name must be the prefix and then the index exactly as QString::number writes it: "f3"
    // matches index 3, but "f03" does not.
    return name.size() > 1 && name.front() == prefix && name.sliced(1) == QString::number(index);
}

} // namespace

std::optional<QStringList> read_lgset_paths(const QString& path)
{
    auto lines = read_default_encoding_lines(path);
    if (!lines)
        return std::nullopt;
    // Sets of format 2 are UTF-8; older ones are in the ANSI code page.
    if (lines->size() > 1) {
        const NameValue format = name_value(lines->at(1));
        if (format.name == QLatin1String("format_ver") && format.value == QLatin1String("2")) {
            lines = read_utf8_lines(path);
            if (!lines)
                return std::nullopt;
        }
    }

    const QString set_dir = QDir::cleanPath(QFileInfo(path).absolutePath());
    QStringList paths;
    const qsizetype n = lines->size();
    qsizetype section = 0;
    while (section < n && lines->at(section).compare(QLatin1String("[Fonts]"), Qt::CaseInsensitive) != 0)
        ++section;
    // Reached when there is no [Fonts] line or it is the last line.
    if (section + 1 >= n)
        return paths;

    bool ok = false;
    // Only the value of the count line is read; its name is not checked.
    qlonglong count = name_value(lines->at(section + 1)).value.toLongLong(&ok, 10);
    qsizetype j = section + 2;
    // The count is only a claim; there cannot be more entries than lines left.
    count = ok ? std::clamp<qlonglong>(count, 0, n - j) : 0;

    // A line that does not start a matching pair still uses up one index and one line.
    for (qsizetype i = 0; i < count && j < n && !lines->at(j).startsWith(u'['); ++i, ++j) {
        if (j + 1 < n && has_name(lines->at(j), u'f', i) && has_name(lines->at(j + 1), u'm', i)) {
            if (QString font = resolve_stored_path(name_value(lines->at(j)).value.toString(), set_dir); !font.isEmpty())
                paths.append(std::move(font));
            ++j; // the "m" line
        }
    }
    return paths;
}
