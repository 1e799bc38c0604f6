// Where the program looks for language packs: its data folder first, then the packs it ships,
// beside it or in its installation's share folder.

#include "catalogue/system_folders.h"
#include "persist/lang_cipher.h"
#include "persist/lang_pack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void put_pack(const QString& folder, const char* name, const char* lang)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile f(QDir(folder).filePath(QLatin1String(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(*Lang_Encrypt(QByteArray("lang=") + lang + "\nformat_ver=4\n[Strings]\n" + lang + "\n<Strings_end>\n"));
}

QStringList offered(const QStringList& folders)
{
    QStringList names;
    for (const LanguageListEntry& e : LanguageList(folders))
        names << e.file + u'=' + e.lang;
    return names;
}

} // namespace

// An installed program (bin/letternest, share/letternest/LN3_Data/ with its packs) keeps its data
// folder in the user's configuration: the shipped packs are offered and load all the same, and
// a pack the user put into the data folder goes before a shipped one of that name. A portable
// program finds its packs in its data folder beside it, once.
TEST(LangPackFolders, InstalledAndPortablePrograms)
{
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("usr/bin/"));
    const QString data = root.filePath(QStringLiteral("home/.config/letternest/LN3_Data/"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(data));
    put_pack(root.filePath(QStringLiteral("usr/share/letternest/LN3_Data")), "ru.lang", "Shipped");
    put_pack(root.filePath(QStringLiteral("usr/bin/LN3_Data")), "de.lang", "Beside");

    const QStringList installed = lang_pack_folders(data, bin);
    EXPECT_EQ(installed.first(), data);
    EXPECT_EQ(offered(installed), (QStringList { "<LANG_DEF>=English", "de.lang=Beside", "ru.lang=Shipped" }));
    ASSERT_TRUE(Lang_Change(QStringLiteral("ru.lang"), installed));
    EXPECT_EQ(lang_string(0), u"Shipped");

    put_pack(data, "ru.lang", "Users");
    EXPECT_EQ(offered(installed), (QStringList { "<LANG_DEF>=English", "de.lang=Beside", "ru.lang=Users" }));
    ASSERT_TRUE(Lang_Change(QStringLiteral("ru.lang"), installed));
    EXPECT_EQ(lang_string(0), u"Users");

    // Portable: the data folder is the one beside the program.
    const QStringList portable = lang_pack_folders(bin + QStringLiteral("LN3_Data"), bin);
    EXPECT_EQ(portable.count(bin + QStringLiteral("LN3_Data/")), 1);
    EXPECT_EQ(offered(portable), (QStringList { "<LANG_DEF>=English", "de.lang=Beside", "ru.lang=Shipped" }));
    Lang_Change(kBuiltInPack, {});
}
