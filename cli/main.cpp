// letternest-cli: the catalogue's reading and writing without a window, for scripts and checks.

#include "cli/commands.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {

void usage()
{
    std::fputs("usage: letternest-cli info FILE...\n"
               "       letternest-cli names FILE\n"
               "       letternest-cli scan [-r] [--star-filter] [--no-read] PATH...\n"
               "       letternest-cli list save OUT.lnl [-r] [--star-filter] [--no-read] PATH...\n"
               "       letternest-cli lang list\n"
               "       letternest-cli lang show [PACK] N\n"
               "       letternest-cli render [-r] [--width W] [--height H] [--row-height R] [--text T]\n"
               "                      [--scroll Y] [--select N,...] [--style NAME] PATH... -o OUT.png\n",
        stderr);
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
        args.append(QString::fromLocal8Bit(argv[i]));
    if (std::strcmp(argv[1], "info") == 0)
        return info_command(args, stdout);
    if (std::strcmp(argv[1], "names") == 0)
        return names_command(args, stdout);
    if (std::strcmp(argv[1], "scan") == 0)
        return scan_command(args, stdout);
    if (std::strcmp(argv[1], "list") == 0)
        return list_command(args, stdout);
    if (std::strcmp(argv[1], "render") == 0)
        return render_command(args, stdout);
    if (std::strcmp(argv[1], "lang") == 0)
        return lang_command(args, stdout);
    usage();
    return 2;
}
