#include "app/command_line.h"

#include "catalogue/catalogue.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <array>

namespace {

bool begins_as_switch(QStringView arg)
{
    return !arg.isEmpty() && (arg.front() == u'-' || arg.front() == u'/');
}

bool names_switch(QStringView arg, QStringView name)
{
    return begins_as_switch(arg) && arg.size() > name.size()
        && arg.mid(1, name.size()).compare(name, Qt::CaseInsensitive) == 0;
}

// The switches that take a value; given alone, they take the next argument as that value.
constexpr std::array<QStringView, 5> value_switches { u"installfonts", u"delfiles", u"fext", u"sel_n", u"sel_f" };

bool is_alone_value_switch(QStringView arg)
{
    for (QStringView name : value_switches)
        if (arg.size() == name.size() + 1 && names_switch(arg, name))
            return true;
    return false;
}

// The list of "sel_n" or "sel_f": "=" dropped, split only at ",", blanks around each text
// dropped (a quoted "1, 5" means 1 and 5), empty texts left out since they would match
// every file name.
QStringList selection_texts(QString value)
{
    value.remove(u'=');
    QStringList texts;
    for (const QString& part : value.split(u','))
        if (QString t = part.trimmed(); !t.isEmpty())
            texts.append(t);
    return texts;
}

bool has_upper_extension(const QString& path, QStringView ext)
{
    return QFileInfo(path).fileName().toUpper().endsWith(ext);
}

} // namespace

std::optional<QString> find_switch(const QStringList& args, QStringView name)
{
    if (name.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!names_switch(arg, name))
            continue;
        if (arg.size() == name.size() + 1) {
            if (i + 1 < args.size() && !begins_as_switch(args[i + 1]))
                return args[i + 1];
            return QString();
        }
        QString value = arg.mid(name.size() + 1);
        if (value.startsWith(u':'))
            value.remove(0, 1);
        return value;
    }
    return std::nullopt;
}

HelperMode helper_mode(const QStringList& args)
{
    // The program starts its own helpers as "/installfonts=<path>"; only that "=" is dropped,
    // so a path given after ":" or as the next argument keeps its first character.
    const auto path_of = [](QString value) {
        if (value.startsWith(u'='))
            value.remove(0, 1);
        return value;
    };
    if (auto v = find_switch(args, u"installfonts"))
        return { HelperMode::InstallFonts, path_of(*v) };
    if (auto v = find_switch(args, u"delfiles"))
        return { HelperMode::DeleteFiles, path_of(*v) };
    return {};
}

std::optional<QString> font_extensions_override(const QStringList& args)
{
    auto v = find_switch(args, u"fext");
    if (!v)
        return std::nullopt;
    v->remove(u'=');
    // No patterns would load no font at all: keep those of the settings instead.
    if (v->trimmed().isEmpty())
        return std::nullopt;
    return v;
}

StartupSelection startup_selection(const QStringList& args)
{
    StartupSelection sel;
    if (auto v = find_switch(args, u"sel_n"))
        sel = { 1, selection_texts(*v) };
    if (auto v = find_switch(args, u"sel_f"))
        sel = { 2, selection_texts(*v) };
    return sel;
}

StartupPaths classify_startup_arguments(const QStringList& args)
{
    StartupPaths paths;
    QSet<QString> seen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg.isEmpty())
            continue;
        const QFileInfo fi(arg);
        const FileKind kind = file_kind(arg);
        // An absolute path begins with "/" too; an existing path is never taken for a switch.
        if (kind == FileKind::Missing) {
            if (!begins_as_switch(arg))
                paths.any_not_switch = true;
            else if (is_alone_value_switch(arg) && i + 1 < args.size() && !begins_as_switch(args[i + 1]))
                ++i; // the switch's value
            continue;
        }
        paths.any_not_switch = true;
        const QString path = QDir::cleanPath(fi.absoluteFilePath());
        if (seen.contains(path))
            continue; // the same fonts twice in the catalogue help nobody
        if (kind == FileKind::Directory) {
            paths.folders.append(path);
        } else if (kind == FileKind::Regular) {
            if (has_upper_extension(path, u".LNL"))
                paths.list_files.append(path);
            else if (has_upper_extension(path, u".LGSET"))
                paths.set_files.append(path);
            else
                paths.font_files.append(path);
        } else {
            continue;
        }
        seen.insert(path);
    }
    return paths;
}

SelectionResult select_startup_items(Catalogue& c, const StartupSelection& sel)
{
    SelectionResult result;
    if (sel.kind != 1 && sel.kind != 2)
        return result;

    // Numbers are compared as numbers, so "02" selects the second item as "2" does.
    QSet<qint64> numbers;
    QStringList parts;
    for (const QString& text : sel.texts) {
        const QString t = text.trimmed();
        if (t.isEmpty())
            continue;
        if (sel.kind == 1) {
            bool ok = false;
            const qint64 n = t.toLongLong(&ok, 10);
            if (ok)
                numbers.insert(n);
        } else {
            parts.append(t.toUpper());
        }
    }

    const Catalogue::SelectionChange change(c);
    for (size_t i = 0; i < c.Matrix.size(); ++i) {
        const PFontRec fr = c.Matrix[i];
        if (!fr)
            continue;
        bool match = false;
        if (sel.kind == 1) {
            match = numbers.contains(qint64(fr->idx_Showing) + 1);
        } else {
            const QString name = fr->FName.toUpper();
            for (const QString& part : parts)
                if (name.contains(part)) {
                    match = true;
                    break;
                }
        }
        c.set_Sel(fr, match);
        if (match) {
            ++result.selected;
            if (result.first < 0)
                result.first = int(i);
        }
    }
    return result;
}
