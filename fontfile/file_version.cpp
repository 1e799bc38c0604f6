/*
 * Builds version strings for files. The running executable answers with its own build constants,
 * any other regular file with its PE version block, and the dotted text can be turned into a hex
 * form with one part per field.
 */
#include "fontfile/file_version.h"

#include "platform/file_names.h"
#include "platform/pe_version.h"

#include <QFileInfo>
#include <QStringList>

namespace {

bool is_own_executable(const QString& path)
{
    // Both sides are canonical paths, so a symlink or relative path to the running binary still
    // matches; a self path that cannot be resolved matches nothing.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return !self.isEmpty() && QFileInfo(path).canonicalFilePath() == self;
}

} // namespace

QString format_file_version(uint16_t major, uint16_t minor, uint16_t release, uint16_t build)
{
    QString v = QString::number(major) + u'.' + QString::number(minor);
    if (release > 0)
        v += u'.' + QString::number(release);
    if (build > 0)
        v += (release == 0 ? QStringLiteral(".0.") : QStringLiteral(".")) + QString::number(build);
    return v;
}

QString version_text_to_hex(const QString& version)
{
    if (version.isEmpty())
        return {};
    const QStringList parts = version.split(u'.');
    QString hex;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint value = i < parts.size() ? parts[i].toUInt(&ok) : 0;
        // Each part is padded to two hex digits but never cut, so a part above 255 gives more
        // digits: 300 becomes 12C.
        hex += QString::number(ok ? value : 0, 16).toUpper().rightJustified(2, u'0');
    }
    return hex;
}

QString program_version()
{
    return format_file_version(LN_VERSION_MAJOR, LN_VERSION_MINOR, LN_VERSION_PATCH, LN_VERSION_TWEAK);
}

QString Get_File_Version(const QString& FileName)
{
    if (!is_regular_file(FileName))
        return {};
    if (is_own_executable(FileName))
        return program_version();
    const auto v = read_pe_file_version_file(to_name_bytes(FileName).toStdString());
    return v ? format_file_version(v->major, v->minor, v->release, v->build) : QString();
}

QString Get_File_Version_Hex(const QString& FileName)
{
    return version_text_to_hex(Get_File_Version(FileName));
}
