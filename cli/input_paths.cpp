#include "cli/input_paths.h"

#include "cli/messages.h"
#include "platform/file_names.h"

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
