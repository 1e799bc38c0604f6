// Letternest: the helper modes run without any window; otherwise the run-time objects, then the
// main window over them.

#include "app/app_core.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/startup_trace.h"
#include "platform/file_names.h"

#include <QApplication>
#include <QStyleFactory>

namespace {

// The installation and deletion helpers are started by the program itself with a list file.
// Until they can do their work they end at once, touching nothing, with the code of a helper
// that did nothing.
int run_helper(const HelperMode&)
{
    return 1000;
}

} // namespace

int main(int argc, char** argv)
{
    StartupTrace::note_process_start();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(from_name_bytes(argv[i])); // the exact bytes of a file name come back on opening
    if (const HelperMode helper = helper_mode(args); helper.kind != HelperMode::None)
        return run_helper(helper);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Letternest"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    AppCore core;
    TForm1 form(core, args);
    form.show();
    return app.exec();
}
