/*
 * Covers the language pack code: the hash and block-cipher primitives, the encrypted pack layout,
 * the rules for a pack's text, the refusal of damaged packs, and a check that the built-in and
 * shipped packs hold every string the sources ask for. It also covers the language menu, switching
 * the current language while registered windows are told, lookup across several folders, and
 * falling back to built-in texts. The current language is process-wide state. Tests that change it
 * end by switching back to the built-in pack, so the tests after them start from it.
 */
#include "persist/lang_cipher.h"
#include "persist/lang_pack.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace {

QByteArray from_hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

template <size_t N>
std::array<uint8_t, N> array_of(const QByteArray& bytes)
{
    std::array<uint8_t, N> a {};
    // A shorter input leaves the rest zero. Example: three bytes into an array of 8 give five
    // trailing zero bytes.
    std::memcpy(a.data(), bytes.constData(), std::min<size_t>(N, size_t(bytes.size())));
    return a;
}

QByteArray bytes_of(const auto& a)
{
    return QByteArray(reinterpret_cast<const char*>(a.data()), qsizetype(a.size()));
}

// An unreadable file gives empty bytes, which the loaders then refuse; it does not stop the test.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A fixed salt and vector make pack_of return the same bytes each time, so the layout test can
// rebuild a pack block by block.
const std::array<uint8_t, 8> kSalt = { 1, 2, 3, 4, 5, 6, 7, 8 };
const std::array<uint8_t, 8> kIv = { 9, 10, 11, 12, 13, 14, 15, 16 };

QByteArray pack_of(const QByteArray& text)
{
    return *Lang_Encrypt(text, kSalt, kIv);
}

} // namespace

