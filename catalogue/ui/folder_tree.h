#pragma once
// The folder tree of the left pane: the computer, its drives and their folders (several can be
// selected with Ctrl), folders that hold their fonts' tags marked with a pale yellow background
// and a star. Enter and a double click ask to open the selection, Ctrl+Enter with subfolders;
// folders are dragged out as files. It reads a folder again when it is collapsed, and every
// folder it shows on F5.

#include "catalogue/folder_tree_model.h"
#include "persist/lang_pack.h"

#include <QTimer>
#include <QTreeView>

#include <functional>

class FolderTree : public QTreeView {
    Q_OBJECT
public:
    explicit FolderTree(QWidget* parent = nullptr);

    FolderTreeModel& folders() { return model_; }
    // The selected folders and lists, in the tree's order.
    QStringList selected_paths() const;
    // Selects `path` alone, opening the folders above it, and brings it into view (at the top
    // with `to_top`); then calls `arrived`, with false when the tree has no item for it (the
    // selection is then left). Folders on the way not read yet are read in the background
    // first, so this may end later, or never when another go_to comes meanwhile.
    void go_to(const QString& path, bool to_top = false, std::function<void(bool found)> arrived = {})
    {
        go_to(QStringList { path }, to_top, std::move(arrived));
    }
    // The same for several paths, selected together, the first found made current and brought
    // into view; `arrived` tells whether any was found. The selection is left when none is.
    void go_to(const QStringList& paths, bool to_top = false, std::function<void(bool found)> arrived = {});
    // Reads the drives and the folders shown again (F5): what came is added, what went goes,
    // and the rest stays open and selected as it was.
    void refresh();

signals:
    // Enter, Ctrl+Enter (with subfolders) or a double click.
    void open_requested(bool with_subfolders);
    // The current item changed: its path, for the path box.
    void current_path_changed(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles = {}) override;

private:
    void apply_texts();

    FolderTreeModel model_;
    // Counts the go_to calls: only the latest one arrives.
    quint64 trips_ = 0;
    QTimer drives_timer_;
    LangTextsRegistration texts_;
};

// The tree's drawing of an item: the colours and the star of a folder that holds a tag file,
// at depth 2 and deeper (the drives themselves are never marked).
bool marks_tag_folder(const QModelIndex& index);
