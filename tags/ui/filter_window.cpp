/*
 * A tool window that floats above the main window, where the user builds list-filter criteria:
 * search lines and where to look for them, tags, and styles. Filter and Select copy the window's
 * checks into the filter's criteria, run the filter and emit filter_applied. The tag list is
 * rebuilt from TagsState on each show and when categories no longer match it. Snapshots of the
 * previous checks let the itemChanged handler tell which tag item the user changed. Window bounds,
 * the search text, the places and the criteria's tags are stored through the settings store.
 */
#include "tags/ui/filter_window.h"

#include "persist/delimited_text.h"
#include "persist/lang_text_ids.h"
#include "settings/ui/window_bounds.h"
#include "tags/list_filter.h"
#include "tags/tags_state.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The tag number attached to an item of the tag list (0: the fonts without tags).
constexpr int kTagRole = Qt::UserRole;
// A fixed width; at least this high, and never lower than its controls need.
constexpr int kWidth = 480;
// The window opens 560 high and may shrink to 500. apply_texts raises the minimum when the
// laid-out controls need more.
constexpr int kMinimumHeight = 500;
constexpr int kFirstHeight = 560;
// What each button does, by its Tag: 1 filters, 2 selects.
constexpr const char* kTagProperty = "Tag";

// The captions of the style items, in the order of the style criteria.
constexpr LangText kStyleTexts[] = { LangText::RegularNoStyle, LangText::StyleBold, LangText::StyleItalic, LangText::StyleStrikeout,
    LangText::StyleUnderscore, LangText::StyleNegative, LangText::StyleOutline };

// The captions of the places a search text is looked for, in FilterPlace order.
constexpr LangText kPlaceTexts[] = { LangText::SearchInFontName, LangText::SearchInFileName, LangText::SearchInFilePath };

// Items of the tag list: the check box, then a rounded square in the tag's colour and the
// caption beside it. The first item has no square, but its caption lines up with the others.
constexpr int kTagCaptionLeft = 18;
class TagItemDelegate : public QStyledItemDelegate {
public:
    TagItemDelegate(TagsState& tags, QObject* parent) : QStyledItemDelegate(parent), tags_(tags) { }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The text is cleared before the style draws the item, so it is not painted twice. It is
        // drawn below, shifted past the colour square.
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        // The square sits at the left of the style's text rectangle, which lies after the check
        // box. The caption starts 18 pixels further in.
        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w);
        const int k = index.data(kTagRole).toInt();
        p->save();
        if (k > 0) {
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            // The colour is looked up at paint time, so a colour change only needs a repaint of
            // the viewport.
            p->setBrush(QColor::fromRgba(tags_.category(k).color));
            p->drawRoundedRect(QRectF(r.left() + 2, r.top() + 2, 12, 12), 2, 2);
        }
        const bool selected = opt.state & QStyle::State_Selected;
        p->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        p->setFont(opt.font);
        p->drawText(r.adjusted(kTagCaptionLeft, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Rows are at least 17 pixels high, so the 12-pixel square with its 2-pixel inset (14 in
        // all) fits.
        s.setHeight(std::max(s.height(), 17));
        return s;
    }

private:
    TagsState& tags_;
};

QListWidgetItem* add_check_item(QListWidget* list, const QString& text)
{
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Items start unchecked, and their text may be empty until apply_texts fills it in.
    item->setCheckState(Qt::Unchecked);
    return item;
}

bool is_checked(const QListWidget* list, int i)
{
    return list->item(i)->checkState() == Qt::Checked;
}

std::vector<bool> checks_of(const QListWidget* list)
{
    // Used for the snapshots that the itemChanged handlers compare against.
    std::vector<bool> checks(size_t(list->count()));
    for (int i = 0; i < list->count(); ++i)
        checks[size_t(i)] = is_checked(list, i);
    return checks;
}

QListWidget* check_list(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// A note with an info icon at its left.
QLabel* note(QWidget* parent, QVBoxLayout* column, QStyle::StandardPixmap icon, const char* label_name, const char* box_name)
{
    // Returns the text label. The icon label is 20 wide so the wrapped text lines up beside the
    // 16-pixel icon.
    auto* row = new QHBoxLayout;
    auto* box = new QLabel(parent);
    box->setObjectName(QLatin1String(box_name));
    box->setPixmap(parent->style()->standardIcon(icon).pixmap(16, 16));
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setFixedWidth(20);
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(label_name));
    label->setWordWrap(true);
    row->addWidget(box);
    row->addWidget(label, 1);
    column->addLayout(row);
    return label;
}

} // namespace