// The hash and the single-block cipher are checked against fixed known-answer values, so a fault
// in them is found here rather than as a pack that will not decrypt.
TEST(LangCipher, PrimitivesGiveTheirPublishedValues)
{
    EXPECT_EQ(bytes_of(sha256_of("abc")).toHex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        { "0000000000000000", "0000000000000000", "4ef997456198dd78" },
        { "ffffffffffffffff", "ffffffffffffffff", "51866fd5b85ecb8a" },
        { "3000000000000000", "1000000000000001", "7d856f9a613063f2" },
        { "0123456789abcdef", "1111111111111111", "61f9c3802281b096" },
        { "fedcba9876543210", "0123456789abcdef", "0aceab0fc6a0a28d" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(bytes_of(blowfish_encrypt_block(from_hex(c.key), array_of<8>(from_hex(c.plain)))).toHex(), QByteArray(c.cipher)) << c.key;
}

TEST(LangCipher, RoundTripsOfEveryLength)
{
    // The lengths cover empty text, less than one 8-byte block, exactly one block, one block and a
    // tail, and many blocks. A pack is always 16 header bytes plus the text, with no padding.
    for (int n : { 0, 1, 7, 8, 9, 20, 1000 }) {
        QByteArray text(n, Qt::Uninitialized);
        for (int i = 0; i < n; ++i)
            text[i] = char(i * 37 + 11);
        const QByteArray pack = pack_of(text);
        ASSERT_EQ(pack.size(), 16 + n) << n;
        // The salt is stored in the clear as the pack's first 8 bytes, which lets the reader
        // derive the key again.
        EXPECT_EQ(pack.left(8), bytes_of(kSalt));
        EXPECT_EQ(Lang_Decrypt(pack), text) << n;
        EXPECT_EQ(Lang_Decrypt(*Lang_Encrypt(text)), text) << n; // random salt and vector
    }
}

// Rebuilds a pack by hand. The key comes from the salt. Each full block is XORed with the previous
// cipher block (the vector for the first) and then encrypted. The 4-byte tail is XORed with the
// encryption of the last cipher block, so the pack is 16 + 20 = 36 bytes.
TEST(LangCipher, TwentyBytesAreTwoChainedBlocksAndAFourByteTail)
{
    const QByteArray text = "0123456789abcdefWXYZ";
    const QByteArray pack = pack_of(text);
    const QByteArray key = bytes_of(pack_key(kSalt));
    auto xor8 = [](std::array<uint8_t, 8> a, const QByteArray& b) {
        for (size_t i = 0; i < 8; ++i)
            a[i] ^= uint8_t(b[qsizetype(i)]);
        return a;
    };
    const auto c1 = blowfish_encrypt_block(key, xor8(array_of<8>(text.left(8)), bytes_of(kIv)));
    const auto c2 = blowfish_encrypt_block(key, xor8(array_of<8>(text.mid(8, 8)), bytes_of(c1)));
    const auto pad = blowfish_encrypt_block(key, c2);
    EXPECT_EQ(pack.mid(16, 8), bytes_of(c1));
    EXPECT_EQ(pack.mid(24, 8), bytes_of(c2));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(uint8_t(pack[32 + i]), uint8_t(text[16 + i]) ^ pad[size_t(i)]) << i;
}

// Case 4 shows four rules at once: a leading byte-order mark is ignored, a lone CR ends a line,
// the section header matches regardless of case, and the end line does not, so "<strings_end>"
// becomes a string. It also shows that "last" is lost, because no end line follows it.
TEST(LangPack, TextRules)
{
    struct Case {
        const char* text;
        bool ok;
        QStringList strings;
    };
    const Case cases[] = {
        { "lang=X\r\n[Strings]\r\na\r\nb\r\n<Strings_end>\r\n", true, { "a", "b" } },
        { "lang=X\nstrings_count=2\n[Strings]\na\nb\n<Strings_end>\n", true, { "a", "b" } },
        { "lang=X\nstrings_count=3\n[Strings]\na\nb\n<Strings_end>\n", false, {} }, // a string is missing
        { "\xEF\xBB\xBFlang=X\n[strings]\nA<BR>B\r<strings_end>\nlast\n", true, { "A<BR>B", "<strings_end>" } },
        { "lang=X\n[Strings]\na\nb\n", true, { "a" } },         // no end line: the last string is lost
        { "[Strings]\na\n<Strings_end>\n", false, {} },          // must not be the first line
        { "lang=X\nno strings here\n", false, {} },
        { "", false, {} },
        { "lang=X\n[Strings]\n\xFF\xFE\n<Strings_end>\n", false, {} }, // not UTF-8
    };
    for (const Case& c : cases) {
        QStringList strings, raw;
        // `strings` is declared fresh in each case; `raw` receives the text's lines, which other
        // tests read headers from through pack_header.
        EXPECT_EQ(lang_load_text(c.text, strings, raw), c.ok) << c.text;
        EXPECT_EQ(strings, c.strings) << c.text;
    }
    // Break marks are matched in any case, and each becomes one newline.
    EXPECT_EQ(MakeBreaks(QStringLiteral("one<BR>two<br>three<Br>")), u"one\ntwo\nthree\n");
}

TEST(LangPack, DamagedPacksAreRefused)
{
    const QByteArray text = "lang=Test\r\nlang_id=t\r\nformat_ver=4\r\nstrings_count=2\r\n[Strings]\r\nfirst string\r\nsecond string\r\n<Strings_end>\r\n";
    const QByteArray pack = pack_of(text);
    QStringList strings, raw;
    // The good load first fills `strings`. Each refusal below must empty it again, not leave the
    // earlier texts behind.
    ASSERT_TRUE(lang_load_bytes(pack, strings, raw));
    EXPECT_EQ(strings.size(), 2);

    // Empty, 8 and 15 bytes are all shorter than the 16-byte header.
    std::vector<QByteArray> bad = { QByteArray(), QByteArray(8, 'x'), QByteArray(15, 'x') };
    QByteArray noise(4096, Qt::Uninitialized);
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) * 31 >> 3);
    bad.push_back(noise);
    QByteArray wrong_salt = pack;
    // Flipping one bit of the salt changes the derived key, so the whole body decrypts to garbage.
    wrong_salt[0] = char(wrong_salt[0] ^ 1);
    bad.push_back(wrong_salt);
    // Every cut before the end line loses text: a string, the strings header, or the rest.
    for (qsizetype n = 16; n < 16 + text.indexOf("<Strings_end>"); ++n)
        bad.push_back(pack.left(n));
    for (const QByteArray& b : bad) {
        EXPECT_FALSE(lang_load_bytes(b, strings, raw)) << b.size();
        EXPECT_TRUE(strings.isEmpty());
    }
}

