#include "persist/stored_path.h"

#include <QList>
#include <QStringTokenizer>
#include <QStringView>

namespace {

// Length of the part that does not take part in ".." : "//" of a server path, "/" of this
// system's root, "D:/" of a drive; 0 for a relative path.
qsizetype root_length(const QString& path)
{
    if (path.startsWith(QLatin1String("//")))
        return 2;
    if (path.startsWith(u'/'))
        return 1;
    if (path.size() >= 3 && path[0].isLetter() && path[0].unicode() < 128 && path[1] == u':' && path[2] == u'/')
        return 3;
    return 0;
}

// Absolute, with '/' only and no empty, "." or ".." part: how most stored paths come, and
// then there is nothing to work out.
bool is_clean(const QString& path, Backslash backslash)
{
    const qsizetype root = root_length(path);
    if (root == 0 || (backslash == Backslash::Separator && path.contains(u'\\')))
        return false;
    if (root == path.size())
        return true;
    for (const QStringView part : QStringView(path).sliced(root).tokenize(u'/')) {
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    }
    return true;
}

} // namespace

QString resolve_stored_path(const QString& stored, const QString& base_dir, Backslash backslash)
{
    if (stored.trimmed().isEmpty())
        return {};
    if (is_clean(stored, backslash))
        return stored;
    QString path = stored;
    if (backslash == Backslash::Separator)
        path.replace(u'\\', u'/');
    if (root_length(path) == 0)
        path = base_dir.endsWith(u'/') ? base_dir + path : base_dir + u'/' + path;
    const qsizetype root = root_length(path);

    const QList<QStringView> parts = QStringView(path).sliced(root).split(u'/');
    QList<QStringView> kept;
    kept.reserve(parts.size());
    for (const QStringView part : parts) {
        if (part.isEmpty() || part == u".")
            continue;
        if (part == u"..") {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(part);
    }
    // Never longer than `path` but for a closing '/': sized once, so the records that keep the
    // path keep no room grown for appending.
    QString out;
    out.reserve(path.size() + 1);
    out += QStringView(path).left(root);
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (i > 0)
            out += u'/';
        out += kept[i];
    }
    const QStringView last = parts.back();
    if ((last.isEmpty() || last == u"." || last == u"..") && !out.endsWith(u'/'))
        out += u'/';
    return out;
}

StoredPathParts split_stored_path(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return { QString(), path };
    return { slash == 0 ? QStringLiteral("/") : path.left(slash), path.sliced(slash + 1) };
}
