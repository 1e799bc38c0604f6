/*
 * Works out once the folders the program uses and keeps them in one function-local SystemFolders
 * that system_folders() hands out read-only; until Get_System_Folders has run, its fields are
 * empty strings. Get_System_Folders sets the folders first, because the protected-file list and
 * the data folder are built from Fonts_Dir and Exe_Dir, then collects the protected font files and
 * finally rebuilds the installed font names. get_Files_of_Font gathers a Type 1 font's companion
 * files so they are handled together.
 */
#include "catalogue/system_folders.h"

#include "catalogue/find_file.h"
#include "persist/text_lines.h"
#include "platform/file_names.h"
#include "platform/installed_fonts.h"
#include "platform/type1_pair.h"
#include "records/font_rec.h"
#include "records/name_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Files the system itself needs; deleting them warns first.
const char* const kProtectedNames[] = {
    "arial.ttf", "arialbd.ttf", "arialbi.ttf", "ariali.ttf", "ARIALN.TTF", "ARIALNB.TTF", "ARIALNBI.TTF",
    "ARIALNI.TTF", "ARIALUNI.TTF", "ariblk.ttf", "comic.ttf", "comici.ttf", "comicz.ttf", "comicbd.ttf",
    "cour.ttf", "courbd.ttf", "courbi.ttf", "couri.ttf", "impact.ttf", "lsans.ttf", "lsansd.ttf",
    "lsansdi.ttf", "lsansi.ttf", "lucon.ttf", "l_10646.ttf", "marlett.ttf", "micross.ttf", "symbol.ttf",
    "tahoma.ttf", "tahomabd.ttf", "times.ttf", "timesbd.ttf", "timesbi.ttf", "timesi.ttf", "trebucit.ttf",
    "trebucbi.ttf", "trebucbd.ttf", "trebuc.ttf", "verdana.ttf", "verdanab.ttf", "verdanai.ttf",
    "verdanaz.ttf", "webdings.ttf", "wingding.ttf", "WINGDNG2.TTF", "WINGDNG3.TTF",
};

// The folder that package-installed fonts live in.
const char* const kPackageFontsDir = "/usr/share/fonts";

// Created on first call and shared by every function here; only this file can change it.
SystemFolders& folders()
{
    static SystemFolders f;
    return f;
}

QString executable_dir()
{
    // The link to the running executable; when it cannot be resolved the path is empty and the
    // current folder is used instead. For /opt/ln/bin/letternest the result is "/opt/ln/bin/".
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return with_slash(self.isEmpty() ? QDir::currentPath() : QFileInfo(self).path());
}

// LN3_Data beside the program when it can be written there (portable use), otherwise in the
// user's configuration; LETTERNEST_DATA_DIR overrides both.
QString data_dir(const QString& exe_dir)
{
    const QString env = qEnvironmentVariable("LETTERNEST_DATA_DIR");
    if (!env.isEmpty())
        return with_slash(env);
    const QString beside = exe_dir + QStringLiteral("LN3_Data/");
    // An existing LN3_Data decides by its own writability; a missing one decides by whether the
    // program's folder, where it could be created, is writable.
    if (QFileInfo(beside).isDir() ? QFileInfo(beside).isWritable() : QFileInfo(exe_dir).isWritable())
        return beside;
    return with_slash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) + QStringLiteral("letternest/LN3_Data/");
}

} // namespace

QString with_slash(QString dir)
{
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

const SystemFolders& system_folders()
{
    return folders();
}

QString ln3_data_dir()
{
    return data_dir(executable_dir());
}

QStringList lang_pack_folders(const QString& data_dir, const QString& exe_dir)
{
    QStringList folders { with_slash(QDir::cleanPath(data_dir)) };
    if (exe_dir.isEmpty())
        return folders;
    // exe_dir already ends in a slash, so "/opt/ln/" gives "/opt/ln//LN3_Data"; cleanPath turns it
    // into "/opt/ln/LN3_Data/", which equals a data folder in that place, so it is not listed
    // twice.
    for (const QString& shipped : { exe_dir + QStringLiteral("/LN3_Data"), exe_dir + QStringLiteral("/../share/letternest/LN3_Data") }) {
        const QString folder = with_slash(QDir::cleanPath(shipped));
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

QStringList lang_pack_folders()
{
    return lang_pack_folders(ln3_data_dir(), executable_dir());
}

QString system_fonts_history_entry()
{
    return folders().System_Root_Dir + QStringLiteral("/fonts/");
}

void Get_System_Folders()
{
    SystemFolders& f = folders();
    f.Exe_Dir = executable_dir();
    // Unlike the other folders this one has no trailing slash; the protected names below are
    // joined to it with '/'.
    f.Fonts_Dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/fonts");
    f.System_Root_Dir = QStringLiteral("/usr/share");
    f.Program_Files_Dir = QStringLiteral("/usr");
    f.Common_Files_Dir = QStringLiteral("/usr/share");
    f.Temp_Dir = with_slash(QDir::tempPath());
    f.Data_Dir = data_dir(f.Exe_Dir);

    QStringList files;
    for (const char* name : kProtectedNames)
        files.append(f.Fonts_Dir + u'/' + QLatin1String(name));
    TFindFile4 search;
    search.find(QString::fromLatin1(kPackageFontsDir), QStringLiteral("*"), true);
    files += search.FoundList;
    // Extra protected files, one path per line, are added only when the data folder's list can be
    // read.
    if (const auto extra = read_utf8_lines(f.Data_Dir + QStringLiteral("System_Fonts_List.ini")))
        files += *extra;
    System_Font_Files().assign(files);

    Installed_Fonts_Prepare();
}

void Installed_Fonts_Prepare()
{
    Installed_Font_Names().assign(installed_font_entries());
    Installed_Font_Families().assign(installed_family_names());
}

bool is_installed_font(const TFontRec& fr)
{
    if (fr.is_name_only())
        return Installed_Font_Families().contains(fr.FontName);
    // Compared as family and style joined by a space, then trimmed so that an empty style adds
    // nothing: "Sans" and "Bold" give "Sans Bold", while "Sans" and "" give "Sans".
    return Installed_Font_Names().contains((fr.Font_Props.FamilyName + u' ' + fr.Font_Props.StyleName).trimmed());
}

QStringList get_Files_of_Font(const QString& FName)
{
    QStringList result { FName };
    // A missing file is returned alone, and no companions are looked for.
    if (!path_exists(FName))
        return result;
    // A Type 1 font's files go together: its metrics file and its outlines, each naming the
    // other, and the side files of both.
    const bool metrics = FName.endsWith(QLatin1String(".pfm"), Qt::CaseInsensitive);
    if (!metrics && !is_type1_outline_file(FName))
        return result;
    // A .pfm looks first for its .pfb, and an outline file for its .pfm; the result keeps FName
    // first and then the companions found, in this order, an empty answer meaning none.
    for (const char* ext : { metrics ? "pfb" : "pfm", "inf", "afm", "cfg" }) {
        const QString companion = type1_companion(FName, QLatin1StringView(ext));
        if (!companion.isEmpty())
            result.append(companion);
    }
    return result;
}
