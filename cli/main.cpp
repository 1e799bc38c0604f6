// letternest-cli: the catalogue's reading and writing without a window, for scripts and checks.

#include "cli/commands.h"
#include "cli/usage.h"
#include "platform/file_names.h"

#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

struct Command {
    std::string_view name;
    int (*run)(const QStringList& args, FILE* out);
};

constexpr Command kCommands[] = {
    { "info", info_command }, { "names", names_command }, { "scan", scan_command }, { "list", list_command },
    { "tag", tag_command },   { "render", render_command }, { "export", export_command }, { "lang", lang_command },
};

int run_command(std::string_view command, const QStringList& args)
{
    if (is_help_flag(from_name_bytes(command)) && args.isEmpty())
        return show_help();
    for (const Command& c : kCommands) {
        if (c.name != command)
            continue;
        // Right after the command; further on, each command knows where an option may stand.
        if (!args.isEmpty() && is_help_flag(args[0]))
            return show_help(command);
        return c.run(args, stdout);
    }
    return usage_error({}, QStringLiteral("unknown command ") + from_name_bytes(command));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage_error({});
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args.append(from_name_bytes(argv[i])); // the exact bytes of a file name come back on opening
    const int result = run_command(argv[1], args);
    // Output that never reached its file (a full disk, a descriptor not open for writing) makes
    // the whole command fail: a script must not take a cut-off answer for a complete one.
    const bool flushed = std::fflush(stdout) == 0;
    const int flush_errno = errno;
    if (!flushed || std::ferror(stdout)) {
        std::fprintf(stderr, "letternest-cli: cannot write the output%s%s\n", flushed ? "" : ": ",
                     flushed ? "" : std::strerror(flush_errno));
        return 1;
    }
    return result;
}
