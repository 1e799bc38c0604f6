/*
 * Builds the find-by-name dialog and runs its search synchronously inside the button's handler,
 * with the dialog itself as the search's listener. Each showing rebuilds one check row per tag in
 * use, and the memo text together with those checks decides whether the button is enabled. A click
 * copies the options, lines and checked tags into the FindByName object, disables the inputs and
 * calls run. The listener callbacks move the progress bar, update the status bar count and process
 * pending events, so a second click or a close can set the break flag while run is still on the
 * stack.
 */
#include "tags/ui/find_by_name_window.h"

#include "persist/lang_text_ids.h"
#include "tags/tags_state.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr int kWidth = 315;
constexpr int kMinimumHeight = 300;
constexpr int kHeight = 440;
constexpr int kRowTop = 2;
// A row's top is kRowTop plus its position times kRowStep: the third shown row sits at 2 + 2 * 18
// = 38.
constexpr int kRowStep = 18;
constexpr int kIconLeft = 2;
constexpr int kCheckLeft = 20;
constexpr int kCheckRightGap = 50; // a check box is this much narrower than the scroll box
// The count of matches is shown anew at most this often: a status bar repainted for every
// match of a fast search takes longer than the search.
constexpr int kCountRefreshMs = 50;

// The palette's Window colour is only painted because autoFillBackground is switched on; without
// it the white would be ignored.
void paint_white(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

TForm_FindByName1::TForm_FindByName1(Catalogue& catalogue, TagsState& tags, std::function<QStringList()> selected_folders,
    QWidget* parent)
    : QDialog(parent, Qt::Tool), tags_(tags), selected_folders_(std::move(selected_folders)),
      search_(catalogue)
{
    setObjectName(QStringLiteral("TForm_FindByName1"));
    // Only the height can change: the width stays at 315, and the height starts at 440 and can
    // shrink to 300.
    setFixedWidth(kWidth);
    setMinimumHeight(kMinimumHeight);
    resize(kWidth, kHeight);
    setSizeGripEnabled(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 0);
    column->setSpacing(4);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setTabChangesFocus(true);
    // With stretch factors 2 and 3, the memo takes two fifths of any extra height and the tag box
    // three fifths.
    column->addWidget(Memo1, 2);

    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // Both options start checked and are read afresh at each click, so they keep whatever the user
    // last left them at.
    CheckBox1->setChecked(true);
    column->addWidget(CheckBox1);
    CheckBox2 = new QCheckBox(this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    column->addWidget(CheckBox2);

    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // Starts disabled; Memo1Change enables it once there is text or a checked tag.
    SpeedButton1->setEnabled(false);
    // Enter in the memo is a new line, not a click.
    SpeedButton1->setAutoDefault(false);
    column->addWidget(SpeedButton1);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    column->addWidget(Label1);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // The rows widget keeps the size build_tag_rows gives it: the box scrolls vertically when the
    // rows are taller, and never horizontally because the rows are sized to the box's width.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paint_white(ScrollBox1->viewport());
    column->addWidget(ScrollBox1, 3);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(12);
    ProgressBar1->hide();
    column->addWidget(ProgressBar1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    column->addWidget(StatusBar1);

    // Every edit re-evaluates whether the button can be pressed.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TForm_FindByName1::Memo1Change);
    connect(SpeedButton1, &QPushButton::clicked, this, &TForm_FindByName1::SpeedButton1Click);
    apply_texts();
}

TForm_FindByName1::~TForm_FindByName1() = default;

void TForm_FindByName1::apply_texts()
{
    setWindowTitle(lang_string(LangText::FindByNameTitle));
    CheckBox1->setText(lang_string(LangText::ClearListBeforeStart));
    CheckBox2->setText(lang_string(LangText::Subfolders));
    SpeedButton1->setText(lang_string(LangText::Find));
    Label1->setText(lang_string(LangText::Tags));
}

void TForm_FindByName1::showEvent(QShowEvent* e)
{
    // The rows are as wide as the scroll box is once laid out.
    layout()->activate();
    build_tag_rows();
    QDialog::showEvent(e);
}

void TForm_FindByName1::build_tag_rows()
{
    // Shown again: the tags in use may be others now.
    delete ScrollBox1->takeWidget();
    // takeWidget hands back the old rows widget, and deleting it also deletes its checks and
    // icons, so both arrays are nulled to keep them from pointing at freed widgets; tags that get
    // no row stay null.
    tags_chk.fill(nullptr);
    tags_img.fill(nullptr);

    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("ScrollBox1_rows"));
    paint_white(rows);
    const int width = ScrollBox1->width();
    int top = kRowTop;
    // Only tags in use get a row, and rows are packed: with tags 1 and 3 in use, tag 3 sits at top
    // 2 + 18 = 20.
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        if (!tags_.is_visible(k))
            continue;
        const TTagRec& cat = tags_.category(k);
        auto* img = new QLabel(rows);
        img->setObjectName(QStringLiteral("tags_img_%1").arg(k));
        img->setGeometry(kIconLeft, top, 16, 16);
        img->setPixmap(QPixmap::fromImage(cat.bmp));
        auto* chk = new QCheckBox(cat.capt, rows);
        chk->setObjectName(QStringLiteral("tags_chk_%1").arg(k));
        // Each check box is 50 px narrower than the box, but at least 40 px: a 280 px box gives
        // 230 px checks.
        chk->setGeometry(kCheckLeft, top, std::max(width - kCheckRightGap, 40), 17);
        // Keeps a rebuild during a running search from enabling checks that the search has
        // disabled.
        chk->setEnabled(!searching_);
        connect(chk, &QCheckBox::clicked, this, &TForm_FindByName1::CheckBox3Click);
        tags_chk[size_t(k)] = chk;
        tags_img[size_t(k)] = img;
        top += kRowStep;
    }
    // The height leaves kRowTop free below the last row: three rows end with top at 56, giving a
    // height of 58. The width is the box's width less both frame edges, and never less than 1.
    rows->resize(std::max(width - 2 * ScrollBox1->frameWidth(), 1), top + kRowTop);
    ScrollBox1->setWidget(rows);
    // The checked tags were all dropped with the old rows, so the button's state is decided again.
    Memo1Change();
}

int TForm_FindByName1::Get_Tags_Checked_Count() const
{
    int n = 0;
    for (const QCheckBox* chk : tags_chk)
        n += chk && chk->isChecked();
    return n;
}

void TForm_FindByName1::Memo1Change()
{
    // During a search the button is the stop button and must stay enabled.
    if (searching_)
        return;
    // A memo of empty lines holds no search text: nothing to find.
    SpeedButton1->setEnabled(!FindByName::search_texts(Memo1->toPlainText()).isEmpty() || Get_Tags_Checked_Count() > 0);
}

void TForm_FindByName1::CheckBox3Click()
{
    Memo1Change();
}

// The find button is left out: during a search it serves as the stop button.
void TForm_FindByName1::set_inputs_enabled(bool enabled)
{
    Memo1->setEnabled(enabled);
    CheckBox1->setEnabled(enabled);
    CheckBox2->setEnabled(enabled);
    for (QCheckBox* chk : tags_chk)
        if (chk)
            chk->setEnabled(enabled);
}

void TForm_FindByName1::pass_messages()
{
    // Handles pending events, including a click on the button, which re-enters SpeedButton1Click
    // and sets the break flag, and a close, which reaches done.
    QCoreApplication::processEvents();
}

void TForm_FindByName1::show_count(const QString& prefix)
{
    // The shown count and the restarted timer are what refresh_count compares against.
    shown_count_ = search_.results().size();
    count_shown_.start();
    StatusBar1->showMessage(prefix + lang_string(LangText::Found) + QStringLiteral(": ") + QString::number(shown_count_));
}

void TForm_FindByName1::refresh_count()
{
    // Both conditions must hold: with the count last shown at 0 ms, a new match at 30 ms is not
    // shown, while one at 60 ms is. The final count is always shown by show_count after run
    // returns.
    if (shown_count_ != search_.results().size() && count_shown_.elapsed() >= kCountRefreshMs)
        show_count(QString());
}

void TForm_FindByName1::SpeedButton1Click()
{
    if (searching_) {
        // Only sets the flag and returns; the outer call of this handler, still inside run,
        // restores the window once run returns.
        search_.F_DoBreak = true;
        return;
    }
    // Marked as running before any message gets through: a second click now stops, it never
    // starts a second search inside this one.
    searching_ = true;
    pass_messages();
    // If the window was closed while messages were passed, no search starts.
    if (closed_) {
        searching_ = false;
        return;
    }

    search_.clear_list = CheckBox1->isChecked();
    search_.subfolders = CheckBox2->isChecked();
    search_.set_texts(Memo1->toPlainText());
    TTagsSwithes chosen;
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
        chosen[k] = tags_chk[size_t(k)] && tags_chk[size_t(k)]->isChecked();
    search_.set_chosen_tags(chosen);

    set_inputs_enabled(false);
    SpeedButton1->setText(lang_string(LangText::Stop));
    ProgressBar1->setRange(0, 0); // endless while the files are collected
    ProgressBar1->show();

    // Blocks until the search ends or is stopped, calling back the listener methods below all the
    // while. With no folder callback the search gets an empty list.
    search_.run(selected_folders_ ? selected_folders_() : QStringList(), *this);

    ProgressBar1->hide();
    show_count(lang_string(search_.stopped() ? LangText::Stopped : LangText::Finished) + QStringLiteral(". "));
    set_inputs_enabled(true);
    SpeedButton1->setText(lang_string(LangText::FindAgain));
    // Cleared before Memo1Change, which does nothing while searching_ is set.
    searching_ = false;
    Memo1Change();
}

// Every way of closing the dialog comes through here, so a search running underneath is told to
// stop and no new one starts.
void TForm_FindByName1::done(int r)
{
    closed_ = true;
    search_.F_DoBreak = true;
    QDialog::done(r);
}

void TForm_FindByName1::collecting()
{
    StatusBar1->showMessage(lang_string(LangText::CollectingFiles));
    pass_messages();
}

// Only keeps the window responsive while the files are collected.
void TForm_FindByName1::collected(qsizetype)
{
    pass_messages();
}

void TForm_FindByName1::testing(qsizetype candidates)
{
    // Switches the bar from endless to a known range. QProgressBar takes int, so the count is
    // clamped at INT_MAX.
    ProgressBar1->setRange(0, int(std::min<qsizetype>(candidates, INT_MAX)));
    ProgressBar1->setValue(0);
    show_count(QString());
}

void TForm_FindByName1::matched(qsizetype)
{
    refresh_count();
}

void TForm_FindByName1::tested(qsizetype index)
{
    refresh_count();
    // The index counts from zero: after index 9 of 40 candidates, the bar shows 10 of 40.
    ProgressBar1->setValue(int(std::min<qsizetype>(index + 1, INT_MAX)));
    pass_messages();
}

// The handle is drawn first, from (10,10) outwards; the lens, centred at 6.5 with a radius of 4.8,
// is filled over it, so the handle seems to start at the rim.
QIcon find_by_name_icon()
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.0, 10.0), QPointF(14.5, 14.5));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.6));
    p.setBrush(QColor(0xC8, 0xE4, 0xFF));
    p.drawEllipse(QPointF(6.5, 6.5), 4.8, 4.8);
    p.end();
    return QIcon(QPixmap::fromImage(img));
}
