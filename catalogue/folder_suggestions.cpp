/*
 * Lists the subfolders of the folder part of a typed absolute path whose names begin with the rest
 * of it, reading the directory as raw bytes, and keeps the first `limit` in case-insensitive
 * order, each with the folder part in front.
 */
#include "catalogue/folder_suggestions.h"

#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

QStringList folder_suggestions(const QString& typed, int limit)
{
    const qsizetype slash = typed.lastIndexOf(u'/');
    if (!typed.startsWith(u'/') || limit <= 0)
        return {};
    const QString folder = typed.left(slash + 1);
    const QString start = typed.mid(slash + 1);
    const bool hidden_too = start.startsWith(u'.');
    const QByteArray dir = to_name_bytes(folder);
    DIR* d = ::opendir(dir.constData());
    if (!d)
        return {};
    QStringList names;
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        // Dot names are skipped unless the typed rest starts with '.'; "." and ".." are always
        // skipped.
        if (n[0] == '.' && (!hidden_too || n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        QString name = from_name_bytes(n);
        if (!name.startsWith(start, Qt::CaseInsensitive))
            continue;
        bool is_dir = e->d_type == DT_DIR;
        // Links and entries of unknown type are stat'ed, following the link, so a link to a folder
        // counts as one.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            is_dir = ::stat((dir + n).constData(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        if (is_dir)
            names.append(std::move(name));
    }
    ::closedir(d);
    const auto before = [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    };
    // Only the first `limit` get sorted: for example, 800 matches with a limit of 500 sort 500 and
    // drop 300.
    const auto kept = names.begin() + std::min<qsizetype>(names.size(), limit);
    std::partial_sort(names.begin(), kept, names.end(), before);
    names.erase(kept, names.end());
    for (QString& name : names)
        name.prepend(folder);
    return names;
}
