/*
 * Builds the window's central splitter: the left pane on one side and the list side on the other.
 * The left pane is itself a vertical splitter with three parts: the tree column (a path row above
 * the folder tree), the tags panel, and the styles panel, which starts hidden. Three checkable
 * mode actions with window-wide shortcuts share one group, and every mode change ends in
 * Page_Show. Page_Show shows or hides the pane and sets all three check marks. Settings registered
 * at construction restore the mode and the tags height on load, and write the pane's sizes on
 * save.
 */
#include "app/window_frame.h"

#include "catalogue/ui/folder_tree.h"
#include "catalogue/ui/path_box.h"
#include "catalogue/ui/path_history_button.h"
#include "persist/lang_text_ids.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kPaneWidth = 268;
// Neither the pane nor the list can be dragged narrower than this.
constexpr int kSplitterSideMinimum = 260;
// Also the fallback when the stored settings have no panTagsH.
constexpr int kTagsHeight = 180;
constexpr int kEffectsHeight = 242;
// Serves both as the panels' minimum height and as the floor in set_tags_panel_height.
constexpr int kPanelMinimum = 100;

} // namespace

WindowFrame::WindowFrame(Catalogue& catalogue, QWidget* list_side, SettingsStore& settings, QWidget* parent) : QObject(parent)
{
    sSplitter1 = new QSplitter(Qt::Horizontal, parent);
    sSplitter1->setObjectName(QStringLiteral("sSplitter1"));
    sSplitter1->setHandleWidth(5);
    sSplitter1->setChildrenCollapsible(false);

    left_ = new QSplitter(Qt::Vertical, sSplitter1);
    left_->setHandleWidth(3);
    left_->setChildrenCollapsible(false);
    // The pane is the vertical splitter itself, so hiding panLeft1 hides the tree, the tags panel
    // and the styles panel together.
    panLeft1 = left_;
    panLeft1->setObjectName(QStringLiteral("panLeft1"));
    panLeft1->setMinimumWidth(kSplitterSideMinimum);

    panTree1 = new QWidget(left_);
    panTree1->setObjectName(QStringLiteral("panTree1"));
    auto* tree_column = new QVBoxLayout(panTree1);
    tree_column->setContentsMargins(0, 0, 0, 0);
    tree_column->setSpacing(2);
    auto* path_row = path_row_ = new QHBoxLayout;
    path_row->setContentsMargins(2, 2, 2, 0);
    edPath1 = new PathBox(panTree1);
    edPath1->setObjectName(QStringLiteral("edPath"));
    sbPathHistory1 = new PathHistoryButton(catalogue, panTree1);
    path_row->addWidget(edPath1, 1);
    path_row->addWidget(sbPathHistory1);
    tree_column->addLayout(path_row);
    Tree1 = new FolderTree(panTree1);
    Tree1->setObjectName(QStringLiteral("Tree1"));
    tree_column->addWidget(Tree1, 1);

    // The tags panel and the styles panel fill in their own contents.
    panTags1 = new QWidget(left_);
    panTags1->setObjectName(QStringLiteral("panTags1"));
    panTags1->setMinimumHeight(kPanelMinimum);
    panEffects1 = new QWidget(left_);
    panEffects1->setObjectName(QStringLiteral("panEffects1"));
    panEffects1->setMinimumHeight(kPanelMinimum);
    panEffects1->hide();
    // Only the tree column takes extra height, so the two panels keep theirs when the window
    // grows.
    left_->setStretchFactor(0, 1);
    // The index order is tree, tags, styles; set_tags_panel_height relies on the tags panel being
    // at index 1.
    left_->setSizes({ 400, kTagsHeight, kEffectsHeight });
    // Matches the size just set, so a save before any load or drag writes 180.
    tags_height_ = kTagsHeight;

    list_side->setParent(sSplitter1);
    list_side->setMinimumWidth(kSplitterSideMinimum);
    sSplitter1->addWidget(list_side);
    // Extra window width goes to the list side; the pane keeps its width.
    sSplitter1->setStretchFactor(1, 1);
    sSplitter1->setSizes({ kPaneWidth, 1000 });

    // Each action is added to the parent with a window shortcut, so its key works anywhere in the
    // window.
    const auto mode_action = [&](QKeySequence key, const char* name) {
        QAction* a = new QAction(parent);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setCheckable(true);
        parent->addAction(a); // the shortcuts work without a menu
        return a;
    };
    N_Show_Tree1 = mode_action(QKeySequence(Qt::Key_F6), "A_ShowTree");
    N_Show_Favorites1 = mode_action(QKeySequence(Qt::CTRL | Qt::Key_F), "N_Show_Favorites1");
    N_Show_List_Only1 = mode_action(QKeySequence(Qt::CTRL | Qt::Key_L), "N_Show_List_Only1");
    // One group, so that menus draw them as radio items. It may go without a checked item:
    // F6 on the checked tree item unchecks it and the pane goes, as the mode says.
    auto* modes = new QActionGroup(this);
    modes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : { N_Show_Tree1, N_Show_Favorites1, N_Show_List_Only1 })
        modes->addAction(a);
    // Pressing A_ShowTree has already turned its mark.
    connect(N_Show_Tree1, &QAction::triggered, this, [this](bool checked) { Page_Show(checked ? TreeMode : ListOnlyMode); });
    connect(N_Show_Favorites1, &QAction::triggered, this, [this] { Page_Show(FavoritesMode); });
    connect(N_Show_List_Only1, &QAction::triggered, this, [this] { Page_Show(ListOnlyMode); });
    // apply_texts runs once directly for the texts in force now, besides through the registration.
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
    // Comes last because the load and save functions use the actions and panels built above.
    register_settings(settings);
}

