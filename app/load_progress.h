#pragma once
// How far a load has come, in the status bar: the progress bar of the loaders and the workers,
// the button that breaks the loading off, and the busy cursor of a long load.

#include "persist/lang_pack.h"

#include <QObject>

class AppCore;
class LoadingWorkers;
class QProgressBar;
class QToolButton;
class QWidget;

class LoadProgress : public QObject {
    Q_OBJECT

public:
    // The bar and the button are children of `window`, for the status bar.
    LoadProgress(AppCore& core, QWidget& window);

    QProgressBar* bar() const { return sProgressBar1; }
    QToolButton* break_button() const { return sbBreakLoadingList1; }

private:
    void show_progress(int maximum);
    void hide_progress();
    void apply_texts();

    LoadingWorkers& workers_;
    QProgressBar* sProgressBar1 = nullptr;
    QToolButton* sbBreakLoadingList1 = nullptr;
    LangTextsRegistration texts_;
};