TEST(LangPack, BuiltInAndShippedPacksHoldEveryString)
{
    const QString sources = QStringLiteral(LN_SOURCE_DIR);
    struct Pack {
        QString name;
        QStringList strings;
    };
    std::vector<Pack> packs;
    QStringList strings, raw;
    // The built-in pack is loaded with no folders at all, so it needs no file.
    ASSERT_TRUE(Lang_Load(kBuiltInPack, strings, raw, {}));
    EXPECT_EQ(pack_header(raw, QStringLiteral("lang")), u"English");
    packs.push_back({ QStringLiteral("built-in"), strings });
    // ru.lang is read from the build folder, so this test checks the encrypted file that is
    // shipped rather than its source text.
    ASSERT_TRUE(lang_load_bytes(read(QStringLiteral(LN_LANG_BUILD "/ru.lang")), strings, raw));
    EXPECT_EQ(pack_header(raw, QStringLiteral("lang")), u"Русский");
    EXPECT_EQ(pack_header(raw, QStringLiteral("format_ver")), u"4");
    packs.push_back({ QStringLiteral("ru"), strings });

    // Every index the code asks for has a text in every pack: the named ones, and any number
    // the code still passes bare, which must have a name too.
    std::map<int, QString> named;
    // Takes each "Name = number," line of the id header as one named index.
    const QRegularExpression name_line(QStringLiteral("^\\s*(\\w+) = (\\d+),"), QRegularExpression::MultilineOption);
    const QString names_header = QString::fromUtf8(read(sources + QStringLiteral("/persist/lang_text_ids.h")));
    for (auto m = name_line.globalMatch(names_header); m.hasNext();) {
        const auto line = m.next();
        // On a duplicate number, emplace keeps the first entry and returns it, so the message can
        // show both names.
        const auto [at, fresh] = named.emplace(line.captured(2).toInt(), line.captured(1));
        EXPECT_TRUE(fresh) << "string " << at->first << " is named both " << at->second.toStdString() << " and "
                           << line.captured(1).toStdString();
    }
    ASSERT_FALSE(named.empty());
    // Starts from every named index, so each named string is checked in each pack even if no call
    // cites it by number.
    std::set<int> cited;
    for (const auto& [n, name] : named)
        cited.insert(n);
    // Only calls with a bare number are caught; calls through a name are already in `named`.
    const QRegularExpression call(QStringLiteral("lang_string\\((\\d+)\\)"));
    for (const char* folder : { "app", "catalogue", "cli", "fontfile", "listview", "outline", "persist", "platform", "system", "tags" }) {
        QDirIterator it(sources + u'/' + QLatin1String(folder), { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString code = QString::fromUtf8(read(file));
            for (auto m = call.globalMatch(code); m.hasNext();) {
                const int n = m.next().captured(1).toInt();
                cited.insert(n);
                EXPECT_TRUE(named.contains(n)) << file.toStdString() << " asks for string " << n << ", which has no LangText name";
            }
        }
    }
    for (const Pack& p : packs) {
        ASSERT_EQ(p.strings.size(), kLanguageStringCount) << p.name.toStdString();
        for (int i = 0; i < kLanguageStringCount; ++i)
            EXPECT_FALSE(p.strings[i].trimmed().isEmpty()) << p.name.toStdString() << " string " << i;
        // The bound is tested first, so a pack shorter than a cited index fails here instead of
        // reading past its end.
        for (int n : cited)
            EXPECT_TRUE(n < p.strings.size() && !p.strings[n].isEmpty()) << p.name.toStdString() << " lacks cited string " << n;
    }

    // Strings that take arguments take the same ones in every pack and fill in completely.
    const QRegularExpression marker(QStringLiteral("%(\\d+)"));
    for (int i = 0; i < kLanguageStringCount; ++i) {
        std::map<QString, std::set<int>> markers;
        for (const Pack& p : packs)
            for (auto m = marker.globalMatch(p.strings[i]); m.hasNext();)
                markers[p.name].insert(m.next().captured(1).toInt());
        EXPECT_EQ(markers[QStringLiteral("built-in")], markers[QStringLiteral("ru")]) << "string " << i;
        for (const Pack& p : packs) {
            QString filled = p.strings[i];
            // Each arg call fills the lowest-numbered marker still left, so one call per distinct
            // number should leave no marker behind.
            for (size_t k = 0; k < markers[p.name].size(); ++k)
                filled = filled.arg(QStringLiteral("x"));
            EXPECT_FALSE(marker.match(filled).hasMatch()) << p.name.toStdString() << " string " << i;
        }
    }
    // These built-in strings are expected to take arguments, so the marker comparison above is
    // known to check some real markers.
    for (int i : { 3, 4, 6, 8, 9, 235, 236 })
        EXPECT_TRUE(marker.match(packs[0].strings[i]).hasMatch()) << "string " << i << " takes arguments";
}

TEST(LangPack, MenuOffersTheBuiltInPackAndGoodFiles)
{
    QTemporaryDir dir;
    const QStringList folders { dir.path() };
    // An empty folder still offers the built-in pack as the list's first entry.
    std::vector<LanguageListEntry> list = LanguageList(folders);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].file, kBuiltInPack);
    EXPECT_EQ(list[0].lang, u"English");

    auto put = [&](const char* name, const QByteArray& text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pack_of(text));
    };
    ASSERT_TRUE(QFile::copy(QStringLiteral(LN_LANG_BUILD "/ru.lang"), dir.filePath(QStringLiteral("ru.lang"))));
    // The format-3 pack, the pack with an empty name and the pack without strings are all kept off
    // the menu; only ru.lang and zz.lang join it.
    put("old.lang", "lang=Old\nformat_ver=3\n[Strings]\na\n<Strings_end>\n");
    put("noname.lang", "lang=\nformat_ver=4\n[Strings]\na\n<Strings_end>\n");
    put("broken.lang", "no strings\n");
    put("zz.lang", "lang=Zed\nlang_id=zz\nformat_ver=4\n[Strings]\na\n<Strings_end>\n");
    list = LanguageList(folders);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].file, u"ru.lang");
    EXPECT_EQ(list[1].lang_id, u"ru");
    EXPECT_EQ(list[2].lang, u"Zed");

    QStringList shown;
    // Held in an optional so the test can end the registration at a point of its choosing. The
    // callback records string 0 each time the language changes.
    std::optional<LangTextsRegistration> caption(std::in_place, [&] { shown << lang_string(0); });
    EXPECT_TRUE(Lang_Change(QStringLiteral("zz.lang"), folders));
    EXPECT_EQ(Lang_ID(), u"zz");
    EXPECT_EQ(Lang_FName(), u"zz.lang");
    EXPECT_EQ(shown, QStringList { "a" }); // windows take the new texts at once
    EXPECT_EQ(lang_string(0), u"a");
    // A failed change still switches to the built-in pack and calls the registered callback, so
    // windows never keep texts from a pack that was refused.
    EXPECT_FALSE(Lang_Change(QStringLiteral("broken.lang"), folders)); // falls back to the built-in pack
    EXPECT_EQ(Lang_ID(), u"en");
    EXPECT_EQ(Lang_FName(), kBuiltInPack);
    EXPECT_GE(Lang_Strings().size(), kLanguageStringCount);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], lang_string(0));
    // Once the registration is gone, a later change records nothing, which the size check below
    // shows.
    caption.reset();
    Lang_Change(kBuiltInPack, folders);
    EXPECT_EQ(shown.size(), 2);
}

