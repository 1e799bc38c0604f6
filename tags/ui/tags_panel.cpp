/*
 * A two-page tab widget for tags: the first page has one row per tag with an icon, a check box for
 * the selected fonts, a rename button and a remove button; the second has one row per tag with an
 * icon, a caption and a count, and toggles the quick tag filter. Rows for every tag number are
 * built once, and Realign_Tags_Controls shows only the tags in use. Signals from TagsState drive
 * the refreshes, and user actions go back to TagsState. A single line edit is moved over the row
 * being renamed, and presses on icons and filter rows are caught in eventFilter.
 */
#include "tags/ui/tags_panel.h"

#include "persist/lang_text_ids.h"
#include "tags/tag_checks.h"
#include "tags/tags_state.h"
#include "tags/ui/tag_color_menu.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 22;
// Background of the filter rows whose tag is in the quick filter.
const QColor kChosenRow(0xB0, 0xE0, 0xE6); // PowderBlue

// A page: the rows in a scroll area (stacked from 2 px down, 1 px apart), buttons below.
struct Page {
    QScrollArea* scroll = nullptr;
    QVBoxLayout* rows = nullptr;
    QVBoxLayout* buttons = nullptr;
};

Page add_page(QTabWidget* tabs, const char* name)
{
    Page p;
    auto* page = new QWidget(tabs);
    page->setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    p.scroll = new QScrollArea(page);
    p.scroll->setWidgetResizable(true);
    p.scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(p.scroll);
    p.rows = new QVBoxLayout(inner);
    p.rows->setContentsMargins(2, 2, 5, 2);
    p.rows->setSpacing(1);
    // The trailing stretch keeps the rows packed at the top; rows are inserted before it at
    // count() - 1 so it stays last.
    p.rows->addStretch(1);
    p.scroll->setWidget(inner);
    column->addWidget(p.scroll, 1);
    p.buttons = new QVBoxLayout;
    p.buttons->setContentsMargins(2, 0, 2, 2);
    column->addLayout(p.buttons);
    tabs->addTab(page, QString());
    return p;
}

QLabel* icon_label(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFixedSize(16, 16);
    return l;
}

} // namespace

TagsPanel::TagsPanel(TagsState& tags, QWidget* parent) : QTabWidget(parent), tags_(tags)
{
    setObjectName(QStringLiteral("pcTags1"));
    build_tags_page();
    build_filter_page();
    // These run after both pages exist, since they touch every row's widgets. The checks start
    // from empty counts and no selection, disabled.
    Realign_Tags_Controls();
    Set_Favorites_Filter_As_List_Present();
    Set_Favorites_Checkboxes({}, 0, false);

    connect(&tags_, &TagsState::category_changed, this, [this](int k) {
        // A change reported for category 0 refreshes the icons of every tag.
        if (k == 0) {
            for (int t = TTagsSwithes::First; t <= TTagsSwithes::Last; ++t)
                refresh_icons(t);
        } else {
            refresh_icons(k);
        }
        Realign_Tags_Controls();
        Set_Favorites_Filter_As_List_Present();
    });
    connect(&tags_, &TagsState::tags_changed, this, &TagsPanel::Set_Favorites_Filter_As_List_Present);
    connect(&tags_, &TagsState::filter_changed, this, &TagsPanel::paint_filter_rows);
    // A caption being edited is dropped when the other page is chosen.
    connect(this, &QTabWidget::currentChanged, this, &TagsPanel::hide_caption_edit);
    // texts_ holds the callback that applies the texts again; apply_texts is also called once here
    // for the first texts.
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
}

void TagsPanel::apply_texts()
{
    setTabText(0, lang_string(LangText::Tags));
    setTabText(1, lang_string(LangText::FilterByTags));
    sbAddNewTag1->setText(lang_string(LangText::AddTag));
    sbClear_Favorites_Errors1->setText(lang_string(LangText::RemoveFalseTags));
    sbClear_Favorites_Errors1->setToolTip(lang_string(LangText::RemoveFalseTagsHint));
    sbClearAllFilters1->setText(lang_string(LangText::ClearAllFilters));
    Edit_Categ1->setToolTip(lang_string(LangText::CaptionEnterApplies) + u'\n' + lang_string(LangText::CaptionEscapeCancels));
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        rows_[size_t(k)].edit->setToolTip(lang_string(LangText::RenameTagHint));
        rows_[size_t(k)].remove->setToolTip(lang_string(LangText::DeleteHint));
        filter_rows_[size_t(k)].count->setToolTip(lang_string(LangText::TagCountHint));
    }
}

