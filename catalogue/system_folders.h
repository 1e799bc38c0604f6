#pragma once
// The folders the program works with, the protected system font files and the installed
// font names, found once at start-up and again before installing or deleting.

#include <QString>
#include <QStringList>

struct TFontRec;

struct SystemFolders {
    QString Exe_Dir;           // the program's folder, with a trailing delimiter
    QString Fonts_Dir;         // where fonts are installed for the user
    QString System_Root_Dir;   // its fonts folder is System_Root_Dir + "/fonts/"
    QString Program_Files_Dir;
    QString Common_Files_Dir;
    QString Temp_Dir;          // with a trailing delimiter
    QString Data_Dir;          // the LN3_Data folder, with a trailing delimiter
};

const SystemFolders& system_folders();

// The LN3_Data folder (with a trailing delimiter): beside the program when it can be written
// there, otherwise in the user's configuration; LETTERNEST_DATA_DIR overrides both.
QString ln3_data_dir();

// The folders language packs are looked for in, the first holding a pack of a name winning:
// the data folder, then where the program ships its packs, beside it in LN3_Data/ and in the
// installation's share/letternest/LN3_Data/ (an installed program keeps its data folder in the
// user's configuration, where no pack was ever copied).
QStringList lang_pack_folders(const QString& data_dir, const QString& exe_dir);
// The same for the running program.
QStringList lang_pack_folders();

// Sets the folders, rebuilds System_Font_Files and then the installed names.
void Get_System_Folders();
// Rebuilds Installed_Font_Names and Installed_Font_Families from the fonts our fontconfig
// configuration knows. When the installed fonts change, that configuration is read again first
// (reload_installed_fonts).
void Installed_Fonts_Prepare();
// Whether a record's font is installed: a record listed by name alone when that name is an
// installed family, a file when its family and style are those of an installed font.
bool is_installed_font(const TFontRec& fr);

// The folder with a trailing delimiter, as the folder names here and in the sources are kept.
QString with_slash(QString dir);

// The caption of the path-history entry of the system fonts folder.
QString system_fonts_history_entry();

// A font file and its companions: for x.pfm also x.pfb, x.inf, x.afm, x.cfg where they exist;
// for a Type 1 outline file (x.pfb, x.pfa, x.t1) x.pfm, x.inf, x.afm, x.cfg. Each extension in
// small or capital letters, as the file system has it.
QStringList get_Files_of_Font(const QString& FName);