void WindowFrame::register_settings(SettingsStore& settings)
{
    pane_keys_ = settings.add({ .slot = SettingsSlot::LeftPane,
        .step = LoadStep::Panes,
        .load = [this](const LoadedSettings& s) {
            // The pane starts at its narrowest; its stored width is only written.
            Page_Show(s.main().get_bool(QStringLiteral("TreeVisible"), true) ? TreeMode : ListOnlyMode);
            // set_tags_panel_height raises a stored value below the minimum, so a stored 40
            // becomes 100.
            set_tags_panel_height(s.main().get_int(QStringLiteral("panTagsH"), kTagsHeight));
        },
        .save = [this](SettingsWriter& w) {
            w.put_int(QStringLiteral("panLeftW"), panLeft1->width());
            w.put_bool(QStringLiteral("TreeVisible"), N_Show_Tree1->isChecked());
            // A hidden panel keeps the height it will have when shown.
            w.put_int(QStringLiteral("panTagsH"), panTags1->isVisible() ? panTags1->height() : tags_height_);
            w.put_int(QStringLiteral("panEffH"), panEffects1->height());
        } });
}

void WindowFrame::set_tags_panel_height(int height)
{
    tags_height_ = std::max(height, kPanelMinimum);
    QList<int> sizes = left_->sizes();
    // The splitter has three children, so sizes always holds three entries.
    sizes[1] = tags_height_;
    left_->setSizes(sizes);
}

void WindowFrame::apply_texts()
{
    N_Show_Tree1->setText(lang_string(LangText::FolderTree));
    N_Show_Favorites1->setText(lang_string(LangText::FavoritesMode));
    N_Show_List_Only1->setText(lang_string(LangText::ListOnlyMode));
}

void WindowFrame::add_tree_button(QAction* action)
{
    auto* button = new QToolButton(panTree1);
    // For an action named "A_X", the button is named "A_X_button".
    button->setObjectName(action->objectName() + QStringLiteral("_button"));
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    // Buttons line up right of the history button, in the order of the calls.
    path_row_->addWidget(button);
}

void WindowFrame::show_tags_panel(bool shown)
{
    // Switching to tree mode makes the pane holding the panel visible.
    if (shown)
        Page_Show(TreeMode);
    // The splitter above the panel comes and goes with it.
    panTags1->setVisible(shown);
}

void WindowFrame::show_styles_panel(bool shown)
{
    if (shown)
        Page_Show(TreeMode);
    panEffects1->setVisible(shown);
}

void WindowFrame::Page_Show(int id)
{
    // In FavoritesMode neither branch runs, so the pane stays as it was and only the marks change.
    if (id == TreeMode) {
        panTree1->show();
        panLeft1->show();
    } else if (id == ListOnlyMode) {
        panLeft1->hide();
    }
    // setChecked does not emit triggered, so setting these marks does not call Page_Show again.
    N_Show_Tree1->setChecked(id == TreeMode);
    N_Show_Favorites1->setChecked(id == FavoritesMode);
    N_Show_List_Only1->setChecked(id == ListOnlyMode);
}