void TagsPanel::build_tags_page()
{
    const Page page = add_page(this, "tabTags1");
    ScrollBox1 = page.scroll;
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    tag_rows_ = page.rows;
    QVBoxLayout* buttons = page.buttons;
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        TagRow& r = rows_[size_t(k)];
        // Rows are made for every tag number; Realign_Tags_Controls hides those of tags not in
        // use.
        r.row = new QWidget;
        r.row->setFixedHeight(kRowHeight);
        auto* line = new QHBoxLayout(r.row);
        line->setContentsMargins(2, 0, 0, 0);
        line->setSpacing(4);
        r.icon = icon_label(r.row);
        r.icon->setCursor(Qt::PointingHandCursor);
        // Presses on the icon go to eventFilter: a left press picks a colour, a right press opens
        // the preset menu.
        r.icon->installEventFilter(this);
        r.check = new QCheckBox(r.row);
        r.check->setObjectName(QStringLiteral("CheckBox_Tag_%1").arg(k));
        r.edit = new QToolButton(r.row);
        r.edit->setObjectName(QStringLiteral("Rename_Tag_%1").arg(k));
        r.edit->setText(QStringLiteral("..."));
        r.remove = new QToolButton(r.row);
        r.remove->setObjectName(QStringLiteral("Remove_Tag_%1").arg(k));
        r.remove->setText(QStringLiteral("×"));
        line->addWidget(r.icon);
        line->addWidget(r.check, 1);
        line->addWidget(r.edit);
        line->addWidget(r.remove);
        tag_rows_->insertWidget(tag_rows_->count() - 1, r.row);
        connect(r.check, &QCheckBox::clicked, this, [this, k] { check_clicked(k); });
        connect(r.edit, &QToolButton::clicked, this, [this, k] { start_caption_edit(k); });
        connect(r.remove, &QToolButton::clicked, this, [this, k] { remove_clicked(k); });
        refresh_icons(k);
    }
    // One editor serves every row: start_caption_edit reparents it onto the row being renamed.
    Edit_Categ1 = new QLineEdit(this);
    Edit_Categ1->setObjectName(QStringLiteral("Edit_Categ1"));
    Edit_Categ1->installEventFilter(this);
    Edit_Categ1->hide();

    sbAddNewTag1 = new QPushButton(this);
    sbAddNewTag1->setObjectName(QStringLiteral("sbAddNewTag1"));
    auto* clean = sbClear_Favorites_Errors1 = new QPushButton(this);
    clean->setObjectName(QStringLiteral("sbClear_Favorites_Errors1"));
    buttons->addWidget(sbAddNewTag1);
    buttons->addWidget(clean);
    connect(sbAddNewTag1, &QPushButton::clicked, this, [this] {
        // add_tag gives the new tag number, or 0 when no tag was added, in which case no edit
        // starts.
        if (const int k = tags_.add_tag())
            start_caption_edit(k);
    });
    connect(clean, &QPushButton::clicked, this, &TagsPanel::clear_false_tags_clicked);

    pmColorsPresets1 = new TagColorMenu(this);
    connect(pmColorsPresets1, &TagColorMenu::color_chosen, this, [this](const QColor& c) {
        // The tag comes from the last open_color_menu call; the colour is applied only for a tag
        // number above 0.
        if (color_menu_tag_ > 0)
            tags_.set_tag_color(color_menu_tag_, c.rgba());
    });
}

void TagsPanel::open_color_menu(int k, const QPoint& global_pos)
{
    color_menu_tag_ = k;
    pmColorsPresets1->popup(global_pos);
}

void TagsPanel::build_filter_page()
{
    const Page page = add_page(this, "tabTagsFilter1");
    QVBoxLayout* rows = page.rows;
    QVBoxLayout* buttons = page.buttons;
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        FilterRow& r = filter_rows_[size_t(k)];
        r.row = new QWidget;
        r.row->setObjectName(QStringLiteral("Panel_Filter_Tag_%1").arg(k));
        r.row->setFixedHeight(kRowHeight);
        r.row->setAutoFillBackground(true);
        r.row->setCursor(Qt::PointingHandCursor);
        auto* line = new QHBoxLayout(r.row);
        line->setContentsMargins(2, 0, 4, 0);
        line->setSpacing(4);
        r.icon = icon_label(r.row);
        r.icon->setObjectName(QStringLiteral("Image_Star_Filter_%1").arg(k));
        r.caption = new QLabel(r.row);
        r.caption->setObjectName(QStringLiteral("Caption_Filter_Tag_%1").arg(k));
        r.count = new QLabel(QStringLiteral("0"), r.row);
        r.count->setObjectName(QStringLiteral("Count_Filter_Tag_%1").arg(k));
        r.count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(r.icon);
        line->addWidget(r.caption, 1);
        line->addWidget(r.count);
        // The row, its icon and its caption choose the tag; the count does nothing, so a press
        // on it must not go on to the row beneath.
        for (QWidget* w : { r.row, static_cast<QWidget*>(r.icon), static_cast<QWidget*>(r.caption), static_cast<QWidget*>(r.count) })
            w->installEventFilter(this);
        rows->insertWidget(rows->count() - 1, r.row);
    }
    auto* clear = sbClearAllFilters1 = new QPushButton(this);
    clear->setObjectName(QStringLiteral("sbClearAllFilters1"));
    buttons->addWidget(clear);
    connect(clear, &QPushButton::clicked, this, &TagsPanel::clear_all_filters);
}

