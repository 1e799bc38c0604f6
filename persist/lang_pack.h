#pragma once
// Language packs: the table of user-interface texts (entry N is "language string N"), filled
// from the built-in pack or from a file "*.lang" in the data folder. A pack's text has header
// lines key=value (lang, lang_id, format_ver), a line "[Strings]", one line per string and a
// line "<Strings_end>".

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

inline const QString kBuiltInPack = QStringLiteral("<LANG_DEF>");
inline constexpr int kLanguageStringCount = 235;
inline constexpr int kPackFormat = 4;

// Reads pack FName (kBuiltInPack, or a file name in `data_dir`): Lang_Out gets the strings,
// Lang_Out_Raw every line of the text. True when the text has a "[Strings]" line after its
// first line. A pack that cannot be read, deciphered or is not clean UTF-8 text is refused,
// and so is one whose header says strings_count=N but which holds another number of strings
// (a cut pack: our packs carry that line).
bool Lang_Load(const QString& FName, QStringList& Lang_Out, QStringList& Lang_Out_Raw, const QString& data_dir);
// The same for a pack's bytes.
bool lang_load_bytes(QByteArrayView pack, QStringList& Lang_Out, QStringList& Lang_Out_Raw);
// The same for a deciphered text.
bool lang_load_text(QByteArrayView text, QStringList& Lang_Out, QStringList& Lang_Out_Raw);

// `s` with every "<br>" (in any case) turned into a line break (CR).
QString MakeBreaks(const QString& s);

// The value of a header line `key`=value before the strings; empty when there is none.
QString pack_header(const QStringList& raw, const QString& key, Qt::CaseSensitivity cs = Qt::CaseSensitive);

struct LanguageListEntry {
    QString file; // kBuiltInPack or a file name in the data folder
    QString lang; // the name the menu shows
    QString lang_id;
};

// The packs offered in the language menu: the built-in one first, then every "*.lang" file of
// the data folder (in name order) that loads, has format_ver 4 and a name.
std::vector<LanguageListEntry> LanguageList(const QString& data_dir);

// The table the whole program reads its texts from, and the current pack's lang_id.
QStringList& Lang_Strings();
QString& Lang_ID();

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

// Makes pack FName the current one and applies it to the windows. When it cannot be loaded
// the built-in pack is loaded and applied instead and the result is false (the window then
// says so).
bool Lang_Change(const QString& FName, const QString& data_dir);

// Language string N after MakeBreaks; empty when the current pack lacks it.
QString lang_string(int N);