// A registration held by a window applies its texts while it lives, moves with its owner
// without going or running twice, and goes with whoever holds it last.
TEST(LangPack, RegistrationAppliesTextsWhileItIsHeld)
{
    QTemporaryDir dir;
    QStringList applied;
    // Empties the log, then switches to the built-in pack, which calls every live registration in
    // order; the log lists them.
    auto change = [&] {
        applied.clear();
        Lang_Change(kBuiltInPack, { dir.path() });
        return applied;
    };
    // The name is a string literal, so capturing its pointer by value stays valid after this call
    // returns.
    auto recording = [&](const char* name) { return [&applied, name] { applied << QString::fromLatin1(name); }; };
    {
        LangTextsRegistration first(recording("first"));
        LangTextsRegistration second(recording("second"));
        EXPECT_EQ(change(), (QStringList { "first", "second" }));

        // A moved-from registration must not stay registered; the callback still runs once, in
        // first's old place ahead of second.
        LangTextsRegistration moved(std::move(first));
        EXPECT_EQ(change(), (QStringList { "first", "second" })); // still once, still in its place

        // Move assignment ends the registration it overwrites and takes over the new one's
        // callback.
        second = LangTextsRegistration(recording("third")); // the registration replaced goes
        EXPECT_EQ(change(), (QStringList { "first", "third" }));

        LangTextsRegistration later;
        EXPECT_EQ(change(), (QStringList { "first", "third" })); // an empty one registers nothing
        later = std::move(moved);
        { const LangTextsRegistration gone = std::move(later); }
        EXPECT_EQ(change(), (QStringList { "third" }));
    }
    EXPECT_TRUE(change().isEmpty());
}

