// The window in the languages of its packs: no Russian left in the English window, every text a
// pack holds taken from it when the language changes and given back when it changes again, the
// File › Language menu, the stored choice, the message when a stored pack cannot be loaded, and
// a pack too short for the program showing English where it has no text.

#include "program_window.h"

#include "app/language_menu.h"
#include "catalogue/ui/folder_tree.h"
#include "catalogue/ui/path_history_button.h"
#include "gui_app.h"
#include "persist/lang_cipher.h"
#include "settings/settings_store.h"
#include "tags/ui/filter_window.h"
#include "tags/ui/find_by_name_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

const QString kRussian = QStringLiteral("ru.lang");

bool has_cyrillic(const QString& s)
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return cyrillic.match(s).hasMatch();
}

// The shown texts of a widget: its title, hint and placeholder, and the texts of what it is.
QStringList widget_texts(const QWidget* w)
{
    QStringList texts { w->windowTitle(), w->toolTip() };
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        texts << b->text();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        texts << l->text();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        texts << e->placeholderText();
    if (const auto* t = qobject_cast<const QTabWidget*>(w))
        for (int i = 0; i < t->count(); ++i)
            texts << t->tabText(i) << t->tabToolTip(i);
    if (const auto* list = qobject_cast<const QListWidget*>(w))
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text() << list->item(i)->toolTip();
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        texts << c->placeholderText();
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
    }
    if (const auto* m = qobject_cast<const QMenu*>(w))
        texts << m->title();
    return texts;
}

// What a pack, not the program, names: the languages of the Language menu are each in its own
// language, and the sample text and its presets are the user's.
bool user_or_pack_text(const QObject* o)
{
    for (const QObject* p = o; p; p = p->parent())
        if (p->objectName() == u"N_Lang1" || p->objectName() == u"SampleText1")
            return true;
    return o->property("preset").toBool();
}

// The offenders among `root`'s widgets and actions: "name: text" for every shown text with a
// Cyrillic letter.
QStringList cyrillic_texts(const QWidget& root)
{
    QStringList found;
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(const_cast<QWidget*>(&root));
    for (const QWidget* w : widgets) {
        if (user_or_pack_text(w))
            continue;
        for (const QString& t : widget_texts(w))
            if (has_cyrillic(t))
                found << QStringLiteral("%1 %2: %3").arg(QLatin1String(w->metaObject()->className()), w->objectName(), t);
    }
    for (const QAction* a : root.findChildren<QAction*>()) {
        if (user_or_pack_text(a))
            continue;
        for (const QString& t : { a->text(), a->toolTip(), a->iconText() })
            if (has_cyrillic(t))
                found << QStringLiteral("QAction %1: %2").arg(a->objectName(), t);
    }
    return found;
}

class LanguageWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensure_gui<QApplication>();
        ASSERT_TRUE(data.isValid());
        saved_dir_ = qEnvironmentVariableIsSet("LETTERNEST_DATA_DIR") ? std::optional(qgetenv("LETTERNEST_DATA_DIR")) : std::nullopt;
        qputenv("LETTERNEST_DATA_DIR", QFile::encodeName(data.path()));
        // The Russian pack as the build makes it, in the data folder the program reads.
        ASSERT_TRUE(QFile::copy(QStringLiteral(LN_LANG_BUILD "/ru.lang"), data.filePath(kRussian)));
        ASSERT_TRUE(Lang_Load(kBuiltInPack, english, raw, {}));
        ASSERT_TRUE(Lang_Load(kRussian, russian, raw, { data.path() }));
        form = std::make_unique<ProgramWindow>(QStringList(), data.path());
        languages = form->findChild<LanguageMenu*>();
        ASSERT_TRUE(languages);
    }

    void TearDown() override
    {
        form.reset();
        Lang_Change(kBuiltInPack, {});
        if (saved_dir_)
            qputenv("LETTERNEST_DATA_DIR", *saved_dir_);
        else
            qunsetenv("LETTERNEST_DATA_DIR");
    }

    // The Language menu as it opens.
    QList<QAction*> open_language_menu()
    {
        emit languages->menu()->aboutToShow();
        QList<QAction*> items;
        for (QAction* a : languages->menu()->actions())
            if (!a->isSeparator())
                items << a;
        return items;
    }

    // Picks the item of pack `file` in the Language menu.
    void choose(const QString& file)
    {
        for (QAction* a : open_language_menu())
            if (a->data().toString() == file) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no menu item for " << file.toStdString();
    }

    QTemporaryDir data;
    QStringList english, russian, raw;
    std::unique_ptr<ProgramWindow> form;
    LanguageMenu* languages = nullptr;

