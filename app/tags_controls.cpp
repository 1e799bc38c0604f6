// The main window's part in tags: the tags panel, the star and tag keys of the list, a click on
// a tag label, the star filter, and what follows a tag change.

#include "app/main_window.h"

#include "app/window_frame.h"
#include "catalogue/ui/folder_tree.h"
#include "listview/ui/lister.h"
#include "persist/lang_pack.h"
#include "tags/tag_checks.h"
#include "tags/ui/tags_panel.h"

#include <QMenu>
#include <QMessageBox>
#include <QVBoxLayout>

void TForm1::build_tags()
{
    // The colours a first start gives tags 1 to 10; stored settings may replace them.
    tags_.apply_default_tag_colors();
    pcTags1 = new TagsPanel(tags_, frame_->panTags1);
    auto* box = new QVBoxLayout(frame_->panTags1);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(pcTags1);

    A_Show_TagsPanel = new QAction(QStringLiteral("Tags panel"), this);
    A_Show_TagsPanel->setObjectName(QStringLiteral("A_Show_TagsPanel"));
    A_Show_TagsPanel->setCheckable(true);
    A_Show_TagsPanel->setChecked(true);
    connect(A_Show_TagsPanel, &QAction::toggled, frame_, &WindowFrame::show_tags_panel);
    A_StarFilter = new QAction(QStringLiteral("Filter by Stars"), this);
    A_StarFilter->setObjectName(QStringLiteral("A_StarFilter"));
    A_StarFilter->setCheckable(true);
    connect(A_StarFilter, &QAction::triggered, this, [this](bool on) { tags_.set_star_filter(on); });
    N_View1->insertAction(A_Show_StylesPanel, A_Show_TagsPanel);
    N_View1->addSeparator();
    N_View1->addAction(A_StarFilter);
    // Space on the list does the same.
    A_Star_OnOff = N_View1->addAction(QStringLiteral("Star set/unset (Space)"), this, [this] {
        if (lister->hasFocus())
            report_unstored_tags(tags_.Stars_SetUnset(1, -1));
    });
    A_Star_OnOff->setObjectName(QStringLiteral("A_Star_OnOff"));

    // Space and Ctrl+digit on the list; a click on a tag label filters by that tag.
    connect(&interaction_.keys, &ListKeys::tag_toggle_requested, this,
            [this](int tag) { report_unstored_tags(tags_.Stars_SetUnset(tag, -1)); });
    interaction_.mouse.tag_filter_available = true;
    connect(&interaction_.mouse, &ListMouse::tag_filter_requested, this, [this](int tag) {
        if (!tags_.is_visible(tag))
            return;
        tags_.Set_Single_Tag_Filter(tag);
        pcTags1->setCurrentIndex(1);
    });
    connect(pcTags1, &TagsPanel::store_failed, this, &TForm1::report_unstored_tags);

    connect(&tags_, &TagsState::tags_changed, this, [this] {
        list_.redraw();
        frame_->Tree1->folders().recheck_tag_files();
        Update_StatusBar();
    });
    connect(&tags_, &TagsState::filter_changed, this, [this] { A_StarFilter->setChecked(tags_.star_filter()); });
    connect(&tags_, &TagsState::category_changed, this, [this] {
        sync_tag_looks();
        list_.redraw();
    });
    sync_tag_looks();
}

void TForm1::sync_tag_looks()
{
    TagTable table(size_t(TTagsSwithes::Last) + 1);
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        const TTagRec& cat = tags_.category(k);
        table[size_t(k)] = { cat.capt, QColor::fromRgba(cat.color), cat.visible };
    }
    list_.look.tags = std::move(table);
}

void TForm1::report_unstored_tags(const TagChangeResult& result)
{
    if (result.unstored_files.isEmpty())
        return;
    QString text = QStringLiteral("The tags of %1 font(s) could not be stored and were left as they were. "
                                  "These folders' tag files cannot be written:")
                       .arg(result.unstored_files.size());
    for (const QString& folder : result.unwritten_folders)
        text += u'\n' + folder;
    QMessageBox(QMessageBox::Warning, lang_string(142), text, QMessageBox::Ok, this).exec();
}