bool TagsPanel::eventFilter(QObject* watched, QEvent* e)
{
    // Enter applies the caption and Escape cancels it, both consumed so the line edit never sees
    // them; losing focus drops the edit without applying it. Other events pass on to the editor.
    if (watched == Edit_Categ1) {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                apply_caption_edit();
                return true;
            }
            if (key == Qt::Key_Escape) {
                hide_caption_edit();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            hide_caption_edit();
        }
        return false;
    }
    if (e->type() != QEvent::MouseButtonPress)
        return false;
    const auto button = static_cast<QMouseEvent*>(e)->button();
    // Looks for the tag whose icon or filter-row widget received the press.
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        if (watched == rows_[size_t(k)].icon && (button == Qt::LeftButton || button == Qt::RightButton)) {
            hide_caption_edit();
            if (button == Qt::LeftButton)
                pick_color(k);
            else
                open_color_menu(k, static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            return true;
        }
        const FilterRow& f = filter_rows_[size_t(k)];
        // A left press on the count is consumed so that it does not reach the row beneath; other
        // buttons pass on.
        if (watched == f.count)
            return button == Qt::LeftButton;
        if ((watched == f.row || watched == f.icon || watched == f.caption) && button == Qt::LeftButton) {
            // Toggles the tag in the quick filter; the row highlight is repainted through
            // filter_changed.
            tags_.toggle_quick_tag(k);
            return true;
        }
    }
    return false;
}

void TagsPanel::check_clicked(int k)
{
    hide_caption_edit();
    // A grayed or empty box sets the tag on every selected font; a checked one clears it.
    const bool set = rows_[size_t(k)].shown != Qt::Checked;
    report(tags_.Stars_SetUnset(k, set ? 1 : 0));
}

bool TagsPanel::ask(const QString& title, const QString& text)
{
    // As every question of the program: Enter says Yes, Escape No.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, window());
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TagsPanel::remove_clicked(int k)
{
    hide_caption_edit();
    // One substitution: a caption of the user's that holds "%3" stays as it is.
    const QString text = lang_string(LangText::RemoveTagQuestion)
                             .arg(QString::number(k), tags_.category(k).capt, QString::number(tags_.Get_Favorites_In_List()[k]));
    if (ask(lang_string(LangText::DeleteHint), text))
        tags_.remove_tag(k);
}

void TagsPanel::clear_false_tags_clicked()
{
    hide_caption_edit();
    const QString title = lang_string(LangText::RemoveFalseTags);
    const TagsState::FalseTags found = tags_.false_tags();
    // With no fonts holding false tags, only an information box is shown and nothing is asked.
    if (found.fonts == 0) {
        QMessageBox(QMessageBox::Information, title, lang_string(LangText::NoFalseTags), QMessageBox::Ok, window()).exec();
        return;
    }
    QStringList numbers;
    for (int k : found.tags)
        numbers << QString::number(k);
    // The tag numbers are joined with commas, so tags 2 and 5 appear as "2, 5".
    if (ask(title, lang_string(LangText::RemoveFalseTagsQuestion).arg(found.fonts).arg(numbers.join(QStringLiteral(", ")))))
        report(tags_.clear_false_tags());
}

void TagsPanel::report(const TagChangeResult& result)
{
    // Only a change that left some files unstored is passed on.
    if (!result.unstored_files.isEmpty())
        emit store_failed(result);
}

void TagsPanel::Set_Favorites_Checkboxes(const TTagsSwithes_Cnt& favs, int F_Sel_Cnt, bool enabled)
{
    const TagArray<TagCheckRow> checks = tag_check_rows(favs, F_Sel_Cnt);
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        TagRow& r = rows_[size_t(k)];
        const TagCheckRow& c = checks[k];
        r.shown = c.state == TagCheck::Checked ? Qt::Checked : c.state == TagCheck::Grayed ? Qt::PartiallyChecked : Qt::Unchecked;
        // r.shown records the state put on screen. check_clicked decides from it, because by the
        // time clicked fires, a tristate box has already moved to its next state.
        r.check->setCheckState(r.shown);
        r.check->setToolTip(c.hint);
        r.check->setEnabled(enabled);
    }
}

