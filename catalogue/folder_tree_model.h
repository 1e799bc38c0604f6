#pragma once
// The folders to pick fonts from, as a tree: the computer at the root, below it the drives (the
// root folder, the user's home folder and every mounted volume), below them their folders and
// the font lists (.lnl) they hold. A folder's children are read when it is first expanded, on a
// worker thread, so a folder of thousands of subfolders never holds up the window; they are read
// again only when asked (a collapsed folder, a refresh, or a folder sought that came later). Names are taken as bytes (platform/file_names.h),
// so a folder whose name is not UTF-8 is shown and opened like any other.

#include <QAbstractItemModel>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// One entry of a folder as the tree shows it.
struct FolderTreeEntry {
    QString name;
    bool is_list_file = false;  // a .lnl file: shown, never expanded
    bool holds_tag_file = false; // a folder with its fonts' tags stored in it
};

// The subfolders and font lists of `folder`: hidden names (starting with '.') left out, in name
// order without regard to case. Links are followed to tell folders from files.
std::vector<FolderTreeEntry> list_tree_folder(const QString& folder);

// The drives: "/", the home folder and the mounted volumes that are ready and are not a
// system's pseudo file system, each once.
QStringList tree_drives();

class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role {
        PathRole = Qt::UserRole + 1, // QString: the folder's path without trailing '/' ("/" itself)
        DepthRole,                   // int: 0 the computer, 1 a drive, 2 and deeper a folder below it
        TagFileRole,                 // bool: the folder holds a tag file
    };

    explicit FolderTreeModel(const QStringList& drives = tree_drives(), QObject* parent = nullptr);
    ~FolderTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

    QString path(const QModelIndex& index) const;
    // The computer's item, the tree's root.
    QModelIndex computer() const { return index(0, 0); }
    // The computer's caption is another since the language changed.
    void computer_caption_changed();

    // The drives now mounted: drives that left go (with what was read below them), new ones
    // are added at the end; the others stay as they are.
    void set_drives(const QStringList& drives);
    // Drops what was read below `index`; it is read again when next expanded.
    void forget_children(const QModelIndex& index);
    // Reads every folder read so far again, in the background: folders that came are added,
    // those that went are taken out with what was read below them, the others stay as they are
    // (their items, and so whether they are open and selected).
    void refresh();
    // Hands the item of `path` to `found`: invalid when the path is below no drive or a folder
    // on the way is not there. Folders on the way that were not read yet are read on the worker
    // thread first (a folder of 50,000 subfolders takes a while), so `found` comes later then;
    // at once when everything on the way was read already. A folder on the way that is there
    // but was made after its parent was read has the parent read again (once) to find it.
    void reveal(const QString& path, std::function<void(const QModelIndex&)> found);
    // Looks again at whether these folders hold a tag file (their tags were changed); folders
    // the tree has not listed are left alone, and so is every other folder.
    void recheck_tag_files(const QStringList& folders);
    // Waits until no folder is being read (for tests and for an orderly close).
    void wait_for_reading();

private:
    struct Node;
    // A reveal waiting for a folder on its way to be read.
    struct Reveal {
        QString target;
        std::function<void(const QModelIndex&)> found;
        QStringList read_again; // folders on the way this reveal had read again
    };
    Node* node(const QModelIndex& index) const;
    QModelIndex index_of(const Node* n) const;
    void set_children(Node* n, std::vector<std::unique_ptr<Node>> children);
    // Puts a fresh reading of a folder read before in place of its children, keeping those
    // still there.
    void merge_children(Node* n, std::vector<std::unique_ptr<Node>> fresh);
    // Takes out children [first, last] of `n` with what was read below them.
    void remove_children(Node* n, int first, int last);
    void read_later(Node* n);
    // Reads a folder read before once more (one reading at a time).
    void read_again(Node* n);
    void start_reading(Node* n);
    // Readings of `n` and the folders below it are no longer wanted.
    void drop_readings_below(const Node* n);
    // The drives that hold `path` (cleaned), the one holding it most closely first.
    std::vector<Node*> drives_holding(const QString& path) const;
    // Goes as far towards the target as the read folders lead: true when it got there (or found
    // that it is not there) and told, false when it waits for a reading it asked for.
    bool try_reveal(Reveal& r);
    // Reveals that were waiting go on as far as they can now.
    void continue_reveals();

    std::unique_ptr<Node> root_; // invisible; its one child is the computer
    std::vector<Reveal> reveals_;
    // Readings on their way, by number; a reading whose folder was forgotten meanwhile is
    // dropped when it arrives.
    std::unordered_map<quint64, Node*> reading_;
    quint64 next_reading_ = 0;
    QThreadPool pool_; // declared last: destroyed (and waited for) first
};
