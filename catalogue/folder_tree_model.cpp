/*
 * Builds the folder tree that is read only when needed. list_tree_folder reads one folder with
 * opendir, readdir and stat. FolderTreeModel keeps Nodes owned by their parents and reads a
 * folder's children on a two-thread pool when the view fetches more, then hands them back to the
 * model's thread with a queued call. Each reading is entered in reading_ under a fresh number, and
 * a reading whose number was erased meanwhile is thrown away when it lands. A first reading sets a
 * folder's children, while a repeat reading is merged so that surviving items stay. Reveals that
 * wait for readings sit in reveals_ and are retried after each reading lands or the tree changes.
 */
#include "catalogue/folder_tree_model.h"

#include "persist/lang_text_ids.h"
#include "persist/tag_file.h"
#include "platform/file_names.h"

#include <QDir>
#include <QMimeData>
#include <QStorageInfo>
#include <QUrl>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

namespace {

bool ends_in_lnl(const char* name)
{
    // Needs at least four bytes, so a name that is only "lnl" fails; the letters are compared as
    // ASCII without regard to case, so "A.Lnl" matches.
    const size_t n = std::strlen(name);
    return n >= 4 && name[n - 4] == '.' && std::toupper(uchar(name[n - 3])) == 'L' && std::toupper(uchar(name[n - 2])) == 'N'
        && std::toupper(uchar(name[n - 1])) == 'L';
}

QString child_path(const QString& folder, const QString& name)
{
    // Avoids a doubled slash under the root: "/" and "usr" give "/usr", and "/usr" and "lib" give
    // "/usr/lib".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// File systems that hold no one's files: the kernel's and the system's own.
bool is_pseudo_file_system(const QByteArray& type)
{
    // A volume whose reported type matches one of these names exactly is left out of tree_drives.
    static const std::set<QByteArray> kPseudo { "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup", "cgroup2",
        "securityfs", "pstore", "debugfs", "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs", "bpf", "autofs",
        "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs", "ramfs", "squashfs" };
    return kPseudo.count(type) > 0;
}

// A folder's entries in name order without regard to case, the exact name breaking ties.
bool sorts_before(const QString& a, const QString& b)
{
    // list_tree_folder's sort, child_named's binary search and merge_children's walk all rely on
    // this order. For example, "abc" comes before "ABD" because case is ignored first, and "ABC"
    // comes before "abc" because uppercase code units are smaller once the names tie.
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

} // namespace

std::vector<FolderTreeEntry> list_tree_folder(const QString& folder)
{
    std::vector<FolderTreeEntry> entries;
    QByteArray dir = to_name_bytes(folder);
    // The trailing '/' lets entry names be appended directly to build the paths given to stat.
    if (!dir.endsWith('/'))
        dir += '/';
    DIR* d = ::opendir(dir.constData());
    if (!d)
        return entries;
    // The tag file is looked for inside each subfolder as dir + name + "/" + its name, which is
    // why it starts with '/'.
    const QByteArray tag_file = '/' + to_name_bytes(kTagFileName);
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.')
            continue; // hidden, and "." and ".."
        bool is_dir = e->d_type == DT_DIR;
        bool is_file = e->d_type == DT_REG;
        // stat follows links, and an entry whose stat fails, such as a dangling link, is left out.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            if (::stat((dir + n).constData(), &st) != 0)
                continue;
            is_dir = S_ISDIR(st.st_mode);
            is_file = S_ISREG(st.st_mode);
        }
        if (is_dir) {
            struct stat st {};
            // Only a regular file of that name counts; a folder with that name does not mark its
            // parent.
            const bool tags = ::stat((dir + n + tag_file).constData(), &st) == 0 && S_ISREG(st.st_mode);
            entries.push_back({ from_name_bytes(n), false, tags });
        } else if (is_file && ends_in_lnl(n)) {
            entries.push_back({ from_name_bytes(n), true, false });
        }
    }
    ::closedir(d);
    // The sort runs here, on the worker thread, because child_named and merge_children need
    // children in exactly this order.
    std::sort(entries.begin(), entries.end(), [](const FolderTreeEntry& a, const FolderTreeEntry& b) { return sorts_before(a.name, b.name); });
    return entries;
}

