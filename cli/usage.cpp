/*
 * Builds usage text from one table of commands, each with its synopsis and notes, and writes it to
 * stdout when help is asked for or to stderr after an error message. When the name is not in the
 * table, usage_text covers every command plus the help line, so an empty or unknown command shows
 * the full usage. SingleValueOptions remembers the option names it has been given and refuses a
 * second one.
 */
#include "cli/usage.h"

#include "cli/messages.h"

#include <cstdio>

namespace {

// Exit code 2 keeps an unusable command line apart from the exit code 1 that commands return when
// they fail.
constexpr int kUsageExitCode = 2;

struct CommandUsage {
    std::string_view command;
    // Lines after "letternest-cli "; a line that starts with a space continues the one before.
    const char* synopsis;
    const char* notes;
};

constexpr CommandUsage kCommands[] = {
    { "info", "info FILE...\n", "" },
    { "names", "names FILE\n", "" },
    { "scan",
      "scan [-r] [--star-filter] [--no-read] [--filter TEXT]... [--in name,file,path]\n"
      "               [--style N,...] [--tags N,...] [--sort KEY] PATH...\n",
      "           --filter: a search text, to be found in every place --in names (default: name);\n"
      "                     given again, either text may match\n"
      "           --style: 0 regular, 1 bold, 2 italic, 3 strikeout, 4 underscore, 5 negative, 6 outline\n"
      "           --tags: fonts carrying every tag given (1..30), or 0 alone: fonts without any tag\n"
      "           KEY: file, directory, extension, name, glyphseek, cyrillic, width, date\n" },
    { "list", "list save OUT.lnl [-r] [--star-filter] [--no-read] PATH...\n", "" },
    { "tag", "tag set|clear|toggle N [-r] [--star-filter] PATH...\n",
      "           N: tag 1, the star, to 30; every tag counts as in use here\n" },
    { "lang", "lang list\nlang show [PACK] N\n", "" },
    { "render",
      "render [-r] [--width W] [--height H] [--row-height R] [--text T]\n"
      "               [--scroll Y] [--select N,...] [--style NAME] PATH... -o OUT.png\n",
      "" },
    { "export", "export --format ai|svg|emf [--text T | --char U+XXXX] FONT -o OUT\n",
      "           without --text or --char: the list's sample text\n"
      "           --char: one character of the Basic Multilingual Plane (U+0000..U+FFFF)\n" },
};

constexpr std::string_view kHelpSynopsis = "--help | COMMAND --help\n";

// The first line of the whole output is prefixed with "usage: " and every later line with seven
// spaces to line up under it. A line that starts with a space continues the one before and gets no
// program name, so "lang list\nlang show [PACK] N\n" gives two lines, each naming letternest-cli.
void append_synopsis(QByteArray& out, std::string_view synopsis)
{
    while (!synopsis.empty()) {
        const size_t newline = synopsis.find('\n');
        const size_t end = newline == std::string_view::npos ? synopsis.size() : newline + 1;
        const std::string_view line = synopsis.substr(0, end);
        out += out.isEmpty() ? "usage: " : "       ";
        // The line is never empty here: the loop runs only on a non-empty view, and each slice
        // takes at least one character.
        if (line.front() != ' ')
            out += "letternest-cli ";
        out += QByteArrayView(line.data(), qsizetype(line.size()));
        synopsis.remove_prefix(end);
    }
}

bool is_command(std::string_view command)
{
    for (const CommandUsage& c : kCommands)
        if (c.command == command)
            return true;
    return false;
}

} // namespace

bool is_help_flag(QStringView arg)
{
    return arg == u"--help" || arg == u"-h";
}

QByteArray usage_text(std::string_view command)
{
    QByteArray out;
    const bool every = !is_command(command);
    for (const CommandUsage& c : kCommands) {
        if (every || c.command == command) {
            append_synopsis(out, c.synopsis);
            out += c.notes;
        }
    }
    if (every)
        append_synopsis(out, kHelpSynopsis);
    return out;
}

int show_help(std::string_view command)
{
    const QByteArray text = usage_text(command);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}

int usage_error(std::string_view command, const QString& what)
{
    if (!what.isEmpty()) {
        // %.*s prints the command by its length because a string_view need not end in a zero; an
        // empty command gives "letternest-cli: WHAT".
        std::fprintf(stderr, "letternest-cli%s%.*s: %s\n", command.empty() ? "" : " ", int(command.size()), command.data(),
            one_line(what).constData());
    }
    const QByteArray text = usage_text(command);
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    return kUsageExitCode;
}

bool SingleValueOptions::take(const QString& option, QString& error)
{
    // Options are compared by their exact text, so two different spellings count as different
    // options.
    if (given_.contains(option)) {
        error = option + QStringLiteral(" is given twice");
        return false;
    }
    given_.append(option);
    return true;
}