TForm_Filter::TForm_Filter(ListFilter& filter, TagsState& tags, SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), filter_(filter), tags_(tags)
{
    setObjectName(QStringLiteral("TForm_Filter"));
    // Equal minimum and maximum widths keep the window 480 wide.
    setMinimumWidth(kWidth);
    setMaximumWidth(kWidth);
    setMinimumHeight(kMinimumHeight);
    resize(kWidth, kFirstHeight);

    auto* column = new QVBoxLayout(this);
    auto label = [this, column](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        column->addWidget(l);
        return l;
    };
    Label1 = label("Label1");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A search line holds no tabs: Tab goes on to the next field.
    Memo1->setTabChangesFocus(true);
    // The memo gets stretch 2 and the tag list stretch 3 to share extra height. The place and
    // style lists have fixed heights.
    column->addWidget(Memo1, 2);
    Label2 = label("Label2");
    CheckListBox1 = check_list(this, "CheckListBox1");
    for (size_t i = 0; i < std::size(kPlaceTexts); ++i)
        add_check_item(CheckListBox1, QString());
    // At start only the font-name place is checked. The items follow kPlaceTexts, which is in
    // FilterPlace order.
    CheckListBox1->item(PlaceFontName)->setCheckState(Qt::Checked);
    // The height fits exactly three rows plus both frames plus 2, so the list never scrolls. For
    // example, rows of 20 with a frame of 1 give 60+2+2 = 64.
    CheckListBox1->setFixedHeight(CheckListBox1->sizeHintForRow(0) * 3 + 2 * CheckListBox1->frameWidth() + 2);
    column->addWidget(CheckListBox1);
    Label3 = label("Label3");
    clbTags1 = check_list(this, "clbTags1");
    // The delegate is parented to the list and is destroyed with it.
    clbTags1->setItemDelegate(new TagItemDelegate(tags_, clbTags1));
    column->addWidget(clbTags1, 3);
    Label8 = label("Label8");
    clbStyles1 = check_list(this, "clbStyles1");
    for (size_t i = 0; i < std::size(kStyleTexts); ++i)
        add_check_item(clbStyles1, QString());
    clbStyles1->setFixedHeight(clbStyles1->sizeHintForRow(0) * 7 + 2 * clbStyles1->frameWidth() + 2);
    column->addWidget(clbStyles1);
    // The snapshot is taken after the items exist, so it holds one entry per style.
    clbStyles1_PrevState = checks_of(clbStyles1);

    auto* buttons = new QGridLayout;
    auto button = [this, buttons](const char* name, int row, int col) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b, row, col);
        return b;
    };
    SpeedButton1 = button("SpeedButton1", 0, 0);
    // The Tag property tells filter_clicked whether the shared handler filters (1) or selects (2).
    SpeedButton1->setProperty(kTagProperty, 1);
    SpeedButton3 = button("SpeedButton3", 0, 1);
    SpeedButton3->setProperty(kTagProperty, 2);
    SpeedButton2 = button("SpeedButton2", 1, 0);
    SpeedButton4 = button("SpeedButton4", 1, 1);
    column->addLayout(buttons);
    Label6 = note(this, column, QStyle::SP_MessageBoxInformation, "Label6", "PaintBox2");
    Label4 = note(this, column, QStyle::SP_MessageBoxWarning, "Label4", "PaintBox1");

    for (QPushButton* b : { SpeedButton1, SpeedButton3 })
        connect(b, &QPushButton::clicked, this, [this, b] { filter_clicked(b); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { filter_.Clear_All_Filters(); });
    connect(SpeedButton4, &QPushButton::clicked, this, &TForm_Filter::SpeedButton4Click);
    // itemChanged also fires on text changes. clbTags1ClickCheck compares against the snapshot to
    // find the item whose check changed.
    connect(clbTags1, &QListWidget::itemChanged, this, [this] { clbTags1ClickCheck(); });
    // The style list has no exclusivity rule; only its snapshot is kept current.
    connect(clbStyles1, &QListWidget::itemChanged, this, [this] { clbStyles1_PrevState = checks_of(clbStyles1); });
    // A renamed or removed tag changes the list; a new colour only its drawing.
    connect(&tags_, &TagsState::category_changed, this, [this] {
        // If the items still match the visible tags and captions in order, a repaint is enough and
        // the user's checks survive. Otherwise the rebuild leaves every tag unchecked.
        if (tag_list_current())
            clbTags1->viewport()->update();
        else
            Update_Filters_Tag_Controls();
    });
    lang_registration_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
    register_settings(settings);
}