QStringList tree_drives()
{
    // "/" always comes first, then the home folder unless it is "/" itself; volumes whose cleaned
    // root is already listed are skipped.
    QStringList drives { QStringLiteral("/") };
    const QString home = QDir::cleanPath(QDir::homePath());
    if (home != u"/")
        drives.append(home);
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        // Cleaned so that a root given with a trailing '/' matches the entries already listed.
        const QString root = QDir::cleanPath(v.rootPath());
        if (!v.isValid() || !v.isReady() || is_pseudo_file_system(v.fileSystemType()) || drives.contains(root))
            continue;
        drives.append(root);
    }
    return drives;
}

// One item of the tree. `row` is its index among its parent's children and must be renumbered
// whenever children before it are inserted or removed, because index_of hands it to createIndex.
struct FolderTreeModel::Node {
    QString name;
    QString path;
    Node* parent = nullptr;
    int row = 0;
    int depth = 0;
    bool is_list_file = false;
    bool holds_tag_file = false;
    // Unread until a reading is asked for, Reading until the first one lands, then Read; a Read
    // node may also have reading_again set while a repeat reading is on its way.
    enum class State { Unread, Reading, Read } state = State::Unread;
    bool reading_again = false; // read, and a fresh reading is on its way
    std::vector<std::unique_ptr<Node>> children;

    Node* add(QString child_name, QString child_path)
    {
        auto n = std::make_unique<Node>();
        n->name = std::move(child_name);
        n->path = std::move(child_path);
        n->parent = this;
        // The new child goes at the end with a depth one below this node, so the drives under the
        // computer (depth 0) get depth 1.
        n->row = int(children.size());
        n->depth = depth + 1;
        children.push_back(std::move(n));
        return children.back().get();
    }

    bool is_ancestor_of(const Node* n) const
    {
        // Walks up from `n`, so a node counts as its own ancestor, and drop_readings_below drops
        // the reading of the node itself too.
        for (; n; n = n->parent)
            if (n == this)
                return true;
        return false;
    }

    // The child named `child_name`, found among children in the order a listing sorts them.
    Node* child_named(const QString& child_name) const
    {
        // A binary search that needs the children in sorts_before order. The exact name must then
        // match, so "Fonts" is not found when the only child is "fonts".
        const auto it = std::lower_bound(children.begin(), children.end(), child_name, [](const auto& c, const QString& n) {
            return sorts_before(c->name, n);
        });
        return it != children.end() && (*it)->name == child_name ? it->get() : nullptr;
    }
};

FolderTreeModel::FolderTreeModel(const QStringList& drives, QObject* parent)
    : QAbstractItemModel(parent)
    , root_(std::make_unique<Node>())
{
    // Depth -1 here makes the computer 0 and the drives 1, matching DepthRole.
    root_->depth = -1;
    root_->state = Node::State::Read;
    // Its caption is the current language's (data()).
    Node* computer = root_->add(QString(), QString());
    // The computer is marked Read so it is never fetched; its children are set here and by
    // set_drives.
    computer->state = Node::State::Read;
    for (const QString& d : drives)
        computer->add(d, d);
    // At most two folders are read at once; further readings wait in the pool's queue.
    pool_.setMaxThreadCount(2);
}

FolderTreeModel::~FolderTreeModel() = default;

FolderTreeModel::Node* FolderTreeModel::node(const QModelIndex& index) const
{
    // An invalid index stands for the invisible root, so the top level has one row, the computer.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : root_.get();
}

