// letternest-cli: the catalogue's reading and writing without a window, for scripts and checks.

#include "cli/commands.h"
#include "platform/file_names.h"

#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

void usage()
{
    std::fputs("usage: letternest-cli info FILE...\n"
               "       letternest-cli names FILE\n"
               "       letternest-cli scan [-r] [--star-filter] [--no-read] [--filter TEXT]... [--in name,file,path]\n"
               "                      [--style N,...] [--tags N,...] [--sort KEY] PATH...\n"
               "       letternest-cli list save OUT.lnl [-r] [--star-filter] [--no-read] PATH...\n"
               "       letternest-cli tag set|clear|toggle N [-r] [--star-filter] PATH...\n"
               "                      (N: tag 1, the star, to 30; every tag counts as in use here)\n"
               "       letternest-cli lang list\n"
               "       letternest-cli lang show [PACK] N\n"
               "       letternest-cli render [-r] [--width W] [--height H] [--row-height R] [--text T]\n"
               "                      [--scroll Y] [--select N,...] [--style NAME] PATH... -o OUT.png\n",
        stderr);
}

int run_command(const char* command, const QStringList& args)
{
    if (std::strcmp(command, "info") == 0)
        return info_command(args, stdout);
    if (std::strcmp(command, "names") == 0)
        return names_command(args, stdout);
    if (std::strcmp(command, "scan") == 0)
        return scan_command(args, stdout);
    if (std::strcmp(command, "list") == 0)
        return list_command(args, stdout);
    if (std::strcmp(command, "tag") == 0)
        return tag_command(args, stdout);
    if (std::strcmp(command, "render") == 0)
        return render_command(args, stdout);
    if (std::strcmp(command, "lang") == 0)
        return lang_command(args, stdout);
    usage();
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        usage();
        return 2;
    }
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
