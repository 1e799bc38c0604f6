/*
 * Creates the status-bar progress bar and the break button, both hidden, and sends progress from
 * the catalogue and from the loading workers into the same bar. Only the catalogue's start signal
 * sets the range and shows bar and button; an end signal from either source hides them again. The
 * catalogue's busy signal pushes or pops an application-wide wait cursor. apply_texts runs now and
 * again on each language change.
 */
#include "app/load_progress.h"

#include "app/app_core.h"
#include "persist/lang_text_ids.h"

#include <QApplication>
#include <QProgressBar>
#include <QToolButton>

namespace {

// Fixed bar width in pixels.
constexpr int kBarWidth = 200;
// Hints stay up long enough to be read.
constexpr int kHintMs = 15000;

} // namespace

LoadProgress::LoadProgress(AppCore& core, QWidget& window) : QObject(&window), workers_(core.workers())
{
    sProgressBar1 = new QProgressBar(&window);
    sProgressBar1->setObjectName(QStringLiteral("sProgressBar1"));
    sProgressBar1->setFixedWidth(kBarWidth);
    sProgressBar1->setTextVisible(false);
    sProgressBar1->setToolTipDuration(kHintMs);
    sProgressBar1->hide();
    sbBreakLoadingList1 = new QToolButton(&window);
    sbBreakLoadingList1->setToolTipDuration(kHintMs);
    sbBreakLoadingList1->setObjectName(QStringLiteral("sbBreakLoadingList1"));
    sbBreakLoadingList1->hide();

    Catalogue& catalogue = core.catalogue();
    // The button stops the loading on the workers, whichever source started the bar.
    connect(sbBreakLoadingList1, &QToolButton::clicked, this, [this] { workers_.Break_Loading_List(); });
    // Loading progress from the loaders and from the workers shows in one bar.
    connect(&catalogue, &Catalogue::progress_started, this, &LoadProgress::show_progress);
    connect(&catalogue, &Catalogue::progress_moved, sProgressBar1, &QProgressBar::setValue);
    connect(&workers_, &LoadingWorkers::progress_moved, sProgressBar1, &QProgressBar::setValue);
    connect(&catalogue, &Catalogue::progress_ended, this, &LoadProgress::hide_progress);
    connect(&workers_, &LoadingWorkers::progress_ended, this, &LoadProgress::hide_progress);
    // Qt stacks override cursors, so each true must be matched by a false or the wait cursor
    // stays.
    connect(&catalogue, &Catalogue::busy, this, [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
}

void LoadProgress::apply_texts()
{
    sbBreakLoadingList1->setText(lang_string(LangText::StopLoading));
    sbBreakLoadingList1->setToolTip(lang_string(LangText::StopLoadingHint));
    // The bar has its hint only while it shows.
    if (!sProgressBar1->isHidden())
        sProgressBar1->setToolTip(lang_string(LangText::LoadingProgress));
}

void LoadProgress::show_progress(int maximum)
{
    // A negative maximum becomes 0; a 0..0 range makes QProgressBar show a busy indicator instead
    // of a fraction.
    sProgressBar1->setRange(0, std::max(maximum, 0));
    sProgressBar1->setValue(0);
    sProgressBar1->setToolTip(lang_string(LangText::LoadingProgress));
    sProgressBar1->show();
    sbBreakLoadingList1->show();
}

void LoadProgress::hide_progress()
{
    sProgressBar1->hide();
    // Cleared so a hidden bar carries no hint.
    sProgressBar1->setToolTip(QString());
    sbBreakLoadingList1->hide();
}
