#pragma once
// What the catalogue shows first: the paths of the command line and, once they are loaded, the
// selection it asks for; otherwise the previous run's sources. Widget-free: the window runs it
// from its start-up timer.

#include "app/command_line.h"

#include <QObject>
#include <QStringList>

class Catalogue;
class ListView;

class Startup : public QObject {
    Q_OBJECT

public:
    // `args` are the command-line arguments without the program path.
    Startup(Catalogue& catalogue, ListView& list, QStringList args);

    // Font file patterns given on the command line replace those of the settings.
    void override_font_extensions();
    // The start-up load. Returns the folder for the path box, empty when there is none.
    QString Timer_StartupTimer();
    // What the command line asked to select after the first load; 0 once applied.
    int startup_selection_kind() const { return F_Select_in_Lister_on_Startup_KIND; }

private:
    void Apply_Startup_Paremeters_to_Lister();

    Catalogue& catalogue_;
    ListView& list_;
    QStringList args_;
    QStringList F_Select_in_Lister_on_Startup;
    int F_Select_in_Lister_on_Startup_KIND = 0;
};
