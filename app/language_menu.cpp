#include "app/language_menu.h"

#include "catalogue/system_folders.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>

namespace {

const QString kLangKey = QStringLiteral("Lang");

} // namespace

LanguageMenu::LanguageMenu(SettingsStore& settings, QMenu& file_menu, QAction* before, QWidget& window)
    : QObject(&window), window_(window)
{
    // The one caption no pack changes: whoever picked a language by mistake finds the way back.
    N_Lang1 = new QMenu(QStringLiteral("Language"), &file_menu);
    N_Lang1->setObjectName(QStringLiteral("N_Lang1"));
    file_menu.insertMenu(before, N_Lang1);
    file_menu.insertSeparator(before);
    items_ = new QActionGroup(N_Lang1);
    items_->setExclusive(true);
    // Filled now as well, so that the submenu never opens empty.
    N_Lang1Click();
    connect(N_Lang1, &QMenu::aboutToShow, this, &LanguageMenu::N_Lang1Click);

    settings_ = settings.add({ SettingsFile::Main, SettingsSlot::Lang, LoadStep::Language,
        [this](const LoadedSettings& loaded) {
            const QString stored = loaded.main().value(kLangKey);
            change_language(stored.isEmpty() ? kBuiltInPack : stored);
        },
        [](SettingsWriter& w) {
            // The built-in language is what a missing key means.
            if (Lang_FName() != kBuiltInPack)
                w.put(kLangKey, Lang_FName());
        } });
}

bool LanguageMenu::change_language(const QString& FName)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = Lang_Change(FName, lang_pack_folders());
    QApplication::restoreOverrideCursor();
    // In English whatever the pack: the pack chosen could not say it.
    if (!loaded)
        QMessageBox(QMessageBox::Critical, QString(), QStringLiteral("Error loading language!\nDefault language will be load."),
            QMessageBox::Ok, &window_)
            .exec();
    return loaded;
}

void LanguageMenu::N_Lang1Click()
{
    for (QAction* a : items_->actions()) {
        N_Lang1->removeAction(a);
        items_->removeAction(a);
        a->deleteLater();
    }
    languages_ = LanguageList(lang_pack_folders());
    // The built-in item stays checked unless the current pack is among the files.
    int checked = 0;
    for (size_t i = 1; i < languages_.size(); ++i)
        if (languages_[i].file.compare(Lang_FName(), Qt::CaseInsensitive) == 0)
            checked = int(i);
    for (size_t i = 0; i < languages_.size(); ++i) {
        QAction* item = N_Lang1->addAction(languages_[i].lang);
        item->setData(languages_[i].file);
        item->setCheckable(true);
        item->setChecked(int(i) == checked);
        items_->addAction(item);
        const QString file = languages_[i].file;
        connect(item, &QAction::triggered, this, [this, file] { change_language(file); });
    }
}
