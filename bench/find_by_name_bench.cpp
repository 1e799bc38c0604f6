// Find by name as the user runs it: the real window (offscreen unless a platform is set), its
// search texts typed, tags checked, and its button clicked; the search walks the folder and
// lets messages through after every file, repainting its status and progress bar. The
// process's whole time is what bench/find_by_name_speed.sh compares.
//
// Usage: find_by_name_bench FOLDER TEXTS [TAG...]
// Prints: candidates=N found=M search_ms=T

#include "catalogue/catalogue.h"
#include "persist/lang_pack.h"
#include "tags/tags_state.h"
#include "tags/ui/find_by_name_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: find_by_name_bench FOLDER TEXTS [TAG...]\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Lang_Change(kBuiltInPack, {});

    const QStringList args = QCoreApplication::arguments();
    // The loading workers are left out: they read the loaded results afterwards, in the
    // background, which is no part of the search.
    Catalogue catalogue;
    TagsState tags(catalogue);
    tags.show_every_tag();
    TForm_FindByName1 window(catalogue, tags, [&] { return QStringList { args[1] }; });
    window.show();
    window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setPlainText(args[2]);
    for (qsizetype i = 3; i < args.size(); ++i) {
        auto* box = window.findChild<QCheckBox*>(QStringLiteral("tags_chk_") + args[i]);
        if (!box) {
            std::fprintf(stderr, "find_by_name_bench: no tag %s\n", qPrintable(args[i]));
            return 2;
        }
        box->click();
    }
    auto* find = window.findChild<QPushButton*>(QStringLiteral("SpeedButton1"));
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    find->click(); // returns when the search has ended and loaded its results
    const qint64 ms = timer.elapsed();

    std::printf("candidates=%lld found=%lld search_ms=%lld\n", static_cast<long long>(window.search().candidate_count()),
        static_cast<long long>(window.search().results().size()), static_cast<long long>(ms));
    return window.search().candidate_count() > 0 ? 0 : 1;
}