QModelIndex FolderTreeModel::index_of(const Node* n) const
{
    // The root has no index; every other node's index uses its stored row, which must be current.
    return n == root_.get() ? QModelIndex() : createIndex(n->row, 0, const_cast<Node*>(n));
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* p = node(parent);
    if (column != 0 || row < 0 || size_t(row) >= p->children.size())
        return {};
    return createIndex(row, 0, p->children[size_t(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const
{
    const Node* n = node(child);
    // The computer's parent is the root, which maps to an invalid index.
    return n == root_.get() || !n->parent ? QModelIndex() : index_of(n->parent);
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const
{
    return int(node(parent)->children.size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Node* n = node(index);
    switch (role) {
    case Qt::DisplayRole:
        // The computer's caption is looked up on each call, so after a language change
        // computer_caption_changed only has to signal it.
        return n->depth == 0 ? lang_string(LangText::Computer) : shown_name(n->name);
    case PathRole:
        return n->path;
    case DepthRole:
        return n->depth;
    case TagFileRole:
        return n->holds_tag_file;
    default:
        return {};
    }
}

void FolderTreeModel::computer_caption_changed()
{
    const QModelIndex c = computer();
    emit dataChanged(c, c, { Qt::DisplayRole });
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only drives and the folders below them can be dragged, matching what mimeData accepts.
    if (node(index)->depth >= 1)
        f |= Qt::ItemIsDragEnabled;
    if (node(index)->is_list_file)
        f |= Qt::ItemNeverHasChildren;
    return f;
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    const Node* n = node(parent);
    if (n->is_list_file)
        return false;
    // Unread folders offer to open; reading them tells.
    return n->state != Node::State::Read || !n->children.empty();
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const
{
    const Node* n = node(parent);
    // Only Unread folders are fetched by expanding them; a folder that was read is read again only
    // through read_again.
    return !n->is_list_file && n->state == Node::State::Unread;
}

void FolderTreeModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        read_later(node(parent));
}

void FolderTreeModel::read_later(Node* n)
{
    // Marked Reading first, so canFetchMore turns false and a second expand starts no second
    // reading.
    n->state = Node::State::Reading;
    start_reading(n);
}

void FolderTreeModel::read_again(Node* n)
{
    // At most one repeat reading per folder: a refresh or a reveal that asks while one is on its
    // way adds nothing.
    if (n->reading_again)
        return;
    n->reading_again = true;
    start_reading(n);
}

void FolderTreeModel::start_reading(Node* n)
{
    // Each reading gets a new number. drop_readings_below erases numbers, and a reading whose
    // number is gone is ignored when it lands, so a freed Node is never touched.
    const quint64 id = ++next_reading_;
    reading_[id] = n;
    // The path and depth are captured by value, so the worker never reads the Node, which the
    // window's thread may change meanwhile.
    pool_.start([this, id, n, folder = n->path, depth = n->depth + 1] {
        // The items are made here too, off the window's thread: for a folder of 50,000
        // subfolders that is most of the work. Their parent is pointed at, never followed here.
        auto children = std::make_shared<std::vector<std::unique_ptr<Node>>>();
        std::vector<FolderTreeEntry> entries = list_tree_folder(folder);
        children->reserve(entries.size());
        for (FolderTreeEntry& e : entries) {
            auto c = std::make_unique<Node>();
            c->path = child_path(folder, e.name);
            c->name = std::move(e.name);
            c->parent = n;
            c->row = int(children->size());
            c->depth = depth;
            c->is_list_file = e.is_list_file;
            c->holds_tag_file = e.holds_tag_file;
            if (c->is_list_file)
                c->state = Node::State::Read;
            children->push_back(std::move(c));
        }
        // The result goes back to the model's thread through a queued call, and the shared_ptr
        // keeps the children alive until that call runs.
        QMetaObject::invokeMethod(this, [this, id, children] {
            const auto it = reading_.find(id);
            if (it == reading_.end())
                return; // forgotten meanwhile
            Node* target = it->second;
            reading_.erase(it);
            // A folder already Read gets the fresh list merged, so its surviving items keep their
            // open and selected state; a folder still Reading simply gets its children set.
            if (target->state == Node::State::Read) {
                target->reading_again = false;
                merge_children(target, std::move(*children));
            } else {
                set_children(target, std::move(*children));
            }
            // Reveals waiting on this folder can now go one step further.
            continue_reveals();
        }, Qt::QueuedConnection);
    });
}

void FolderTreeModel::drop_readings_below(const Node* n)
{
    // Erases the readings of `n` and of every node below it; a subtree must pass through here
    // before its Nodes are freed.
    for (auto it = reading_.begin(); it != reading_.end();)
        it = n->is_ancestor_of(it->second) ? reading_.erase(it) : std::next(it);
}

void FolderTreeModel::set_children(Node* n, std::vector<std::unique_ptr<Node>> children)
{
    const QModelIndex parent = index_of(n);
    // Old children are removed as one block and the new ones inserted as one block, each inside
    // its begin and end calls so views stay in step.
    if (!n->children.empty()) {
        beginRemoveRows(parent, 0, int(n->children.size()) - 1);
        n->children.clear();
        endRemoveRows();
    }
    // Set to Read before the insertion, so hasChildren and canFetchMore already answer for the new
    // rows.
    n->state = Node::State::Read;
    if (!children.empty()) {
        beginInsertRows(parent, 0, int(children.size()) - 1);
        n->children = std::move(children);
        endInsertRows();
    } else {
        // The arrow offered before reading goes.
        emit dataChanged(parent, parent);
    }
}

void FolderTreeModel::remove_children(Node* n, int first, int last)
{
    // Readings below the removed children are dropped before the Nodes go, since their numbers
    // point at them.
    for (int row = first; row <= last; ++row)
        drop_readings_below(n->children[size_t(row)].get());
    beginRemoveRows(index_of(n), first, last);
    n->children.erase(n->children.begin() + first, n->children.begin() + last + 1);
    // Rows after the removed block move up, so their stored rows are renumbered before
    // endRemoveRows.
    for (size_t i = size_t(first); i < n->children.size(); ++i)
        n->children[i]->row = int(i);
    endRemoveRows();
}

void FolderTreeModel::merge_children(Node* n, std::vector<std::unique_ptr<Node>> fresh)
{
    // Both lists are in listing order: one walk tells which old children are still there
    // (a list file that became a folder, or the other way round, counts as gone and new).
    std::vector<bool> kept(n->children.size(), false);
    // Every fresh entry counts as new until it is matched with an old child of the same name and
    // kind.
    std::vector<bool> added(fresh.size(), true);
    for (size_t o = 0, f = 0; o < n->children.size() && f < fresh.size();) {
        Node* old = n->children[o].get();
        Node* now = fresh[f].get();
        // A walk with two positions over both sorted lists. For example, old [a, c] and fresh [a,
        // b] keep a, add b and remove c.
        if (sorts_before(old->name, now->name)) {
            ++o;
        } else if (sorts_before(now->name, old->name)) {
            ++f;
        } else {
            // The same name with a changed kind leaves both unmatched, so the old item is removed
            // and the fresh one inserted.
            if (old->is_list_file == now->is_list_file) {
                kept[o] = true;
                added[f] = false;
                // A kept item takes only the tag mark from the fresh entry; its own children and
                // state stay.
                if (old->holds_tag_file != now->holds_tag_file) {
                    old->holds_tag_file = now->holds_tag_file;
                    const QModelIndex i = index_of(old);
                    emit dataChanged(i, i, { TagFileRole });
                }
            }
            ++o;
            ++f;
        }
    }
    // Runs of gone children, last first, so the rows before them stay put.
    for (int last = int(kept.size()) - 1; last >= 0; --last) {
        if (kept[size_t(last)])
            continue;
        int first = last;
        while (first > 0 && !kept[size_t(first - 1)])
            --first;
        remove_children(n, first, last);
        // Setting `last` to `first` makes the loop's decrement go on just before the run that was
        // removed.
        last = first;
    }
    // Runs of new children where the fresh listing has them: the children before each run are
    // in place by then.
    const QModelIndex parent = index_of(n);
    // After the removals, the kept children are in the same relative order as in `fresh`, so
    // inserting each run at its fresh index puts every child where the fresh listing has it.
    for (size_t first = 0; first < fresh.size(); ++first) {
        if (!added[first])
            continue;
        size_t last = first;
        while (last + 1 < fresh.size() && added[last + 1])
            ++last;
        beginInsertRows(parent, int(first), int(last));
        // Only new entries are moved in; the fresh entries matched with kept children are freed
        // along with `fresh`.
        n->children.insert(n->children.begin() + qsizetype(first), std::make_move_iterator(fresh.begin() + qsizetype(first)),
            std::make_move_iterator(fresh.begin() + qsizetype(last) + 1));
        // Every row from the run on is renumbered, since the run shifted those after it.
        for (size_t i = first; i < n->children.size(); ++i)
            n->children[i]->row = int(i);
        endInsertRows();
        first = last;
    }
    if (n->children.empty())
        emit dataChanged(parent, parent); // its arrow goes
}

void FolderTreeModel::refresh()
{
    // Every folder read, from the drives down; the drives themselves were read when opened.
    std::vector<Node*> read;
    std::vector<Node*> to_visit;
    // The walk starts at the drives; the root's one child is the computer.
    for (const auto& d : root_->children.front()->children)
        to_visit.push_back(d.get());
    while (!to_visit.empty()) {
        Node* n = to_visit.back();
        to_visit.pop_back();
        // A depth-first walk with a stack: unread folders and list files are skipped together with
        // everything below them, since nothing below them was read.
        if (n->state != Node::State::Read || n->is_list_file)
            continue;
        read.push_back(n);
        for (const auto& c : n->children)
            to_visit.push_back(c.get());
    }
    for (Node* n : read)
        read_again(n);
}

void FolderTreeModel::set_drives(const QStringList& drives)
{
    Node* computer = root_->children.front().get();
    const QModelIndex parent = index_of(computer);
    // Goes from the last row down so that removing a drive does not shift rows still to be
    // checked; the drive's readings go with it through remove_children.
    for (int row = int(computer->children.size()) - 1; row >= 0; --row) {
        if (!drives.contains(computer->children[size_t(row)]->path))
            remove_children(computer, row, row);
    }
    for (const QString& d : drives) {
        // Drives are matched by exact path, and new ones are appended in the order given.
        const bool known = std::any_of(computer->children.begin(), computer->children.end(), [&](const auto& c) { return c->path == d; });
        if (known)
            continue;
        const int row = int(computer->children.size());
        beginInsertRows(parent, row, row);
        computer->add(d, d);
        endInsertRows();
    }
    continue_reveals(); // one whose reading went with its drive ends
}

void FolderTreeModel::forget_children(const QModelIndex& index)
{
    Node* n = node(index);
    if (n->depth < 1 || n->is_list_file)
        return; // the computer's drives stay
    // Readings below are dropped first, so a reading on its way for this folder or its subfolders
    // is ignored when it lands.
    drop_readings_below(n);
    if (!n->children.empty()) {
        beginRemoveRows(index, 0, int(n->children.size()) - 1);
        n->children.clear();
        endRemoveRows();
    }
    // Back to Unread, so the next expand fetches a first reading again.
    n->state = Node::State::Unread;
    n->reading_again = false;
    continue_reveals(); // one whose reading was dropped asks again
}

std::vector<FolderTreeModel::Node*> FolderTreeModel::drives_holding(const QString& path) const
{
    std::vector<Node*> drives;
    for (const auto& d : root_->children.front()->children)
        if (path == d->path || path.startsWith(d->path.endsWith(u'/') ? d->path : d->path + u'/'))
            drives.push_back(d.get());
    // Longest path first, which puts the closest drive first.
    std::sort(drives.begin(), drives.end(), [](const Node* a, const Node* b) { return a->path.size() > b->path.size(); });
    return drives;
}

void FolderTreeModel::reveal(const QString& path, std::function<void(const QModelIndex&)> found)
{
    // The path is cleaned so that trailing and doubled slashes match the stored paths.
    Reveal r { QDir::cleanPath(path), std::move(found), {} };
    // Told at once when possible; otherwise kept and retried by continue_reveals.
    if (!try_reveal(r))
        reveals_.push_back(std::move(r));
}

bool FolderTreeModel::try_reveal(Reveal& r)
{
    // The drive that holds it most closely: the home folder before "/".
    const std::vector<Node*> drives = drives_holding(r.target);
    if (drives.empty()) {
        r.found({});
        return true;
    }
    Node* n = drives.front();
    // The part after the drive's path, split on '/'. For example, drive "/home/u" and target
    // "/home/u/fonts/ttf" give ["fonts", "ttf"], and a target equal to the drive gives no parts,
    // so the drive itself is found.
    const QStringList parts = QStringView(r.target).sliced(n->path.size()).toString().split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // An unread folder on the way has its first reading asked for. The reveal also waits while
        // a repeat reading is on its way, so it only searches a settled list.
        if (n->state == Node::State::Unread)
            read_later(n);
        if (n->state != Node::State::Read || n->reading_again)
            return false;
        Node* child = n->child_named(part);
        // A name missing from the list but present on disk has the folder read again once per
        // reveal. r.read_again stops a second request, so a name the listing leaves out, such as a
        // hidden folder, ends with an invalid index.
        if (!child && !r.read_again.contains(n->path) && path_exists(child_path(n->path, part))) {
            // Made after `n` was read.
            r.read_again.append(n->path);
            read_again(n);
            return false;
        }
        if (!child) {
            r.found({});
            return true;
        }
        n = child;
    }
    r.found(index_of(n));
    return true;
}

void FolderTreeModel::continue_reveals()
{
    // A reveal told may start another (the tree going on to the next folder).
    std::vector<Reveal> waiting;
    // The list is swapped out first because a found callback may call reveal, which may push onto
    // reveals_ while it is being walked.
    waiting.swap(reveals_);
    for (Reveal& r : waiting)
        if (!try_reveal(r))
            reveals_.push_back(std::move(r));
}

void FolderTreeModel::recheck_tag_files(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QString path = QDir::cleanPath(folder);
        // Listed under every drive that holds it ("/" and the home folder).
        for (Node* n : drives_holding(path)) {
            for (const QString& part : QStringView(path).sliced(n->path.size()).toString().split(u'/', Qt::SkipEmptyParts)) {
                // Only folders already Read are followed; the walk stops at the first one that is
                // unread or missing, since the tree shows nothing there to update.
                n = n->state == Node::State::Read ? n->child_named(part) : nullptr;
                if (!n)
                    break;
            }
            if (!n || n->is_list_file)
                continue;
            // Checks the disk now and signals only when the mark changed.
            const bool tags = is_regular_file(child_path(n->path, kTagFileName));
            if (tags != n->holds_tag_file) {
                n->holds_tag_file = tags;
                const QModelIndex i = index_of(n);
                emit dataChanged(i, i, { TagFileRole });
            }
        }
    }
}

void FolderTreeModel::wait_for_reading()
{
    // Blocks until every queued and running reading is done; their results still arrive afterwards
    // as queued calls.
    pool_.waitForDone();
}

QString FolderTreeModel::path(const QModelIndex& index) const
{
    return index.isValid() ? node(index)->path : QString();
}

QStringList FolderTreeModel::mimeTypes() const
{
    return { QStringLiteral("text/uri-list") };
}

QMimeData* FolderTreeModel::mimeData(const QModelIndexList& indexes) const
{
    QList<QUrl> urls;
    for (const QModelIndex& i : indexes)
        if (i.isValid() && node(i)->depth >= 1)
            urls.append(QUrl::fromEncoded(file_uri(node(i)->path)));
    if (urls.isEmpty())
        return nullptr;
    // The caller takes ownership of the QMimeData, as QAbstractItemModel::mimeData requires.
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

Qt::DropActions FolderTreeModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}