TForm_Filter::~TForm_Filter() = default;

void TForm_Filter::apply_texts()
{
    setWindowTitle(lang_string(LangText::FilterSearchInList));
    SpeedButton1->setText(lang_string(LangText::FilterList));
    SpeedButton3->setText(lang_string(LangText::SelectInList));
    SpeedButton2->setText(lang_string(LangText::CancelFilter));
    SpeedButton4->setText(lang_string(LangText::ResetFilterSettings));
    Label1->setText(lang_string(LangText::TextToSearchFor));
    Label2->setText(lang_string(LangText::WhereToSearch));
    for (int i = 0; i < int(std::size(kPlaceTexts)); ++i)
        CheckListBox1->item(i)->setText(lang_string(kPlaceTexts[i]));
    Label3->setText(lang_string(LangText::TagsLabel));
    Label8->setText(lang_string(LangText::StylesLabel));
    for (int i = 0; i < int(std::size(kStyleTexts)); ++i)
        clbStyles1->item(i)->setText(lang_string(kStyleTexts[i]));
    Label6->setText(lang_string(LangText::FilterFieldsNarrowDown));
    Label4->setText(lang_string(LangText::FilterPausesLoading));
    if (clbTags1->count() > 0) {
        // The blocker stops the caption change from reaching clbTags1ClickCheck through
        // itemChanged.
        const QSignalBlocker quiet(clbTags1);
        clbTags1->item(0)->setText(lang_string(LangText::WithoutTags));
    }
    // A minimum set by hand keeps the layout from raising it: the controls with these texts
    // would be squeezed under their own heights (the style list cut short).
    const int needed = std::max(kMinimumHeight, layout()->minimumSize().height());
    setMinimumHeight(needed);
    if (height() < needed)
        resize(width(), needed);
}

void TForm_Filter::keyPressEvent(QKeyEvent* e)
{
    // Escape without modifiers only hides the window, so its checks and text remain for the next
    // show. Any other key goes to the base class.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier)
        hide();
    else
        QWidget::keyPressEvent(e);
}

void TForm_Filter::showEvent(QShowEvent* e)
{
    // Rebuilding on every show picks up tags added, renamed or removed while the window was
    // hidden, and the tag checks start empty.
    Update_Filters_Tag_Controls();
    QWidget::showEvent(e);
}

void TForm_Filter::A_ShowFilterExecute()
{
    // When the window is already open, the tag list is rebuilt (dropping its checks) instead of
    // being shown again. Either way the window comes to the front.
    if (isVisible())
        Update_Filters_Tag_Controls();
    else
        show();
    raise();
    activateWindow();
}

