#include "platform/type1_pair.h"

#include "platform/file_names.h"

#include <optional>

namespace {

constexpr QLatin1StringView kOutlineExtensions[] = { QLatin1StringView(".pfb"), QLatin1StringView(".pfa"), QLatin1StringView(".t1") };

// The path without its extension, the dot kept: "/f/a." of "/f/a.pfb"; a name without an
// extension gets a dot of its own.
QString with_bare_dot(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0 || dot < path.lastIndexOf(u'/'))
        return path + u'.';
    return path.left(dot + 1);
}

// The pair a name reads as, or nothing.
std::optional<FontResourceFiles> type1_pair(const QString& resource_name)
{
    // Both halves have the same length, so the bar can only be in the middle.
    const qsizetype n = resource_name.size();
    const qsizetype half = (n - 1) / 2;
    if (n % 2 == 0 || half < 4 || resource_name[half] != u'|')
        return std::nullopt;
    const QString pfm = resource_name.left(half);
    const QString pfb = resource_name.mid(half + 1);
    const bool pair = pfm.endsWith(QLatin1String(".pfm"), Qt::CaseInsensitive)
        && pfb.endsWith(QLatin1String(".pfb"), Qt::CaseInsensitive)
        && QStringView(pfm).chopped(4) == QStringView(pfb).chopped(4);
    if (!pair || is_regular_file(resource_name))
        return std::nullopt;
    if (is_regular_file(pfb))
        return FontResourceFiles { pfb, pfm };
    // The name always says ".pfb"; a font made on Windows often comes as "A.PFM" and "A.PFB".
    const QString found = type1_companion(pfb, QLatin1StringView("pfb"));
    return FontResourceFiles { found.isEmpty() ? pfb : found, pfm };
}

} // namespace

QString type1_pair_name(const QString& pfm)
{
    return pfm + u'|' + pfm.chopped(4) + QLatin1String(".pfb");
}

bool is_type1_outline_file(QStringView path)
{
    for (QLatin1StringView ext : kOutlineExtensions)
        if (path.endsWith(ext, Qt::CaseInsensitive))
            return true;
    return false;
}

QString type1_companion(const QString& path, QLatin1StringView ext)
{
    const QString stem = with_bare_dot(path);
    const QString small = stem + ext;
    if (is_regular_file(small))
        return small;
    const QString capital = stem + QString(ext).toUpper();
    return is_regular_file(capital) ? capital : QString();
}

FontResourceFiles font_resource_files(const QString& resource_name)
{
    if (auto pair = type1_pair(resource_name))
        return *pair;
    if (is_type1_outline_file(resource_name))
        return { resource_name, type1_companion(resource_name, QLatin1StringView("afm")) };
    return { resource_name, {} };
}