private:
    std::optional<QByteArray> saved_dir_;
};

} // namespace

// Every text of the English window, its menus, the filter window and the find-by-name window
// is English, and no menu item is left without a caption.
TEST_F(LanguageWindow, EnglishWindowHoldsNoRussianText)
{
    // Menus filled as they open: the history, the languages, the tag list of the filter window.
    form->findChild<PathHistoryButton*>()->pmHistory1Popup();
    open_language_menu();
    auto* filter = form->findChild<TForm_Filter*>();
    ASSERT_TRUE(filter);
    filter->Update_Filters_Tag_Controls();

    EXPECT_EQ(cyrillic_texts(*form).join(u'\n').toStdString(), "");
    for (const QMenu* menu : form->findChildren<QMenu*>())
        for (const QAction* a : menu->actions())
            if (!a->isSeparator() && !qobject_cast<const QWidgetAction*>(a)) {
                EXPECT_FALSE(a->text().isEmpty()) << menu->objectName().toStdString() << " has an item without a caption";
            }
    EXPECT_EQ(form->findChild<FolderTree*>()->folders().computer().data().toString(), english[247]);

    // The find-by-name window is made when it is opened, and is modal.
    QAction* find = form->findChild<QAction*>(QStringLiteral("A_FindByName"));
    ASSERT_TRUE(find);
    QStringList in_find_window;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<TForm_FindByName1*>(QApplication::activeModalWidget());
        if (!w)
            return;
        seen = true;
        in_find_window = cyrillic_texts(*w);
        EXPECT_EQ(w->windowTitle(), english[76]);
        w->reject();
    });
    find->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(in_find_window.join(u'\n').toStdString(), "");
}

