#pragma once
// Language packs: the table of user-interface texts (entry N is "language string N"), filled
// from the built-in pack or from a file "*.lang" in one of the pack folders (the data folder
// first, then the folders the installed program ships its packs in). A pack's text has header
// lines key=value (lang, lang_id, format_ver), a line "[Strings]", one line per string and a
// line "<Strings_end>".

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

inline const QString kBuiltInPack = QStringLiteral("<LANG_DEF>");
// The strings the program uses: 0 to 234 every version knows, then our own.
inline constexpr int kLanguageStringCount = 280;
inline constexpr int kPackFormat = 4;

// Where pack file FName is: in the first of `folders` that holds it; empty when none does or
// when FName is not a plain file name (a stored name cannot lead out of the pack folders).
QString lang_pack_path(const QString& FName, const QStringList& folders);

// Reads pack FName (kBuiltInPack, or a file name found in `folders`, the first holding it
// winning): Lang_Out gets the strings, Lang_Out_Raw every line of the text. True when the text
// has a "[Strings]" line after its first line. A pack that cannot be read, deciphered or is not
// clean UTF-8 text is refused, and so is one whose header says strings_count=N but which holds
// another number of strings (a cut pack: our packs carry that line). A pack holding fewer
// strings than the program uses is not refused: its missing texts come from the built-in pack.
bool Lang_Load(const QString& FName, QStringList& Lang_Out, QStringList& Lang_Out_Raw, const QStringList& folders);
// The same for a pack's bytes.
bool lang_load_bytes(QByteArrayView pack, QStringList& Lang_Out, QStringList& Lang_Out_Raw);
// The same for a deciphered text.
bool lang_load_text(QByteArrayView text, QStringList& Lang_Out, QStringList& Lang_Out_Raw);

// `s` with every "<br>" (in any case) turned into a line break. The break is a line feed: Qt's
// labels, message boxes and hints break lines there, and show a carriage return as a space.
QString MakeBreaks(const QString& s);

// The value of a header line `key`=value before the strings; empty when there is none.
QString pack_header(const QStringList& raw, const QString& key, Qt::CaseSensitivity cs = Qt::CaseSensitive);

struct LanguageListEntry {
    QString file; // kBuiltInPack or a file name in one of the pack folders
    QString lang; // the name the menu shows
    QString lang_id;
};

// The packs offered in the language menu: the built-in one first, then every "*.lang" file of
// the pack folders (in name order; of two files of one name, the one in the earlier folder)
// that loads, has format_ver 4 and a name.
std::vector<LanguageListEntry> LanguageList(const QStringList& folders);

// The table the whole program reads its texts from, and the current pack's lang_id.
QStringList& Lang_Strings();
QString& Lang_ID();
// The current pack: kBuiltInPack or the file name of a pack (stored as the setting Lang).
const QString& Lang_FName();
void set_Lang_FName(const QString& FName);
// The built-in pack's strings, kept apart from the current pack's.
const QStringList& builtin_lang_strings();

// Windows register how they take their texts from the table, each when it is created, by
// holding a LangTextsRegistration; Lang_Apply_to_Controls runs every registration held, in the
// order they were made.
void Lang_Apply_to_Controls();

// One registration, undone when it goes (a window that goes away). Move-only, so exactly one
// owner undoes it; a default-made one registers nothing (a member assigned once the window's
// controls exist).
class LangTextsRegistration {
public:
    LangTextsRegistration() = default;
    explicit LangTextsRegistration(std::function<void()> apply);
    ~LangTextsRegistration();
    LangTextsRegistration(LangTextsRegistration&& other) noexcept;
    LangTextsRegistration& operator=(LangTextsRegistration&& other) noexcept;
    LangTextsRegistration(const LangTextsRegistration&) = delete;
    LangTextsRegistration& operator=(const LangTextsRegistration&) = delete;

private:
    int id_ = 0; // registrations are counted from 1
};

// Makes pack FName (looked for in `folders`) the current one, Lang_FName included, and applies
// it to the windows. When it cannot be loaded the built-in pack is loaded and applied instead
// and the result is false (the window then says so).
bool Lang_Change(const QString& FName, const QStringList& folders);

// Language string N after MakeBreaks. An index the current pack lacks (an older or incomplete
// pack) gives the built-in text; empty only for an index no pack has.
QString lang_string(int N);
