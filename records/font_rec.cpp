/*
 * Splits an absolute, cleaned path into a record's folder and file name and joins them back into
 * the path a record names.
 */
#include "records/font_rec.h"

#include "records/resource_name.h"

#include <QDir>

namespace {

QString joined_path(const QString& dir, const QString& name)
{
    if (dir.isEmpty())
        return name; // a record of a font name only has no path at all
    // The root folder "/" already ends in the delimiter, so no second one is added.
    return dir.endsWith(u'/') ? dir + name : dir + u'/' + name;
}

} // namespace

void init_file_record(TFontRec& fr, QString dir, QString name, const QString& path)
{
    fr.Dir = std::move(dir);
    fr.FName = std::move(name);
    fr.FFName_Corrected = Get_Font_Resource_Name(path);
}

void init_file_record(TFontRec& fr, const QString& path)
{
    const QString full = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    const qsizetype slash = full.lastIndexOf(u'/');
    // slash > 0 keeps the root as a folder of its own: "/a.ttf" gives Dir "/" and FName "a.ttf",
    // while "/f/a.ttf" gives "/f" and "a.ttf".
    init_file_record(fr, slash > 0 ? full.left(slash) : QStringLiteral("/"), full.mid(slash + 1), full);
}

QString record_file_path(const TFontRec& fr)
{
    return joined_path(fr.Dir, fr.FName);
}