namespace {

// A pack file `name` in `folder` whose strings are `strings`, with their count in its header.
void put_pack(const QString& folder, const QString& name, const QString& lang, const QStringList& strings)
{
    // Writes the count into the header, so a loader can tell a pack meant to be short from one
    // that was cut.
    QByteArray text = "lang=" + lang.toUtf8() + "\nlang_id=x\nformat_ver=4\nstrings_count=" + QByteArray::number(strings.size())
        + "\n[Strings]\n";
    for (const QString& s : strings)
        text += s.toUtf8() + '\n';
    text += "<Strings_end>\n";
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pack_of(text));
}

} // namespace

// Packs are looked for in several folders: the menu offers each file name once, and the pack of
// a name is the one in the earliest folder holding it, for the menu and for loading alike.
TEST(LangPack, PacksOfSeveralFoldersTheEarlierOneWinning)
{
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("data"));
    const QString beside = root.filePath(QStringLiteral("beside"));
    const QString share = root.filePath(QStringLiteral("share"));
    put_pack(data, QStringLiteral("xx.lang"), QStringLiteral("Data's"), { QStringLiteral("from data") });
    put_pack(share, QStringLiteral("xx.lang"), QStringLiteral("Share's"), { QStringLiteral("from share") });
    put_pack(beside, QStringLiteral("de.lang"), QStringLiteral("Deutsch"), { QStringLiteral("aus beside") });
    put_pack(share, QStringLiteral("Yy.lang"), QStringLiteral("Yy"), { QStringLiteral("from share only") });
    // A folder that is not there, and one named twice, change nothing.
    const QStringList folders { data, root.filePath(QStringLiteral("missing")), beside, share, data };

    const std::vector<LanguageListEntry> list = LanguageList(folders);
    QStringList offered;
    for (const LanguageListEntry& e : list)
        offered << e.file + u'=' + e.lang;
    // The built-in pack comes first. Files follow in name order regardless of case (de, xx, Yy,
    // not folder order), and xx.lang appears once, named from data.
    EXPECT_EQ(offered, (QStringList { "<LANG_DEF>=English", "de.lang=Deutsch", "xx.lang=Data's", "Yy.lang=Yy" }));

    struct Case {
        const char* file;
        const char* first_string;
    };
    for (const Case& c : { Case { "xx.lang", "from data" }, Case { "de.lang", "aus beside" }, Case { "Yy.lang", "from share only" } }) {
        ASSERT_TRUE(Lang_Change(QLatin1String(c.file), folders)) << c.file;
        EXPECT_EQ(lang_string(0), QLatin1String(c.first_string));
        EXPECT_EQ(Lang_FName(), QLatin1String(c.file));
    }
    // Only file names lead to packs: a stored name cannot reach out of the folders.
    put_pack(root.filePath(QStringLiteral("data/sub")), QStringLiteral("in_sub.lang"), QStringLiteral("Sub"), { QStringLiteral("s") });
    // Names with a folder part, "..", an empty name and a name in the wrong case ("yy.lang" for
    // Yy.lang) are all refused. Each refusal leaves the built-in pack loaded.
    for (const char* name : { "sub/in_sub.lang", "../data/xx.lang", "..", "", "yy.lang", "missing.lang" }) {
        EXPECT_TRUE(lang_pack_path(QLatin1String(name), folders).isEmpty()) << name;
        EXPECT_FALSE(Lang_Change(QLatin1String(name), folders)) << name;
        EXPECT_EQ(Lang_FName(), kBuiltInPack);
        EXPECT_EQ(Lang_ID(), u"en");
    }
    // Returns the process-wide language to the built-in pack for the tests that follow.
    Lang_Change(kBuiltInPack, folders);
}