bool TForm_Filter::tag_list_current() const
{
    // Item 0 is "without tags", so the visible tags are matched from item 1. With tags 2 and 5
    // visible, items 1 and 2 must carry 2 and 5 with their current captions.
    int i = 1;
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        if (!tags_.is_visible(k))
            continue;
        const QListWidgetItem* item = clbTags1->item(i++);
        if (!item || item->data(kTagRole).toInt() != k || item->text() != tags_.category(k).capt)
            return false;
    }
    // i ends one past the last matched item, so any extra item also makes the list out of date.
    return i == clbTags1->count();
}

void TForm_Filter::Update_Filters_Tag_Controls()
{
    {
        // Blocked so that clearing and re-adding items sends nothing through itemChanged to
        // clbTags1ClickCheck.
        const QSignalBlocker quiet(clbTags1);
        clbTags1->clear();
        add_check_item(clbTags1, lang_string(LangText::WithoutTags))->setData(kTagRole, 0);
        for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
            if (tags_.is_visible(k))
                add_check_item(clbTags1, tags_.category(k).capt)->setData(kTagRole, k);
    }
    // The fresh snapshot has every tag item unchecked, matching the rebuilt list.
    clbTags1_PrevState.assign(size_t(clbTags1->count()), false);
    clbStyles1_PrevState = checks_of(clbStyles1);
}

void TForm_Filter::clbTags1ClickCheck()
{
    // Finds the first item whose check differs from the snapshot. An index past the end of the
    // snapshot also counts as changed.
    int changed = -1;
    for (int i = 0; i < clbTags1->count() && changed < 0; ++i)
        if (i >= int(clbTags1_PrevState.size()) || is_checked(clbTags1, i) != clbTags1_PrevState[size_t(i)])
            changed = i;
    {
        // "Fonts without tags" goes with no tag, and no tag with it.
        const QSignalBlocker quiet(clbTags1);
        // Checking "without tags" while tags 2 and 5 are checked unchecks both. Checking tag 5
        // while "without tags" is checked unchecks item 0.
        if (changed == 0) {
            for (int i = 1; i < clbTags1->count(); ++i)
                clbTags1->item(i)->setCheckState(Qt::Unchecked);
        } else if (clbTags1->count() > 0) {
            clbTags1->item(0)->setCheckState(Qt::Unchecked);
        }
    }
    // The snapshot is taken after the blocked adjustments, so they are not seen as user changes
    // next time.
    clbTags1_PrevState = checks_of(clbTags1);
}

void TForm_Filter::copy_into_criteria()
{
    ListFilterCriteria& c = filter_.criteria;
    // The memo's lines: a line break at the end starts no line of its own.
    QString text = Memo1->toPlainText();
    if (text.endsWith(u'\n'))
        text.chop(1);
    // "a\nb\n" becomes ["a", "b"]. An empty memo gives an empty list, not one empty line.
    c.F_Lister_Filter_Text = text.isEmpty() ? QStringList() : text.split(u'\n');
    for (int i = 0; i < 3; ++i)
        c.F_Lister_Filter_Text_Places[size_t(i)] = is_checked(CheckListBox1, i);
    // The tags are cleared first, so a tag no longer listed ends up off. Each index comes from the
    // item's role: 0 is "without tags" and the rest are tag numbers.
    c.F_Lister_Filter_Tags = {};
    for (int i = 0; i < clbTags1->count(); ++i) {
        const int k = clbTags1->item(i)->data(kTagRole).toInt();
        if (k >= 0 && k <= TTagsSwithes::Last)
            c.F_Lister_Filter_Tags[size_t(k)] = is_checked(clbTags1, i);
    }
    // Seven styles, in kStyleTexts order.
    for (int i = 0; i < 7; ++i)
        c.F_Lister_Filter_Font_Styles[size_t(i)] = is_checked(clbStyles1, i);
}

void TForm_Filter::filter_clicked(QPushButton* button)
{
    copy_into_criteria();
    // Tag 1 filters and any other value selects; the select choice is passed on as
    // filter_applied's second argument.
    const bool filter = button->property(kTagProperty).toInt() == 1;
    const Catalogue::FilterRun run = filter_.Filter_Lister(filter);
    emit filter_applied(run, !filter);
}

