#include "platform/type1_pair.h"

#include "platform/file_names.h"

QString type1_pair_name(const QString& pfm)
{
    return pfm + u'|' + pfm.chopped(4) + QLatin1String(".pfb");
}

FontResourceFiles font_resource_files(const QString& resource_name)
{
    // Both halves have the same length, so the bar can only be in the middle.
    const qsizetype n = resource_name.size();
    const qsizetype half = (n - 1) / 2;
    if (n % 2 == 0 || half < 4 || resource_name[half] != u'|')
        return { resource_name, {} };
    const QString pfm = resource_name.left(half);
    const QString pfb = resource_name.mid(half + 1);
    const bool pair = pfm.endsWith(QLatin1String(".pfm"), Qt::CaseInsensitive)
        && pfb.endsWith(QLatin1String(".pfb"), Qt::CaseInsensitive)
        && QStringView(pfm).chopped(4) == QStringView(pfb).chopped(4);
    if (!pair || is_regular_file(resource_name))
        return { resource_name, {} };
    return { pfb, pfm };
}
