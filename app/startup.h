#pragma once
// What the catalogue shows first: the paths of the command line and, once they are loaded, the
// selection it asks for; otherwise the previous run's sources, with the selection and the
// scrolled place the list had when that run ended. Widget-free: the window runs it from its
// start-up timer.

#include "app/command_line.h"
#include "settings/settings_store.h"

#include <QObject>
#include <QStringList>

class Catalogue;
class ListView;
struct TFontRec;

// Where the start-up load leaves the window's folder controls.
struct StartupPlaces {
    QString path_box;        // the folder for the path box, empty when there is none
    QStringList tree_paths;  // what the folder tree goes to and selects together
};

// What names a record from one run to the next in the stored selection and top row: its file,
// or the face name of a record listed by name.
QString stored_record_key(const TFontRec& fr);

class Startup : public QObject {
    Q_OBJECT

public:
    // `args` are the command-line arguments without the program path.
    Startup(Catalogue& catalogue, ListView& list, SettingsStore& settings, QStringList args);

    // Font file patterns given on the command line replace those of the settings.
    void override_font_extensions();
    // The start-up load. The tree goes to the folders of the font files given and to every
    // source loaded that is there (in installed-fonts mode too, where they are not loaded).
    StartupPlaces Timer_StartupTimer();
    // What the command line asked to select after the first load; 0 once applied.
    int startup_selection_kind() const { return F_Select_in_Lister_on_Startup_KIND; }

    // More selected fonts than this are not kept for the next run: the list of their files
    // would outweigh the rest of the settings many times.
    static constexpr qsizetype kMaxStoredSelection = 5000;

private:
    void Apply_Startup_Paremeters_to_Lister();
    // The selection and the top row of the previous run, on the same sources loaded again.
    void restore_list_place();

    Catalogue& catalogue_;
    ListView& list_;
    QStringList args_;
    QStringList F_Select_in_Lister_on_Startup;
    int F_Select_in_Lister_on_Startup_KIND = 0;
    QStringList stored_selection_;
    QString stored_top_;
    int stored_top_offset_ = 0;
    SettingsRegistration place_keys_;
};