void TForm_Filter::SpeedButton4Click()
{
    // Blocking all three lists keeps the itemChanged handlers silent, so the snapshots are set by
    // hand below. The filter's criteria and the displayed list are not touched.
    const QSignalBlocker quiet_places(CheckListBox1);
    const QSignalBlocker quiet_tags(clbTags1);
    const QSignalBlocker quiet_styles(clbStyles1);
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(i == PlaceFontName ? Qt::Checked : Qt::Unchecked);
    for (QListWidget* list : { clbTags1, clbStyles1 })
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Unchecked);
    clbTags1_PrevState.assign(size_t(clbTags1->count()), false);
    clbStyles1_PrevState.assign(size_t(clbStyles1->count()), false);
    Memo1->clear();
    Memo1->setFocus();
}

void TForm_Filter::register_settings(SettingsStore& settings)
{
    // Two registrations: the window bounds at the WindowBounds load step, and the search fields at
    // the FilterWindow step.
    settings_.push_back(settings.add({ .slot = SettingsSlot::FilterWndPos,
        .step = LoadStep::WindowBounds,
        .load = [this](const LoadedSettings& s) {
            // Bounds are applied only when the key holds them, and the window's current size is
            // passed along.
            if (const auto b = s.main().get_bounds(QStringLiteral("FilterWndPos")))
                apply_window_bounds(*this, *b, size());
        },
        .save = [this](SettingsWriter& w) { w.put_bounds(QStringLiteral("FilterWndPos"), window_bounds(*this)); } }));
    settings_.push_back(settings.add({ .slot = SettingsSlot::FilterWindow,
        .step = LoadStep::FilterWindow,
        .load = [this](const LoadedSettings& s) {
            const SettingsReader& m = s.main();
            // The stored words go into the memo one per line, the form copy_into_criteria reads
            // them back in.
            Memo1->setPlainText(split_delimited_words(m.value(QStringLiteral("Lister_Filter_Text"))).join(u'\n'));
            // Without the key the window keeps its start checks (the font name).
            if (m.has(QStringLiteral("Lister_Filter_Text_Places"))) {
                const QStringList places = m.value(QStringLiteral("Lister_Filter_Text_Places")).split(u',');
                for (int i = 0; i < CheckListBox1->count(); ++i)
                    CheckListBox1->item(i)->setCheckState(places.value(i) == u"1" ? Qt::Checked : Qt::Unchecked);
            }
            // Tags go straight into the criteria, not into the tag list, which is rebuilt
            // unchecked on show. Entry k-1 holds tag k, so "0,1" sets only tag 2. The "without
            // tags" entry is not loaded.
            const QStringList tags = m.value(QStringLiteral("Lister_Filter_Tags")).split(u',');
            for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
                filter_.criteria.F_Lister_Filter_Tags[size_t(k)] = tags.value(k - 1) == u"1";
        },
        .save = [this](SettingsWriter& w) {
            QString text = Memo1->toPlainText();
            if (text.endsWith(u'\n'))
                text.chop(1);
            // An empty memo writes an empty value. Otherwise the lines are joined by
            // delimited_text, and split_delimited_words splits them again on load.
            w.put(QStringLiteral("Lister_Filter_Text"), text.isEmpty() ? QString() : delimited_text(text.split(u'\n')));
            QStringList places;
            for (int i = 0; i < CheckListBox1->count(); ++i)
                places.append(is_checked(CheckListBox1, i) ? QStringLiteral("1") : QStringLiteral("0"));
            w.put(QStringLiteral("Lister_Filter_Text_Places"), places.join(u','));
            QStringList tags;
            // Saved from the criteria, so what is kept is the tags of the last Filter or Select
            // run or of the last load, not the current checks.
            for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
                tags.append(filter_.criteria.F_Lister_Filter_Tags[size_t(k)] ? QStringLiteral("1") : QStringLiteral("0"));
            w.put(QStringLiteral("Lister_Filter_Tags"), tags.join(u','));
        } }));
}
