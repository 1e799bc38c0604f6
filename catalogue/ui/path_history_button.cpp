/*
 * Fills the history menu anew just before each opening: the system fonts folder first, bold,
 * default and always with subfolders, then the catalogue's path history with each entry's own
 * subfolder choice, then Clear history. Entries carrying a folder in their data are checked when
 * that folder is one the catalogue's list was loaded from. Choosing an entry emits folder_chosen
 * with the folder and its subfolder choice.
 */
#include "catalogue/ui/path_history_button.h"

#include "catalogue/catalogue.h"
#include "catalogue/system_folders.h"
#include "persist/lang_text_ids.h"
#include "platform/file_names.h"

#include <QMenu>

namespace {

// A folder opened with its subfolders says so in the menu.
QString entry_caption(const QString& folder, bool with_subfolders)
{
    const QString shown = shown_name(folder);
    // The language text takes the folder's shown name in place of its placeholder.
    return with_subfolders ? lang_string(LangText::HistoryWithSubfolders).arg(shown) : shown;
}

} // namespace

PathHistoryButton::PathHistoryButton(Catalogue& catalogue, QWidget* parent)
    : QToolButton(parent)
    , catalogue_(catalogue)
    , pmHistory1(new QMenu(this))
{
    setObjectName(QStringLiteral("sbPathHistory1"));
    connect(this, &QToolButton::clicked, this, [this] {
        pmHistory1Popup();
        pmHistory1->popup(mapToGlobal(rect().bottomLeft()));
    });
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
}

void PathHistoryButton::apply_texts()
{
    setText(lang_string(LangText::History));
    setToolTip(lang_string(LangText::PathHistoryHint));
    // The menu is filled anew each time; what it holds now follows the language too.
    if (!pmHistory1->isEmpty())
        pmHistory1Popup();
}

void PathHistoryButton::pmHistory1Popup()
{
    pmHistory1->clear();
    const QString system_fonts = system_fonts_history_entry();
    QAction* fonts = pmHistory1->addAction(entry_caption(system_fonts, true), this, [this, system_fonts] { emit folder_chosen(system_fonts, true); });
    fonts->setObjectName(QStringLiteral("miHistory_SystemFonts1"));
    QFont bold = fonts->font();
    bold.setBold(true);
    fonts->setFont(bold);
    pmHistory1->setDefaultAction(fonts);
    pmHistory1->addSeparator();
    const FolderHistory& history = catalogue_.PathHistory();
    for (const QString& folder : history.items()) {
        const bool with_subfolders = history.with_subfolders(folder);
        pmHistory1->addAction(entry_caption(folder, with_subfolders), this, [this, folder, with_subfolders] {
            emit folder_chosen(folder, with_subfolders);
        })->setData(folder);
    }
    // Given its data here too, so the check below covers it as well.
    fonts->setData(system_fonts);
    // The folders the list was loaded from are checked, however they were written (the tree
    // gives them without the trailing separator the history keeps).
    QStringList loaded;
    for (const QString& f : catalogue_.F_Multiple_Loaded_Folders().items())
        loaded.append(with_slash(f));
    for (QAction* a : pmHistory1->actions()) {
        // Only the folder entries carry data; the separator is left as it is.
        if (a->data().isNull())
            continue;
        a->setCheckable(true);
        // Both sides get a trailing slash and are compared ignoring case: a loaded
        // "/usr/share/fonts" checks the entry "/usr/share/fonts/".
        a->setChecked(loaded.contains(with_slash(a->data().toString()), Qt::CaseInsensitive));
    }
    pmHistory1->addSeparator();
    pmHistory1->addAction(lang_string(LangText::ClearHistory), this, [this] { catalogue_.clear_path_history(); })
        ->setObjectName(QStringLiteral("N_ClearHistory1"));
}