namespace {

// One text of one control: the object (within the scope's object, when given), which of its
// texts, and how the text is made of the pack's strings.
enum class Part { Text, ToolTip, Title, Tab, Item, WindowTitle, Computer };
struct Caption {
    const char* scope;
    const char* object;
    Part part;
    int item;
    std::function<QString(const std::function<QString(int)>&)> compose;
};

QString read_caption(const QWidget& form, const Caption& c)
{
    const QObject* scope = c.scope ? form.findChild<QObject*>(QLatin1String(c.scope)) : &form;
    const QObject* o = scope ? scope->findChild<QObject*>(QLatin1String(c.object)) : nullptr;
    if (!o)
        return QStringLiteral("<no %1>").arg(QLatin1String(c.object));
    if (const auto* a = qobject_cast<const QAction*>(o))
        return c.part == Part::ToolTip ? a->toolTip() : a->text();
    const auto* w = qobject_cast<const QWidget*>(o);
    switch (c.part) {
    case Part::Text:
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            return b->text();
        if (const auto* l = qobject_cast<const QLabel*>(w))
            return l->text();
        break;
    case Part::ToolTip:
        return w->toolTip();
    case Part::Title:
        return qobject_cast<const QMenu*>(w)->title();
    case Part::Tab:
        return qobject_cast<const QTabWidget*>(w)->tabText(c.item);
    case Part::Item:
        return qobject_cast<const QListWidget*>(w)->item(c.item)->text();
    case Part::WindowTitle:
        return w->windowTitle();
    case Part::Computer:
        return const_cast<FolderTree*>(qobject_cast<const FolderTree*>(w))->folders().computer().data().toString();
    }
    return QStringLiteral("<no text of %1>").arg(QLatin1String(c.object));
}

using S = std::function<QString(int)>;
const auto just = [](int n) { return [n](const S& s) { return s(n); }; };
const auto dots = [](int n) { return [n](const S& s) { return s(n) + QStringLiteral("..."); }; };

const Caption kCaptions[] = {
    { nullptr, "N_File1", Part::Title, 0, just(30) },
    { nullptr, "N_View1", Part::Title, 0, just(31) },
    { nullptr, "N_List1", Part::Title, 0, just(32) },
    { nullptr, "A_ShowTree", Part::Text, 0, just(10) },
    { nullptr, "N_Show_Favorites1", Part::Text, 0, just(134) },
    { nullptr, "N_Show_List_Only1", Part::Text, 0, just(135) },
    { nullptr, "A_StarFilter", Part::Text, 0, just(11) },
    { nullptr, "A_Star_OnOff", Part::Text, 0, just(106) },
    { nullptr, "A_Show_TagsPanel", Part::Text, 0, just(186) },
    { nullptr, "A_OpenInstalledScreenFonts", Part::Text, 0, just(12) },
    { nullptr, "A_FindByName", Part::Text, 0, just(33) },
    // A tool button's hint is its action's caption, without the dots that announce a window.
    { nullptr, "A_FindByName_button", Part::ToolTip, 0, [](const S& s) { return s(33).chopped(s(33).endsWith(u"...") ? 3 : 0); } },
    { nullptr, "A_Exit", Part::Text, 0, just(239) },
    { nullptr, "A_ShowFilter", Part::Text, 0, just(201) },
    { nullptr, "tbShowFilter1", Part::ToolTip, 0, just(201) },
    { nullptr, "N_Sort1", Part::Title, 0, just(17) },
    { nullptr, "N_Sort2", Part::Title, 0, just(17) },
    { nullptr, "N_Sort_DateWrite1", Part::Text, 0, just(234) },
    { nullptr, "tbSort1", Part::Text, 0, dots(244) },
    { nullptr, "tbSort1", Part::ToolTip, 0, just(17) },
    { nullptr, "tbSelectTextPresets1", Part::ToolTip, 0, just(13) },
    { nullptr, "pbFontSize1", Part::ToolTip, 0, just(46) },
    { nullptr, "pbScroll_Horiz1", Part::ToolTip, 0,
        [](const S& s) { return s(153) + QStringLiteral("\n(") + s(154) + u')'; } },
    { nullptr, "sbPathHistory1", Part::Text, 0, just(246) },
    { nullptr, "sbPathHistory1", Part::ToolTip, 0, just(94) },
    { nullptr, "lbCount1", Part::ToolTip, 0, just(245) },
    { nullptr, "sbBreakLoadingList1", Part::Text, 0, just(248) },
    { nullptr, "sbBreakLoadingList1", Part::ToolTip, 0, just(249) },
    { nullptr, "pan_SysFonts_Warning1", Part::Text, 0, just(233) },
    { nullptr, "Tree1", Part::Computer, 0, just(247) },
    { nullptr, "Tree1", Part::ToolTip, 0, just(257) },
    { nullptr, "pcTags1", Part::Tab, 0, just(186) },
    { nullptr, "pcTags1", Part::Tab, 1, just(187) },
    { nullptr, "sbAddNewTag1", Part::Text, 0, just(190) },
    { nullptr, "sbClear_Favorites_Errors1", Part::Text, 0, just(191) },
    { nullptr, "sbClear_Favorites_Errors1", Part::ToolTip, 0, just(192) },
    { nullptr, "sbClearAllFilters1", Part::Text, 0, just(199) },
    { nullptr, "Edit_Categ1", Part::ToolTip, 0, [](const S& s) { return s(193) + u'\n' + s(194); } },
    { nullptr, "Rename_Tag_1", Part::ToolTip, 0, just(188) },
    { nullptr, "Remove_Tag_2", Part::ToolTip, 0, just(189) },
    { nullptr, "Count_Filter_Tag_1", Part::ToolTip, 0, just(195) },
    { nullptr, "CheckBox_Tag_1", Part::ToolTip, 0, [](const S& s) { return s(196) + QStringLiteral(": 0 (Ctrl+1)"); } },
    { nullptr, "TForm_Filter", Part::WindowTitle, 0, just(201) },
    { "TForm_Filter", "SpeedButton1", Part::Text, 0, just(217) },
    { "TForm_Filter", "Label6", Part::Text, 0, just(229) },
    { "TForm_Filter", "CheckListBox1", Part::Item, 2, just(225) },
    { "TForm_Filter", "clbStyles1", Part::Item, 0, just(228) },
    { "TForm_Filter", "clbStyles1", Part::Item, 1, just(250) },
    { "TForm_Filter", "clbStyles1", Part::Item, 6, just(255) },
};

} // namespace

