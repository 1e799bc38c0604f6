// Saves the three settings files again and again, each time with the next generation, until it
// is killed or has saved the given number of times:
//   settings_save_child <data folder> [saves]
// It starts from the highest generation it loads, so the generations of a folder only grow, and
// says "saving" on its standard output when it has loaded and begins to save.
// Exit codes: 0 done, 1 a save failed, 2 bad arguments.

#include "generation_owners.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: settings_save_child <data folder> [saves]\n");
        return 2;
    }
    const long saves = argc == 3 ? std::strtol(argv[2], nullptr, 10) : -1;
    SettingsStore store(QString::fromLocal8Bit(argv[1]));
    GenerationOwners owners(store);
    store.Load_Settings();
    // The test kills us at a random moment after this, so that the kills fall among the saves
    // however long the start took.
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    for (long n = 0, g = owners.loaded_generation() + 1; saves < 0 || n < saves; ++n, ++g) {
        owners.set_generation(int(g));
        if (!store.Save_Settings()) {
            std::fprintf(stderr, "settings_save_child: save %ld failed\n", n);
            return 1;
        }
    }
    return 0;
}
