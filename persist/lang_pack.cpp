/*
 * Turns a pack into the string table in three layers: Lang_Load picks the built-in resource or a
 * checked file path and reads its bytes, lang_load_bytes deciphers them, and lang_load_text
 * decodes UTF-8, splits the lines and keeps those between the "[Strings]" line and the end marker.
 * The current table, its lang_id and the current pack name live in function-local statics that
 * Lang_Change fills, falling back to the built-in pack, before it runs every window registration.
 * lang_string reads the current table and takes any index past its end from the built-in table,
 * which is loaded once on first use. LangTextsRegistration owns one id in a static list of
 * callbacks and removes it when destroyed.
 */
#include "persist/lang_pack.h"

#include "persist/lang_cipher.h"
#include "persist/text_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace {

const QLatin1String kStringsLine("[Strings]");
const QLatin1String kStringsEnd("<Strings_end>");
const QString kBuiltInResource = QStringLiteral(":/lang/LANGSTRINGS");

// Packs are small; a larger file is not one.
constexpr qint64 kMaxPackBytes = 16 << 20;

// A deciphered text in which something is wrong (a wrong key, a damaged or cut pack) shows as
// bytes that are not UTF-8 or as control characters no text line holds.
bool clean_text(const QString& text)
{
    // Only tab, CR and LF are let through among the codes below 0x20.
    for (QChar c : text)
        if (c.unicode() < 0x20 && c != u'\r' && c != u'\n' && c != u'\t')
            return false;
    return true;
}

} // namespace

QString MakeBreaks(const QString& s)
{
    // Compiled once for the process; case-insensitive, so "<BR>" and "<Br>" match too.
    static const QRegularExpression br(QStringLiteral("<br>"), QRegularExpression::CaseInsensitiveOption);
    QString out = s;
    return out.replace(br, QStringLiteral("\n"));
}

bool lang_load_text(QByteArrayView text, QStringList& Lang_Out, QStringList& Lang_Out_Raw)
{
    Lang_Out.clear();
    Lang_Out_Raw.clear();
    // Without this, the decoded text would start with U+FEFF and the first header line's key would
    // not match in pack_header.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(text);
    // On failure both outputs stay empty, having been cleared above.
    if (utf8.hasError() || !clean_text(decoded))
        return false;
    Lang_Out_Raw = split_lines(decoded);
    qsizetype start = -1;
    for (qsizetype i = 0; i < Lang_Out_Raw.size() && start < 0; ++i)
        if (Lang_Out_Raw[i].compare(kStringsLine, Qt::CaseInsensitive) == 0)
            start = i;
    // start is -1 when no "[Strings]" line exists and 0 when it is the first line; both are
    // refused, so at least one line must come before it.
    if (start < 1)
        return false;
    // The last line of the text is never a string, so the end line is needed in practice.
    for (qsizetype i = start + 1; i < Lang_Out_Raw.size() - 1 && Lang_Out_Raw[i] != kStringsEnd; ++i)
        Lang_Out.append(Lang_Out_Raw[i]);
    const QString declared = pack_header(Lang_Out_Raw, QStringLiteral("strings_count"));
    // A non-numeric value reads as 0, so "strings_count=abc" refuses any pack holding strings;
    // "strings_count=280" with 279 string lines is refused as well.
    if (!declared.isEmpty() && declared.toLongLong() != Lang_Out.size()) {
        Lang_Out.clear();
        Lang_Out_Raw.clear();
        return false;
    }
    return true;
}

bool lang_load_bytes(QByteArrayView pack, QStringList& Lang_Out, QStringList& Lang_Out_Raw)
{
    Lang_Out.clear();
    Lang_Out_Raw.clear();
    const auto text = Lang_Decrypt(pack);
    return text && lang_load_text(*text, Lang_Out, Lang_Out_Raw);
}

