/*
 * A metrics path "/f/a.pfm" becomes "/f/a.pfm|/f/a.pfb"; others stay unchanged.
 */
#include "records/resource_name.h"

#include "platform/type1_pair.h"

QString Get_Font_Resource_Name(const QString& Path)
{
    if (!Path.endsWith(QLatin1String(".pfm"), Qt::CaseInsensitive))
        return Path;
    return type1_pair_name(Path);
}
