#pragma once
// The usage of letternest-cli and of each of its commands: shown on stdout when asked for with
// --help (or -h), and on stderr, after what is wrong, for a command line that cannot be used.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <string_view>

bool is_help_flag(QStringView arg);

// The usage of `command`, or of every command when it is not one.
QByteArray usage_text(std::string_view command = {});

// The usage on stdout; the exit code of a command that did what was asked.
int show_help(std::string_view command = {});

// "letternest-cli COMMAND: WHAT" (when there is something to say) and the usage, on stderr;
// the exit code of a command line that cannot be used.
int usage_error(std::string_view command, const QString& what = {});

// Options that take one value are given once: a second --sort must not silently override the
// first, nor a second --in the places the first one named.
class SingleValueOptions {
public:
    // False, with `error` saying so, when `option` was given before.
    bool take(const QString& option, QString& error);

private:
    QStringList given_;
};