// Choosing Russian in the Language menu puts the Russian pack's text into every control the
// table names, each made up as the window makes it; choosing the built-in pack brings every
// English text back.
TEST_F(LanguageWindow, ChangingTheLanguageChangesEveryCaptionAndBack)
{
    auto shown = [&] {
        QStringList texts;
        for (const Caption& c : kCaptions)
            texts << read_caption(*form, c);
        return texts;
    };
    auto expect_pack = [&](const QStringList& texts, const QStringList& pack) {
        const S s = [&](int n) { return MakeBreaks(pack.value(n)); };
        for (size_t i = 0; i < std::size(kCaptions); ++i)
            EXPECT_EQ(texts[qsizetype(i)].toStdString(), kCaptions[i].compose(s).toStdString()) << kCaptions[i].object;
    };
    const QStringList in_english = shown();
    expect_pack(in_english, english);

    choose(kRussian);
    EXPECT_EQ(Lang_FName(), kRussian);
    EXPECT_EQ(Lang_ID(), u"ru");
    const QStringList in_russian = shown();
    expect_pack(in_russian, russian);
    // The way back reads the same in every language.
    EXPECT_EQ(languages->menu()->title(), u"Language");
    for (qsizetype i = 0; i < in_russian.size(); ++i)
        EXPECT_NE(in_russian[i], in_english[i]) << kCaptions[i].object;
    // Texts made later read the table then.
    form->findChild<PathHistoryButton*>()->pmHistory1Popup();
    EXPECT_EQ(form->findChild<QAction*>(QStringLiteral("N_ClearHistory1"))->text(), russian[84]);

    choose(kBuiltInPack);
    EXPECT_EQ(Lang_FName(), kBuiltInPack);
    expect_pack(shown(), english);
    EXPECT_EQ(cyrillic_texts(*form).join(u'\n').toStdString(), "");
}