// Tags with no fonts in the list get a faded icon and a grey caption; every row shows its count.
void TagsPanel::Set_Favorites_Filter_As_List_Present()
{
    const TTagsSwithes_Cnt counts = tags_.Get_Favorites_In_List();
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        const FilterRow& f = filter_rows_[size_t(k)];
        const TTagRec& cat = tags_.category(k);
        const int c = counts[k];
        f.icon->setPixmap(QPixmap::fromImage(c > 0 ? cat.bmp : faded_tag_icon(cat.color)));
        QPalette p = f.caption->palette();
        p.setColor(QPalette::WindowText, c > 0 ? QColor(Qt::black) : QColor(0xC0, 0xC0, 0xC0));
        f.caption->setPalette(p);
        f.count->setText(QString::number(c));
    }
    paint_filter_rows();
}

void TagsPanel::paint_filter_rows()
{
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        QWidget* row = filter_rows_[size_t(k)].row;
        // The panel's palette is copied each time, so a row that has left the filter goes back to
        // the default background.
        QPalette p = palette();
        if (tags_.Quick_Tags_Filter()[k])
            p.setColor(QPalette::Window, kChosenRow);
        row->setPalette(p);
    }
}

void TagsPanel::Realign_Tags_Controls()
{
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        const TTagRec& cat = tags_.category(k);
        rows_[size_t(k)].row->setVisible(cat.visible);
        rows_[size_t(k)].check->setText(cat.capt);
        filter_rows_[size_t(k)].row->setVisible(cat.visible);
        filter_rows_[size_t(k)].caption->setText(cat.capt);
    }
    // The visible rows may have changed, so the page goes back to its top.
    ScrollBox1->verticalScrollBar()->setValue(0);
    // Adding stays possible while fewer than TTagsSwithes::Last tags are in use, that is, while a
    // tag number is still free.
    sbAddNewTag1->setEnabled(tags_.visible_count() < TTagsSwithes::Last);
}

void TagsPanel::refresh_icons(int k)
{
    const QPixmap icon = QPixmap::fromImage(tags_.category(k).bmp);
    rows_[size_t(k)].icon->setPixmap(icon);
}

void TagsPanel::start_caption_edit(int k)
{
    const TagRow& r = rows_[size_t(k)];
    // Either a shown row or a tag in use is enough to start the edit.
    if (!r.row->isVisible() && !tags_.is_visible(k))
        return;
    setCurrentIndex(0);
    editing_ = k;
    Edit_Categ1->setParent(r.row);
    const QRect box = r.check->geometry();
    // The editor starts 14 px into the check box, past the box itself, and ends at the remove
    // button's right edge: with the check at left 22 and the remove button ending at 280, it lies
    // at x 36 and is 244 wide.
    Edit_Categ1->setGeometry(box.left() + 14, box.top(), r.remove->geometry().right() - box.left() - 14, box.height());
    Edit_Categ1->setText(tags_.category(k).capt);
    Edit_Categ1->show();
    Edit_Categ1->raise();
    Edit_Categ1->setFocus();
    Edit_Categ1->selectAll();
    // The rows were perhaps just laid out again and the page taken back to its top: once the
    // layout has placed the row, the page scrolls to it.
    QTimer::singleShot(0, Edit_Categ1, [this] {
        if (Edit_Categ1->isVisible())
            ScrollBox1->ensureWidgetVisible(Edit_Categ1);
    });
}

void TagsPanel::hide_caption_edit()
{
    if (!Edit_Categ1 || !Edit_Categ1->isVisible())
        return;
    // Resetting editing_ here is why apply_caption_edit reads the tag number before hiding the
    // editor.
    editing_ = 0;
    Edit_Categ1->hide();
}

void TagsPanel::apply_caption_edit()
{
    const int k = editing_;
    const QString text = Edit_Categ1->text();
    hide_caption_edit();
    // k is 0 when no edit was open, and then nothing is renamed.
    if (k > 0)
        tags_.rename_tag(k, text);
}

void TagsPanel::pick_color(int k)
{
    const QColor now = QColor::fromRgba(tags_.category(k).color);
    const QColor chosen = QColorDialog::getColor(now, this);
    // A cancelled dialog returns an invalid colour and nothing changes; rgb() stores the colour
    // fully opaque.
    if (chosen.isValid())
        tags_.set_tag_color(k, chosen.rgb());
}