QString lang_pack_path(const QString& FName, const QStringList& folders)
{
    // Both kinds of separator are refused on every platform.
    if (FName.isEmpty() || FName == u"." || FName == u".." || FName.contains(u'/') || FName.contains(u'\\'))
        return {};
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString path = QDir(folder).filePath(FName);
        // Only a regular file counts, so a folder of that name is passed over and the search goes
        // on.
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

bool Lang_Load(const QString& FName, QStringList& Lang_Out, QStringList& Lang_Out_Raw, const QStringList& folders)
{
    Lang_Out.clear();
    Lang_Out_Raw.clear();
    // The built-in name always reads the Qt resource, never a file in a pack folder.
    const QString path = FName == kBuiltInPack ? kBuiltInResource : lang_pack_path(FName, folders);
    if (path.isEmpty())
        return false;
    const auto bytes = read_file_bytes(path, kMaxPackBytes);
    return bytes && lang_load_bytes(*bytes, Lang_Out, Lang_Out_Raw);
}

QString pack_header(const QStringList& raw, const QString& key, Qt::CaseSensitivity cs)
{
    for (const QString& line : raw) {
        // The search stops at "[Strings]", so a string line holding '=' is never taken as a
        // header; eq > 0 leaves a line that starts with '=' without a key, and the first matching
        // line wins.
        if (line.compare(kStringsLine, Qt::CaseInsensitive) == 0)
            break;
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && QStringView(line).left(eq).compare(key, cs) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

std::vector<LanguageListEntry> LanguageList(const QStringList& folders)
{
    std::vector<LanguageListEntry> list;
    QStringList strings, raw;
    // The built-in pack is listed without the format_ver and lang checks the files get.
    if (Lang_Load(kBuiltInPack, strings, raw, folders))
        list.push_back({ kBuiltInPack, pack_header(raw, QStringLiteral("lang")), pack_header(raw, QStringLiteral("lang_id")) });
    // A name found in several folders is the pack of the first; Lang_Load finds the same one.
    QStringList files;
    for (const QString& folder : folders)
        if (!folder.isEmpty())
            for (const QString& file : QDir(folder).entryList({ QStringLiteral("*.lang") }, QDir::Files))
                if (!files.contains(file))
                    files.append(file);
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names equal apart from case are ordered case-sensitively, so the order is fixed:
        // "b.lang", "a.lang", "A.lang" sort as "A.lang", "a.lang", "b.lang".
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString& file : files) {
        if (!Lang_Load(file, strings, raw, folders))
            continue;
        bool ok = false;
        const int format = pack_header(raw, QStringLiteral("format_ver")).toInt(&ok, 10);
        const QString lang = pack_header(raw, QStringLiteral("lang"));
        if (ok && format == kPackFormat && !lang.isEmpty())
            list.push_back({ file, lang, pack_header(raw, QStringLiteral("lang_id")) });
    }
    return list;
}

QStringList& Lang_Strings()
{
    static QStringList strings;
    return strings;
}

QString& Lang_ID()
{
    static QString id;
    return id;
}

namespace {

QString& current_pack()
{
    // Holds the built-in name until set_Lang_FName is first called.
    static QString name = kBuiltInPack;
    return name;
}

} // namespace

const QString& Lang_FName()
{
    return current_pack();
}

void set_Lang_FName(const QString& FName)
{
    current_pack() = FName;
}

const QStringList& builtin_lang_strings()
{
    // Read once: the resource is part of the program and does not change while it runs.
    static const QStringList strings = [] {
        QStringList s, raw;
        Lang_Load(kBuiltInPack, s, raw, {});
        return s;
    }();
    return strings;
}

namespace {

std::vector<std::pair<int, std::function<void()>>>& lang_registrations()
{
    static std::vector<std::pair<int, std::function<void()>>> list;
    return list;
}

int register_lang_texts(std::function<void()> apply)
{
    // Ids start at 1 and only grow, so 0 stays free for the class's "nothing registered" value and
    // no id is reused.
    static int next = 0;
    lang_registrations().emplace_back(++next, std::move(apply));
    return next;
}

void unregister_lang_texts(int registration)
{
    auto& list = lang_registrations();
    // An id that is not in the list removes nothing.
    std::erase_if(list, [&](const auto& r) { return r.first == registration; });
}

} // namespace

LangTextsRegistration::LangTextsRegistration(std::function<void()> apply) : id_(register_lang_texts(std::move(apply)))
{
}

LangTextsRegistration::~LangTextsRegistration()
{
    // id_ is 0 after default construction or after being moved from.
    if (id_ != 0)
        unregister_lang_texts(id_);
}

// The source is left at 0, so only the new owner unregisters.
LangTextsRegistration::LangTextsRegistration(LangTextsRegistration&& other) noexcept : id_(std::exchange(other.id_, 0))
{
}

LangTextsRegistration& LangTextsRegistration::operator=(LangTextsRegistration&& other) noexcept
{
    // Without this check, a self-move would unregister the id and then keep it.
    if (this != &other) {
        if (id_ != 0)
            unregister_lang_texts(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Lang_Apply_to_Controls()
{
    // A copy: applying texts may create a window that registers itself.
    const auto list = lang_registrations();
    for (const auto& r : list)
        r.second();
}

bool Lang_Change(const QString& FName, const QStringList& folders)
{
    QStringList raw;
    // Lang_Load clears the live table first, so after a failure it is refilled from the built-in
    // pack rather than left half-filled.
    const bool loaded = Lang_Load(FName, Lang_Strings(), raw, folders);
    if (!loaded)
        Lang_Load(kBuiltInPack, Lang_Strings(), raw, folders);
    set_Lang_FName(loaded ? FName : kBuiltInPack);
    // raw holds the lines of whichever pack ended up loaded, so lang_id matches the table.
    Lang_ID() = pack_header(raw, QStringLiteral("lang_id"), Qt::CaseInsensitive);
    Lang_Apply_to_Controls();
    return loaded;
}

QString lang_string(int N)
{
    if (N < 0)
        return {};
    const QStringList& strings = Lang_Strings();
    // An index past the current table's end falls back to the built-in table.
    if (N < strings.size())
        return MakeBreaks(strings[N]);
    const QStringList& builtin = builtin_lang_strings();
    return N < builtin.size() ? MakeBreaks(builtin[N]) : QString();
}
