// `lang list` and `lang show`: the language packs the program offers, and their strings.

#include "catalogue/system_folders.h"
#include "cli/commands.h"
#include "cli/json_line.h"
#include "cli/messages.h"
#include "cli/usage.h"
#include "persist/lang_pack.h"

#include <algorithm>

namespace {

void write_line(FILE* out, const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), out);
    std::fputc('\n', out);
}

} // namespace

// Answers "list" alone with one JSON line per pack found in the program's pack folders, and "show
// [PACK] N" with string N of a pack, using the built-in pack when PACK is left out. A help flag
// anywhere shows the help.
int lang_command(const QStringList& args, FILE* out)
{
    if (std::any_of(args.begin(), args.end(), [](const QString& a) { return is_help_flag(a); }))
        return show_help("lang");
    // The program's own pack folders: the data folder, then the packs shipped with it.
    const QStringList folders = lang_pack_folders();
    if (args == QStringList { QStringLiteral("list") }) {
        for (const LanguageListEntry& e : LanguageList(folders)) {
            JsonLine line;
            line.field("lang", e.lang).field("file", e.file).field("lang_id", e.lang_id);
            write_line(out, line.text());
        }
        return 0;
    }
    if (args.size() < 2 || args.size() > 3 || args[0] != u"show")
        return usage_error("lang");
    bool ok = false;
    // N is always the last argument, whether or not a pack name comes before it.
    const int n = args.back().toInt(&ok);
    if (!ok || n < 0)
        return usage_error("lang", QStringLiteral("N is a number from 0 on"));
    const QString pack = args.size() == 3 ? args[1] : kBuiltInPack;
    QStringList strings, raw;
    if (!Lang_Load(pack, strings, raw, folders)) {
        std::fprintf(stderr, "letternest-cli: cannot load language pack %s\n", one_line(pack).constData());
        return 1;
    }
    // Checked after loading, because the number of strings a pack has is known only then; since n
    // >= 0 is already ensured, this keeps the index in range.
    if (n >= strings.size()) {
        std::fprintf(stderr, "letternest-cli: pack %s has no string %d\n", one_line(pack).constData(), n);
        return 1;
    }
    write_line(out, MakeBreaks(strings[n]).toUtf8());
    return 0;
}