// A pack made for an older version holds fewer strings than the program uses: it loads, and the
// strings it lacks come from the built-in pack. A pack cut short of what its header says is
// still refused.
TEST(LangPack, ShortPackShowsBuiltInTextsForWhatItLacks)
{
    QTemporaryDir dir;
    const QStringList folders { dir.path() };
    const QStringList& builtin = builtin_lang_strings();
    ASSERT_EQ(builtin.size(), kLanguageStringCount);
    put_pack(dir.path(), QStringLiteral("short.lang"), QStringLiteral("Short"), { QStringLiteral("zero"), QStringLiteral("one<br>two") });
    ASSERT_TRUE(Lang_Change(QStringLiteral("short.lang"), folders));
    // Lang_Strings holds only what the pack has; the gaps are filled from the built-in pack when a
    // string is asked for.
    EXPECT_EQ(Lang_Strings().size(), 2);
    struct Case {
        int index;
        QString shown;
    };
    const Case cases[] = {
        { 0, QStringLiteral("zero") },
        { 1, QStringLiteral("one\ntwo") },
        { 2, builtin[2] },
        { 229, MakeBreaks(builtin[229]) }, // the built-in text's marks become breaks too
        { kLanguageStringCount - 1, builtin[kLanguageStringCount - 1] },
        { kLanguageStringCount, QString() },
        { -1, QString() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(lang_string(c.index), c.shown) << c.index;
    // Shows that built-in string 229 holds a break mark, so case 229 above tests real break
    // handling.
    EXPECT_NE(builtin[229], MakeBreaks(builtin[229]));

    // The header promises three strings, the file holds two: a cut pack.
    QFile cut(dir.filePath(QStringLiteral("cut.lang")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(pack_of("lang=Cut\nformat_ver=4\nstrings_count=3\n[Strings]\na\nb\n<Strings_end>\n"));
    cut.close();
    EXPECT_FALSE(Lang_Change(QStringLiteral("cut.lang"), folders));
    EXPECT_EQ(Lang_FName(), kBuiltInPack);
    EXPECT_EQ(lang_string(0), builtin[0]);
    // cut.lang is also kept off the menu, while short.lang stays on it.
    EXPECT_EQ(LanguageList(folders).size(), 2u); // the built-in pack and short.lang
}
