/*
 * Shows a FolderTreeModel, owned as a member, in a tree view whose delegate gives every row the
 * same height and paints folders holding tag files with a pale background and a star in the
 * indentation. The view keeps the model current: a collapsed folder's children are forgotten, a
 * timer replaces the drives every two seconds, and F5 rereads everything. go_to asks the model to
 * reveal each path, counts the answers down, and applies the selection only when all have come and
 * no later go_to was made.
 */
#include "catalogue/ui/folder_tree.h"

#include "persist/lang_text_ids.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include <cmath>

namespace {

constexpr int kItemHeight = 20;
constexpr int kIndent = 19;
// Mounts are looked at this often: volumes that come and go are shown as drives.
constexpr int kDrivesCheckMs = 2000;
const QColor kTagFolderBack(0xFF, 0xFF, 0xDD);

// A small five-pointed star whose box starts at `origin`.
void draw_star(QPainter& p, QPointF origin)
{
    // Ten points alternate between the outer and inner radius every 36 degrees, starting straight
    // up; the centre lies 4.5 right of and below origin, so the star fills a 9 by 9 box from
    // there, its first point at (origin.x + 4.5, origin.y).
    constexpr double outer = 4.5, inner = 1.9;
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(origin.x() + outer + r * std::cos(a), origin.y() + outer + r * std::sin(a));
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    // Saving and restoring keeps the antialiasing, pen and brush from reaching the rest of the
    // item's painting.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xC0, 0x80, 0x00), 0.8));
    p.setBrush(QColor(0xFF, 0xC8, 0x00));
    p.drawPath(star);
    p.restore();
}

class FolderTreeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight };
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!marks_tag_folder(index)) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const bool selected = o.state & QStyle::State_Selected;
        if (!selected) {
            p->fillRect(o.rect, kTagFolderBack);
            o.palette.setColor(QPalette::Text, Qt::black);
        }
        QStyledItemDelegate::paint(p, o, index);
        const int depth = index.data(FolderTreeModel::DepthRole).toInt();
        // The star sits left of the item, in its own indentation: for depth 2 and an item starting
        // at x 80 it is drawn at x 80 − 19×3 + 3 = 26, 5 pixels below the row's top.
        draw_star(*p, QPointF(o.rect.left() - kIndent * (depth + 1) + 3, o.rect.top() + 5));
    }
};

} // namespace

bool marks_tag_folder(const QModelIndex& index)
{
    // Items above depth 2 are never marked, whatever TagFileRole says.
    return index.data(FolderTreeModel::DepthRole).toInt() >= 2 && index.data(FolderTreeModel::TagFileRole).toBool();
}

FolderTree::FolderTree(QWidget* parent) : QTreeView(parent)
{
    setModel(&model_);
    setItemDelegate(new FolderTreeDelegate(this));
    setHeaderHidden(true);
    setIndentation(kIndent);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus); // Tab is the window's: between this tree and the list
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    setExpanded(model_.computer(), true);

    // A collapsed folder is read again when it is next opened.
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& i) { model_.forget_children(i); });
    connect(this, &QTreeView::doubleClicked, this, [this] { emit open_requested(false); });
    // Volumes mounted or unmounted come and go as drives.
    drives_timer_.setInterval(kDrivesCheckMs);
    connect(&drives_timer_, &QTimer::timeout, this, [this] {
        model_.set_drives(tree_drives());
        viewport()->update();
    });
    drives_timer_.start();
    // Connected only after setModel, which gives the view the selection model this needs.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { emit current_path_changed(model_.path(current)); });
    // Called again whenever the language changes; the call below sets the first texts.
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
}

void FolderTree::apply_texts()
{
    model_.computer_caption_changed();
    setToolTip(lang_string(LangText::FolderTreeHint));
}

QStringList FolderTree::selected_paths() const
{
    QModelIndexList rows = selectionModel()->selectedRows();
    // Sorting by the rows' on-screen tops gives the paths in tree order, whatever order the
    // selection model lists them in.
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex& a, const QModelIndex& b) {
        return visualRect(a).top() < visualRect(b).top();
    });
    QStringList paths;
    for (const QModelIndex& i : rows)
        if (const QString p = model_.path(i); !p.isEmpty())
            paths.append(p);
    return paths;
}

void FolderTree::go_to(const QStringList& paths, bool to_top, std::function<void(bool found)> arrived)
{
    // Each call takes a new number; callbacks of an older call see that trips_ has moved on and do
    // nothing.
    const quint64 trip = ++trips_;
    // The items in the order of `paths`, filled as the model finds them (some at once, some
    // once the folders on their way are read).
    struct Trip {
        std::vector<QPersistentModelIndex> found;
        qsizetype waiting = 0;
        std::function<void(bool)> arrived;
    };
    // Shared by every reveal callback and all_there, since it must outlive this call: found has
    // one slot per path, and waiting counts the answers still due.
    auto t = std::make_shared<Trip>(Trip { std::vector<QPersistentModelIndex>(size_t(paths.size())), paths.size(), std::move(arrived) });
    const auto all_there = [this, trip, to_top, t] {
        if (trip != trips_)
            return; // the user went elsewhere meanwhile
        QItemSelection selection;
        QModelIndex first;
        for (const QPersistentModelIndex& i : t->found) {
            // A path the model could not find, or an item removed meanwhile, leaves an invalid
            // index and is skipped.
            if (!i.isValid())
                continue;
            for (QModelIndex up = i.parent(); up.isValid(); up = up.parent())
                setExpanded(up, true);
            selection.select(i, i);
            if (!first.isValid())
                first = i;
        }
        if (first.isValid()) {
            // Making it current with NoUpdate first and then replacing the whole selection leaves
            // exactly the found rows selected.
            selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
            selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollTo(first, to_top ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
        }
        if (t->arrived)
            t->arrived(first.isValid());
    };
    // With no paths, nothing is selected and arrived gets false at once.
    if (paths.isEmpty()) {
        all_there();
        return;
    }
    for (qsizetype n = 0; n < paths.size(); ++n)
        model_.reveal(paths[n], [t, n, all_there](const QModelIndex& target) {
            t->found[size_t(n)] = target;
            if (--t->waiting == 0)
                all_there();
        });
}

void FolderTree::refresh()
{
    model_.set_drives(tree_drives());
    model_.refresh();
}

void FolderTree::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    QTreeView::dataChanged(topLeft, bottomRight, roles);
    // The view repaints only the items' own rectangles; a tag folder's star stands left of its
    // item, in the indentation, so the whole rows are drawn again.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QRect item = visualRect(topLeft.siblingAtRow(row));
        if (item.isValid())
            viewport()->update(QRect(0, item.top(), viewport()->width(), item.height()));
    }
}

void FolderTree::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit open_requested(e->modifiers() & Qt::ControlModifier);
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_F5) {
        refresh();
        e->accept();
        return;
    }
    QTreeView::keyPressEvent(e);
}
