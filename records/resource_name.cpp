#include "records/resource_name.h"

QString Get_Font_Resource_Name(const QString& Path)
{
    if (!Path.endsWith(QLatin1String(".pfm"), Qt::CaseInsensitive))
        return Path;
    return Path + u'|' + Path.chopped(4) + QLatin1String(".pfb");
}