// The menu offers the built-in pack first, then the pack files that load, the current one
// checked; the choice is kept as the setting Lang (not written for the built-in pack), and a
// stored pack that cannot be loaded is said so over the window, the built-in one taking its place.
TEST_F(LanguageWindow, MenuStoredChoiceAndAPackThatCannotLoad)
{
    QFile broken(data.filePath(QStringLiteral("broken.lang")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(100, 'x'));
    broken.close();

    auto menu_state = [&] {
        QStringList items;
        for (const QAction* a : open_language_menu())
            items << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
        return items;
    };
    EXPECT_EQ(menu_state(), (QStringList { "English *", "Русский" }));
    choose(kRussian);
    EXPECT_EQ(menu_state(), (QStringList { "English", "Русский *" }));

    SettingsStore& settings = form->settings();
    auto stored = [&] { return read_settings_lines(settings.path(SettingsFile::Main)).value_or(QStringList()); };
    settings.Load_Settings(); // no file: the built-in pack
    EXPECT_EQ(Lang_FName(), kBuiltInPack);
    choose(kRussian);
    ASSERT_TRUE(settings.Save_Settings());
    EXPECT_TRUE(stored().contains(QStringLiteral("Lang=ru.lang")));
    choose(kBuiltInPack);
    ASSERT_TRUE(settings.Save_Settings());
    EXPECT_FALSE(stored().join(u'\n').contains(QStringLiteral("Lang=")));

    // A stored pack is applied as the settings load.
    ASSERT_TRUE(write_settings_lines(settings.path(SettingsFile::Main), { QStringLiteral("Lang=ru.lang") }));
    settings.Load_Settings();
    EXPECT_EQ(Lang_FName(), kRussian);
    EXPECT_EQ(form->findChild<QMenu*>(QStringLiteral("N_File1"))->title(), russian[30]);

    // One that cannot be loaded: the message box over the window, then English.
    struct Told {
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget* parent = nullptr;
    };
    std::optional<Told> told;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = Told { box->text(), box->windowTitle(), box->icon(), box->parentWidget() };
            box->accept();
        }
    });
    answer.start(10);
    for (const char* value : { "broken.lang", "missing.lang", "../ru.lang" }) {
        SCOPED_TRACE(value);
        told.reset();
        ASSERT_TRUE(write_settings_lines(settings.path(SettingsFile::Main), { QStringLiteral("Lang=") + QLatin1String(value) }));
        choose(kRussian);
        settings.Load_Settings();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->text, QStringLiteral("Error loading language!\nDefault language will be load."));
        EXPECT_TRUE(told->title.isEmpty());
        EXPECT_EQ(told->icon, QMessageBox::Critical);
        EXPECT_EQ(told->parent, form.get());
        EXPECT_EQ(Lang_FName(), kBuiltInPack);
        EXPECT_EQ(form->findChild<QMenu*>(QStringLiteral("N_File1"))->title(), english[30]);
        EXPECT_EQ(menu_state(), (QStringList { "English *", "Русский" }));
    }
    answer.stop();
}

// A pack made for an older version, with fewer strings than the window uses, is offered and
// applied: the texts it has are its own, the others English.
TEST_F(LanguageWindow, ShortPackShowsEnglishWhereItHasNoText)
{
    constexpr int kHeld = 100;
    QByteArray text = "lang=Kurz\nlang_id=ku\nformat_ver=4\nstrings_count=" + QByteArray::number(kHeld) + "\n[Strings]\n";
    for (int i = 0; i < kHeld; ++i)
        text += russian[i].toUtf8() + '\n';
    text += "<Strings_end>\n";
    QFile pack(data.filePath(QStringLiteral("short.lang")));
    ASSERT_TRUE(pack.open(QIODevice::WriteOnly));
    pack.write(*Lang_Encrypt(text));
    pack.close();

    choose(QStringLiteral("short.lang"));
    ASSERT_EQ(Lang_FName(), u"short.lang");
    struct Case {
        Caption caption;
        const QStringList& pack;
    };
    const Case cases[] = {
        { { nullptr, "N_File1", Part::Title, 0, just(30) }, russian },
        { { nullptr, "sbPathHistory1", Part::ToolTip, 0, just(94) }, russian },
        { { nullptr, "A_Star_OnOff", Part::Text, 0, just(106) }, english },
        { { nullptr, "sbAddNewTag1", Part::Text, 0, just(190) }, english },
        { { nullptr, "tbSort1", Part::Text, 0, dots(244) }, english },
        { { "TForm_Filter", "clbStyles1", Part::Item, 1, just(250) }, english },
    };
    for (const Case& c : cases) {
        const S s = [&](int n) { return c.pack.value(n); };
        EXPECT_EQ(read_caption(*form, c.caption), c.caption.compose(s)) << c.caption.object;
    }
}
