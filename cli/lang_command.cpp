// `lang list` and `lang show`: the language packs the program offers, and their strings.

#include "catalogue/system_folders.h"
#include "cli/commands.h"
#include "cli/json_line.h"
#include "persist/lang_pack.h"

namespace {

int usage()
{
    std::fputs("usage: letternest-cli lang list\n"
               "       letternest-cli lang show [PACK] N\n",
        stderr);
    return 2;
}

void write_line(FILE* out, const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), out);
    std::fputc('\n', out);
}

} // namespace

int lang_command(const QStringList& args, FILE* out)
{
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
        return usage();
    bool ok = false;
    const int n = args.back().toInt(&ok);
    if (!ok || n < 0)
        return usage();
    const QString pack = args.size() == 3 ? args[1] : kBuiltInPack;
    QStringList strings, raw;
    if (!Lang_Load(pack, strings, raw, folders)) {
        std::fprintf(stderr, "letternest-cli: cannot load language pack %s\n", qPrintable(pack));
        return 1;
    }
    if (n >= strings.size()) {
        std::fprintf(stderr, "letternest-cli: pack %s has no string %d\n", qPrintable(pack), n);
        return 1;
    }
    write_line(out, MakeBreaks(strings[n]).toUtf8());
    return 0;
}
