/*
 * Splits the given paths into usable ones and reported ones, then loads the usable ones into a
 * catalogue while listening for its list_refused signal. A refusal is printed to stderr and
 * empties the usable list, so none_usable then tells a writing command there is nothing to save.
 */
#include "cli/input_paths.h"

#include "catalogue/catalogue.h"
#include "cli/messages.h"
#include "platform/file_names.h"

#include <cstdio>

InputPaths check_input_paths(const QStringList& paths)
{
    InputPaths result;
    for (const QString& path : paths) {
        if (const QString why = read_refusal(path); !why.isEmpty()) {
            report_path(path, why);
            result.all_usable = false;
        } else {
            result.usable.append(path);
        }
    }
    return result;
}

void fill_from_inputs(Catalogue& cat, InputPaths& inputs, bool recursive)
{
    bool refused = false;
    const QMetaObject::Connection told = QObject::connect(&cat, &Catalogue::list_refused, [&refused](const QString& why) {
        std::fprintf(stderr, "letternest-cli: %s\n", one_line(why).constData());
        refused = true;
    });
    cat.Fill_List_From_FileList(inputs.usable, true, recursive, false);
    // Disconnected before returning, because the lambda holds a reference to the local refused
    // flag.
    QObject::disconnect(told);
    if (refused) {
        inputs.all_usable = false;
        inputs.usable.clear();
    }
}
