/*
 * Places the tags panel and adds three View items, then routes the list's star and tag keys,
 * tag-label clicks and the panel's store failures to TagsState, warning about files whose tags
 * were not stored. The panel's check boxes are refreshed from the selection whenever counts,
 * selection, tags or language change, and the panel's visibility is saved as panTagsVisible.
 */
#include "app/tag_commands.h"

#include "app/app_core.h"
#include "app/window_frame.h"
#include "persist/lang_text_ids.h"
#include "tags/tag_checks.h"
#include "tags/ui/tags_panel.h"

#include <QMenu>
#include <QMessageBox>
#include <QVBoxLayout>

TagCommands::TagCommands(AppCore& core, WindowFrame& frame, QMenu& view_menu, QAction* before, QWidget& list_control)
    : QObject(&frame), catalogue_(core.catalogue()), tags_(core.tags()), interaction_(core.interaction()), frame_(frame),
      list_control_(list_control)
{
    pcTags1 = new TagsPanel(tags_, frame_.panTags1);
    auto* box = new QVBoxLayout(frame_.panTags1);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(pcTags1);
    build_view_items(view_menu, before);
    wire();
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
    settings_keys_.push_back(core.settings().add({ .slot = SettingsSlot::TagsPanelShown,
        .step = LoadStep::PanelsShown,
        .load = [this](const LoadedSettings& s) { A_Show_TagsPanel->setChecked(s.main().get_bool(QStringLiteral("panTagsVisible"), true)); },
        .save = [this](SettingsWriter& w) { w.put_bool(QStringLiteral("panTagsVisible"), A_Show_TagsPanel->isChecked()); } }));
}

void TagCommands::build_view_items(QMenu& view_menu, QAction* before)
{
    A_Show_TagsPanel = new QAction(&view_menu);
    A_Show_TagsPanel->setObjectName(QStringLiteral("A_Show_TagsPanel"));
    A_Show_TagsPanel->setCheckable(true);
    // Checked before wire() connects it, so no toggled signal reaches the frame here.
    A_Show_TagsPanel->setChecked(true);
    A_StarFilter = new QAction(&view_menu);
    A_StarFilter->setObjectName(QStringLiteral("A_StarFilter"));
    A_StarFilter->setCheckable(true);
    // Only the panel item goes before `before`; the separator and the two star items go to the
    // menu's end.
    view_menu.insertAction(before, A_Show_TagsPanel);
    view_menu.addSeparator();
    view_menu.addAction(A_StarFilter);
    // Space on the list does the same.
    A_Star_OnOff = view_menu.addAction(QString());
    A_Star_OnOff->setObjectName(QStringLiteral("A_Star_OnOff"));
}

void TagCommands::wire()
{
    connect(A_Show_TagsPanel, &QAction::toggled, &frame_, &WindowFrame::show_tags_panel);
    connect(A_StarFilter, &QAction::triggered, &tags_, &TagsState::set_star_filter);
    connect(A_Star_OnOff, &QAction::triggered, this, [this] {
        // Dropped unless the list control has the focus, whatever triggered the item.
        if (list_control_.hasFocus())
            report_unstored_tags(tags_.Stars_SetUnset(1, -1));
    });
    // Space and Ctrl+digit on the list; a click on a tag label filters by that tag.
    connect(&interaction_.keys, &ListKeys::tag_toggle_requested, this,
            [this](int tag) { report_unstored_tags(tags_.Stars_SetUnset(tag, -1)); });
    // Tells the mouse handling that tag-label clicks are answered here.
    interaction_.mouse.tag_filter_available = true;
    connect(&interaction_.mouse, &ListMouse::tag_filter_requested, this, [this](int tag) {
        // A click on a hidden tag does nothing; otherwise the filter is set to that tag alone and
        // the panel turns to page index 1.
        if (!tags_.is_visible(tag))
            return;
        tags_.Set_Single_Tag_Filter(tag);
        pcTags1->setCurrentIndex(1);
    });
    connect(pcTags1, &TagsPanel::store_failed, this, &TagCommands::report_unstored_tags);
    // Keeps the item's check in step when the star filter changes by other means.
    connect(&tags_, &TagsState::filter_changed, this, [this] { A_StarFilter->setChecked(tags_.star_filter()); });
    connect(&catalogue_, &Catalogue::counts_changed, this, &TagCommands::show_selection_tags);
    connect(&catalogue_, &Catalogue::selection_changed, this, &TagCommands::show_selection_tags);
    connect(&tags_, &TagsState::tags_changed, this, &TagCommands::show_selection_tags);
}

void TagCommands::apply_texts()
{
    A_Show_TagsPanel->setText(lang_string(LangText::Tags));
    A_StarFilter->setText(lang_string(LangText::FilterByStars));
    A_Star_OnOff->setText(lang_string(LangText::StarSetUnset));
    // The check boxes' hints name the selection's counts in words.
    show_selection_tags();
}

void TagCommands::show_selection_tags()
{
    const int selected = catalogue_.F_Sel_Cnt();
    // The star command needs at least one selected font.
    A_Star_OnOff->setEnabled(selected > 0);
    // tag_checks_enabled gets the selected count and the installed-fonts mode to decide whether
    // the boxes are enabled.
    pcTags1->Set_Favorites_Checkboxes(tags_.Get_Favorites_In_List_Selected(), selected,
        tag_checks_enabled(selected, catalogue_.F_is_System_Fonts_List_Loaded()));
}

void TagCommands::report_unstored_tags(const TagChangeResult& result)
{
    // Nothing is shown when every file's tags were stored.
    if (result.unstored_files.isEmpty())
        return;
    // The message gets the number of unstored files, then each unwritten folder on a line of its
    // own.
    QString text = lang_string(LangText::TagsNotStored).arg(result.unstored_files.size());
    for (const TagFolderProblem& problem : result.unwritten_folders)
        text += u'\n' + problem.folder;
    // Modal, over the list control's window.
    QMessageBox(QMessageBox::Warning, lang_string(LangText::Error), text, QMessageBox::Ok, list_control_.window()).exec();
}
