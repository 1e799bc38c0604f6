// The settings store and its values: the bytes of the three files, how keys and typed values
// are read, the order owners are written and loaded in, the lines no owner read, keys kept
// without an owner, failed writes and the delayed save.

#include "settings/settings_store.h"

#include "core_app.h"
#include "settings_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// A data folder of its own with a store on it.
struct DataFolder {
    QTemporaryDir dir;
    SettingsStore store { dir.path() };

    QString path(SettingsFile f) const { return store.path(f); }
    // The file's lines as the store reads them; {"<absent>"} when there is no file.
    QStringList lines(SettingsFile f) const
    {
        return read_settings_lines(path(f)).value_or(QStringList { u"<absent>"_s });
    }
};

// An owner that only writes these key=value lines.
SettingsKeys writes(SettingsSlot slot, const QStringList& key_values, SettingsFile file = SettingsFile::Main)
{
    return { .file = file, .slot = slot, .step = LoadStep::Options, .load = {},
        .save = [key_values](SettingsWriter& w) { w.put_lines(key_values); } };
}

std::string text(const QString& s)
{
    return s.toStdString();
}

} // namespace

// ---- the bytes of a file ----

// What every version reads: UTF-16 LE, no byte-order mark, CR LF after every line, characters
// outside the basic plane as surrogate pairs.
TEST(SettingsFileFormat, WritesUtf16LittleEndianWithoutBomAndCrLf)
{
    DataFolder data;
    const auto owner = data.store.add(writes(SettingsSlot::Lang, { u"Ab=\u00E4\u20AC\U0001D11E"_s, u"Empty="_s }));
    data.store.Load_Settings();
    ASSERT_TRUE(data.store.Save_Settings());
    EXPECT_EQ(file_bytes(data.path(SettingsFile::Main)),
        QByteArray::fromHex("41006200" "3d00" "e400ac2034d81edd" "0d000a00"
                            "45006d00700074007900" "3d00" "0d000a00"));
}

// A file written by hand in that format gives its owner the values.
TEST(SettingsFileFormat, ReadsAFileWrittenByHand)
{
    DataFolder data;
    // Flag=-1 CR LF Name=ä CR LF
    ASSERT_TRUE(write_bytes(data.path(SettingsFile::Main),
        QByteArray::fromHex("46006c00610067003d002d0031000d000a00" "4e0061006d0065003d00e4000d000a00")));
    bool flag = false;
    QString name;
    const auto owner = data.store.add({ .file = SettingsFile::Main, .slot = SettingsSlot::Lang, .step = LoadStep::Language,
        .load = [&](const LoadedSettings& s) {
            flag = s.main().get_bool(u"flag"_s, false);
            name = s.main().value(u"NAME"_s);
        },
        .save = {} });
    data.store.Load_Settings();
    EXPECT_TRUE(flag);
    EXPECT_EQ(name, u"\u00E4"_s);
}

// Bytes to lines: UTF-16 LE with or without its byte-order mark, UTF-8 (no zero byte at all) as
// an editor may have saved it, any line end, an odd byte at the end ignored.
TEST(SettingsFileFormat, DecodesEncodingsAndLineEnds)
{
    const QByteArray u16 = utf16le(u"A=1\r\nB=\u00E4\r\n");
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        { "UTF-16 LE", u16, { u"A=1"_s, u"B=\u00E4"_s } },
        { "UTF-16 LE after a byte-order mark", "\xFF\xFE" + u16, { u"A=1"_s, u"B=\u00E4"_s } },
        { "UTF-16 LE, no break after the last line", utf16le(u"A=1\r\nB=2"), { u"A=1"_s, u"B=2"_s } },
        { "UTF-16 LE, LF and CR alone", utf16le(u"A=1\nB=2\rC=3\r\n"), { u"A=1"_s, u"B=2"_s, u"C=3"_s } },
        { "UTF-16 LE, empty lines kept", utf16le(u"A=1\r\n\r\nB=2\r\n"), { u"A=1"_s, QString(), u"B=2"_s } },
        { "UTF-16 LE, an odd byte at the end", utf16le(u"A=1\r\n") + "B", { u"A=1"_s } },
        { "a byte-order mark alone", QByteArray("\xFF\xFE"), {} },
        { "UTF-8", QByteArray("A=1\r\nB=\xC3\xA4\r\n"), { u"A=1"_s, u"B=\u00E4"_s } },
        { "UTF-8 after a byte-order mark", QByteArray("\xEF\xBB\xBF" "A=1\nB=\xC3\xA4"), { u"A=1"_s, u"B=\u00E4"_s } },
        { "nothing", QByteArray(), {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings_lines_from_bytes(c.bytes), c.lines) << c.name;
}

// ---- keys and values ----

// A key means the first line whose text before the first "=" equals it, whatever the case; a
// missing key reads as empty.
TEST(SettingsValues, KeyIsTheFirstLineWithoutRegardToCase)
{
    const SettingsReader r({ u"Alpha=1"_s, u"ALPHA=2"_s, u"beta=x=y"_s, u"noequals"_s, u"\u00C4rger=3"_s,
        u"gamma ="_s, u"Delta="_s });
    const struct {
        const char16_t* key;
        bool has;
        const char16_t* value;
    } cases[] = {
        { u"Alpha", true, u"1" },
        { u"alpha", true, u"1" },
        { u"aLPHA", true, u"1" },
        { u"beta", true, u"x=y" },   // only the first "=" separates
        { u"noequals", false, u"" }, // a line without "=" names nothing
        { u"\u00E4RGER", true, u"3" },
        { u"gamma", false, u"" },    // the blank belongs to the key
        { u"gamma ", true, u"" },
        { u"Delta", true, u"" },
        { u"missing", false, u"" },
    };
    for (const auto& c : cases) {
        const QString key = QString::fromUtf16(c.key);
        EXPECT_EQ(r.has(key), c.has) << text(key);
        EXPECT_EQ(r.value(key), QString::fromUtf16(c.value)) << text(key);
    }
}

// Booleans, integers, colours and window bounds as stored, and what an unreadable value gives.
TEST(SettingsValues, TypedValuesAndTheirDefaults)
{
    const auto one = [](const QString& value) { return SettingsReader({ u"K="_s + value }); };

    // Booleans: any decimal integer (non-zero is true) or true/false in any case.
    const struct {
        const char* value;
        std::optional<bool> read; // nullopt: the caller's default
    } bools[] = {
        { "-1", true }, { "0", false }, { "1", true }, { "2", true }, { " 5 ", true }, { "+0", false },
        { "000", false }, { "99999999999999999999", true }, { "TRUE", true }, { "false", false },
        { "tRuE", true }, { "yes", std::nullopt }, { "", std::nullopt }, { "1.0", std::nullopt },
        { "0x1", std::nullopt }, { "-", std::nullopt },
    };
    for (const auto& c : bools)
        for (bool def : { false, true })
            EXPECT_EQ(one(QString::fromLatin1(c.value)).get_bool(u"k"_s, def), c.read.value_or(def)) << c.value;

    // Integers: decimal, 32 bits.
    const struct {
        const char* value;
        std::optional<int32_t> read;
    } ints[] = {
        { "42", 42 }, { "-7", -7 }, { "+3", 3 }, { " 12 ", 12 }, { "2147483647", 2147483647 },
        { "-2147483648", INT32_MIN }, { "2147483648", std::nullopt }, { "12a", std::nullopt },
        { "", std::nullopt }, { "1e3", std::nullopt }, { "0x10", std::nullopt }, { "true", std::nullopt },
    };
    for (const auto& c : ints)
        EXPECT_EQ(one(QString::fromLatin1(c.value)).get_int(u"K"_s, -5), c.read.value_or(-5)) << c.value;

    // Colours: written as 8 upper-case hex digits, read as hex of either case.
    const struct {
        const char* value;
        std::optional<uint32_t> read;
    } hexes[] = {
        { "00FF8040", 0x00FF8040u }, { "ff", 0xFFu }, { "FFFFFFFF", 0xFFFFFFFFu }, { "0", 0u },
        { "123456789", std::nullopt }, { "GG", std::nullopt }, { "", std::nullopt }, { "-1", std::nullopt },
        { "0x12", std::nullopt },
    };
    for (const auto& c : hexes)
        EXPECT_EQ(one(QString::fromLatin1(c.value)).get_hex(u"K"_s, 0xDEADBEEFu), c.read.value_or(0xDEADBEEFu)) << c.value;

    // Window bounds: used only with exactly four items; an item that is not a number is unset.
    constexpr int U = WindowBounds::kUnsetBound;
    const struct {
        const char* value;
        std::optional<WindowBounds> read;
    } bounds[] = {
        { "1,2,3,4", WindowBounds { 1, 2, 3, 4 } },
        { "-10, 20 ,300,400", WindowBounds { -10, 20, 300, 400 } },
        { "1,2,x,4", WindowBounds { 1, 2, U, 4 } },
        { ",,,", WindowBounds { U, U, U, U } },
        { "1,2,3", std::nullopt },
        { "1,2,3,4,5", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : bounds)
        EXPECT_EQ(one(QString::fromLatin1(c.value)).get_bounds(u"K"_s), c.read) << c.value;

    // What the writer puts down reads back the same.
    SettingsWriter w;
    w.put_bool(u"T"_s, true);
    w.put_bool(u"F"_s, false);
    w.put_int(u"I"_s, INT32_MIN);
    w.put_hex(u"C"_s, 0x00FF8040u);
    w.put_bounds(u"B"_s, { -8, U, 640, 480 });
    EXPECT_EQ(w.lines(), QStringList({ u"T=-1"_s, u"F=0"_s, u"I=-2147483648"_s, u"C=00FF8040"_s,
                             u"B=-8,-99999,640,480"_s }));
    const SettingsReader back(w.lines());
    EXPECT_TRUE(back.get_bool(u"T"_s, false));
    EXPECT_FALSE(back.get_bool(u"F"_s, true));
    EXPECT_EQ(back.get_int(u"I"_s, 0), INT32_MIN);
    EXPECT_EQ(back.get_hex(u"C"_s, 0), 0x00FF8040u);
    EXPECT_EQ(back.get_bounds(u"B"_s), (WindowBounds { -8, U, 640, 480 }));
}

// A list is its count line and the lines right after it, whatever their names; the item lines
// it took are not kept as unknown, the lines after it are.
TEST(SettingsValues, ListsByCountAndPosition)
{
    const struct {
        const char* name;
        QStringList lines;
        QStringList items;
        QStringList unread;
    } cases[] = {
        { "items named as written", { u"Cnt=2"_s, u"It0=a"_s, u"It1=b"_s, u"After=1"_s }, { u"a"_s, u"b"_s }, { u"After=1"_s } },
        { "names do not matter", { u"cnt=2"_s, u"Other=a"_s, u"X=b=c"_s }, { u"a"_s, u"b=c"_s }, {} },
        { "count longer than the lines", { u"Cnt=3"_s, u"It0=a"_s, u"It1=b"_s }, { u"a"_s, u"b"_s }, {} },
        { "a line without = is an empty item", { u"Cnt=2"_s, u"junk"_s, u"It1=b"_s }, { QString(), u"b"_s }, {} },
        { "count zero", { u"Cnt=0"_s, u"It0=a"_s }, {}, { u"It0=a"_s } },
        { "negative count", { u"Cnt=-1"_s, u"It0=a"_s }, {}, { u"It0=a"_s } },
        { "count not a number", { u"Cnt=many"_s, u"It0=a"_s }, {}, { u"It0=a"_s } },
        { "no count line", { u"It0=a"_s }, {}, { u"It0=a"_s } },
        { "the first count line", { u"Cnt=1"_s, u"It0=a"_s, u"CNT=2"_s, u"It0=b"_s, u"It1=c"_s }, { u"a"_s },
            { u"It0=b"_s, u"It1=c"_s } }, // a later line of a key that was read is not kept
    };
    for (const auto& c : cases) {
        const SettingsReader r(c.lines);
        EXPECT_EQ(r.get_list(u"Cnt"_s), c.items) << c.name;
        EXPECT_EQ(r.unread_lines(), c.unread) << c.name;
    }
}

// A value holding a line break (a folder name may) stays one line: it cannot add a key or
// shift the items of a list.
TEST(SettingsValues, LineBreaksInValuesStayOnTheirLine)
{
    SettingsWriter w;
    w.put_list(u"Cnt"_s, u"It"_s, { u"/a\nInjected=1"_s, u"/b"_s });
    w.put(u"Dir"_s, u"/c\r\nx"_s);
    const SettingsReader r(w.lines());
    EXPECT_EQ(r.get_list(u"Cnt"_s), (QStringList { u"/a Injected=1"_s, u"/b"_s }));
    EXPECT_EQ(r.value(u"Dir"_s), u"/c  x"_s);
    EXPECT_FALSE(r.has(u"Injected"_s));
}

// ---- owners ----

// Each file lists its owners' keys in the order of their places, whatever order they registered
// in; owners of one place keep the order they registered in.
TEST(SettingsStore, WritesKeysInSlotOrderWhateverTheRegistrationOrder)
{
    DataFolder data;
    std::vector<SettingsRegistration> owners;
    owners.push_back(data.store.add(writes(SettingsSlot::Lang, { u"Lang=de"_s })));
    owners.push_back(data.store.add(writes(SettingsSlot::TagsCategories, { u"Cat=1"_s }, SettingsFile::Tags)));
    owners.push_back(data.store.add(writes(SettingsSlot::ListPlace, { u"Place=3"_s })));
    owners.push_back(data.store.add(writes(SettingsSlot::Use_Dark_Theme, { u"Use_Dark_Theme=0"_s })));
    owners.push_back(data.store.add(writes(SettingsSlot::MainWnd, { u"MainWndMax=0"_s, u"MainWndPos=1,2,3,4"_s })));
    owners.push_back(data.store.add(writes(SettingsSlot::StylePresets, { u"Preset=b"_s }, SettingsFile::ColorStyles)));
    owners.push_back(data.store.add(writes(SettingsSlot::LastDir, { u"LastDir=/b"_s })));
    owners.push_back(data.store.add(writes(SettingsSlot::StylePresets, { u"PresetAfter=c"_s }, SettingsFile::ColorStyles)));
    // Keys only read write nothing.
    owners.push_back(data.store.add({ .file = SettingsFile::Main, .slot = SettingsSlot::CheckUpdates,
        .step = LoadStep::Options, .load = [](const LoadedSettings&) {}, .save = {} }));
    data.store.Load_Settings();
    ASSERT_TRUE(data.store.Save_Settings());
    EXPECT_EQ(data.lines(SettingsFile::Main), QStringList({ u"Use_Dark_Theme=0"_s, u"MainWndMax=0"_s,
                                                  u"MainWndPos=1,2,3,4"_s, u"LastDir=/b"_s, u"Lang=de"_s, u"Place=3"_s }));
    EXPECT_EQ(data.lines(SettingsFile::ColorStyles), QStringList({ u"Preset=b"_s, u"PresetAfter=c"_s }));
    EXPECT_EQ(data.lines(SettingsFile::Tags), QStringList({ u"Cat=1"_s }));
}

// Owners read step by step, and within a step by their places; owners of the same step and
// place in the order they registered.
TEST(SettingsStore, LoadsByStepThenSlot)
{
    DataFolder data;
    std::vector<std::string> order;
    std::vector<SettingsRegistration> owners;
    const auto reads = [&](const char* name, LoadStep step, SettingsSlot slot) {
        owners.push_back(data.store.add({ .file = SettingsFile::Main, .slot = slot, .step = step,
            .load = [&order, name](const LoadedSettings&) { order.push_back(name); }, .save = {} }));
    };
    reads("tags", LoadStep::Tags, SettingsSlot::TagsCategories);
    reads("lang", LoadStep::Language, SettingsSlot::Lang);
    reads("filter pos", LoadStep::WindowBounds, SettingsSlot::FilterWndPos);
    reads("prepare", LoadStep::Prepare, SettingsSlot::Use_Dark_Theme);
    reads("main wnd", LoadStep::WindowBounds, SettingsSlot::MainWnd);
    reads("list place", LoadStep::Options, SettingsSlot::ListPlace);
    reads("dark theme", LoadStep::Options, SettingsSlot::Use_Dark_Theme);
    reads("dark theme 2", LoadStep::Options, SettingsSlot::Use_Dark_Theme);
    data.store.Load_Settings();
    EXPECT_EQ(order, (std::vector<std::string> { "main wnd", "filter pos", "dark theme", "dark theme 2",
                         "list place", "lang", "tags", "prepare" }));
    EXPECT_TRUE(data.store.loaded());
}

// A registration that is gone takes its owner out of loading and saving: destroyed before,
// replaced by another, destroyed while another owner loads, or while its own load runs.
TEST(SettingsStore, RegistrationsThatAreGoneAreNeitherLoadedNorSaved)
{
    DataFolder data;
    ASSERT_TRUE(write_bytes(data.path(SettingsFile::Main), utf16le(u"Self=stored\r\n")));
    std::vector<std::string> loaded;
    const auto owner = [&](const char* name, SettingsSlot slot) {
        return data.store.add({ .file = SettingsFile::Main, .slot = slot, .step = LoadStep::Options,
            .load = [&loaded, name](const LoadedSettings&) { loaded.push_back(name); },
            .save = [name](SettingsWriter& w) { w.put(QString::fromLatin1(name), u"1"_s); } });
    };
    auto destroyed = std::make_unique<SettingsRegistration>(owner("Destroyed", SettingsSlot::CheckUpdates));
    destroyed.reset();
    SettingsRegistration replaced = owner("Replaced", SettingsSlot::LastDir);
    replaced = owner("Replacement", SettingsSlot::LastDir);
    SettingsRegistration moved_from = owner("Moved", SettingsSlot::PathHistory);
    SettingsRegistration moved_to = std::move(moved_from);

    // Closed by what an earlier owner read.
    SettingsRegistration closed_by_other = owner("ClosedByOther", SettingsSlot::Lang);
    const auto closer = data.store.add({ .file = SettingsFile::Main, .slot = SettingsSlot::Use_Dark_Theme,
        .step = LoadStep::Options,
        .load = [&](const LoadedSettings&) { closed_by_other = SettingsRegistration(); }, .save = {} });

    // Closed by what it read itself: its load goes on after its registration is gone.
    SettingsRegistration self;
    auto name = std::make_shared<QString>(u"Self"_s);
    QString self_read;
    self = data.store.add({ .file = SettingsFile::Main, .slot = SettingsSlot::MainWnd, .step = LoadStep::Options,
        .load = [&self, &self_read, name](const LoadedSettings& s) {
            self = SettingsRegistration();
            self_read = s.main().value(*name);
        },
        .save = [name](SettingsWriter& w) { w.put(*name, u"written"_s); } });
    name.reset();

    data.store.Load_Settings();
    EXPECT_EQ(loaded, (std::vector<std::string> { "Replacement", "Moved" }));
    EXPECT_EQ(self_read, u"stored"_s);
    ASSERT_TRUE(data.store.Save_Settings());
    // "Self" was read by its owner, so it is not kept as an unknown line either.
    EXPECT_EQ(data.lines(SettingsFile::Main), QStringList({ u"Replacement=1"_s, u"Moved=1"_s }));
}

// Lines no owner read go back into the file once, after the owners' keys: not twice when the
// file is saved again, not beside an owner's own line of that key, not when an owner took them
// by prefix, and not when they were items of a list an owner read.
TEST(SettingsStore, UnreadLinesAreWrittenBackOnce)
{
    DataFolder data;
    ASSERT_TRUE(write_bytes(data.path(SettingsFile::Main),
        utf16le(u"Known=1\r\nFuture=abc\r\nShared=old\r\nPref_A=1\r\nPREF_B=2\r\nCnt=2\r\nItem0=x\r\nItem1=y\r\n"
                u"Later= spaced = value \r\n\r\nno key\r\n=no name\r\n")));
    ASSERT_TRUE(write_bytes(data.path(SettingsFile::Tags), utf16le(u"TagFuture=1\r\n")));
    QStringList list;
    const auto owner = data.store.add({ .file = SettingsFile::Main, .slot = SettingsSlot::ListOptions,
        .step = LoadStep::ListOptions,
        .load = [&](const LoadedSettings& s) {
            s.main().value(u"known"_s);
            list = s.main().get_list(u"Cnt"_s);
            s.main().mark_read_with_prefix(u"pref_"_s);
        },
        .save = [&](SettingsWriter& w) {
            w.put(u"Known"_s, u"2"_s);
            w.put(u"SHARED"_s, u"new"_s);
            w.put_list(u"Cnt"_s, u"Item"_s, { u"p"_s });
        } });
    data.store.Load_Settings();
    EXPECT_EQ(list, QStringList({ u"x"_s, u"y"_s }));
    const QStringList expected { u"Known=2"_s, u"SHARED=new"_s, u"Cnt=1"_s, u"Item0=p"_s, u"Future=abc"_s,
        u"Later= spaced = value "_s };
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(data.store.Save_Settings());
        EXPECT_EQ(data.lines(SettingsFile::Main), expected) << "save " << round;
        EXPECT_EQ(data.lines(SettingsFile::Tags), QStringList({ u"TagFuture=1"_s })) << "save " << round;
    }
    // Loaded again from what was saved, the same.
    data.store.Load_Settings();
    ASSERT_TRUE(data.store.Save_Settings());
    EXPECT_EQ(data.lines(SettingsFile::Main), expected);
}

// Keys that no owner of this build reads or writes: a stored value goes back as it was (an
// empty one too), an absent one is written with its default, or not at all without one.
TEST(SettingsStore, KeepsKeysThatHaveNoOwnerHere)
{
    DataFolder data;
    ASSERT_TRUE(write_bytes(data.path(SettingsFile::Main), utf16le(u"stored=  x=y \r\nEMPTY=\r\nOther=1\r\n")));
    std::vector<SettingsRegistration> kept;
    kept.push_back(data.store.keep(SettingsSlot::Lang, u"Absent"_s, u"def"_s));
    kept.push_back(data.store.keep(SettingsSlot::CheckUpdates, u"Stored"_s, u"def"_s));
    kept.push_back(data.store.keep(SettingsSlot::LastDir, u"Missing"_s, std::nullopt));
    kept.push_back(data.store.keep(SettingsSlot::FInfoBlack, u"Empty"_s, u"def"_s));
    data.store.Load_Settings();
    ASSERT_TRUE(data.store.Save_Settings());
    EXPECT_EQ(data.lines(SettingsFile::Main),
        QStringList({ u"Stored=  x=y "_s, u"Empty="_s, u"Absent=def"_s, u"Other=1"_s }));
}

// Before the files are read, a save would put the start values over what the user stored.
TEST(SettingsStore, SaveBeforeLoadWritesNothing)
{
    DataFolder data;
    const QByteArray stored = utf16le(u"Lang=fr\r\n");
    ASSERT_TRUE(write_bytes(data.path(SettingsFile::Main), stored));
    const auto owner = data.store.add(writes(SettingsSlot::Lang, { u"Lang=en"_s }));
    EXPECT_FALSE(data.store.loaded());
    EXPECT_TRUE(data.store.Save_Settings());
    EXPECT_TRUE(data.store.save_file(SettingsFile::Tags));
    EXPECT_EQ(file_bytes(data.path(SettingsFile::Main)), stored);
    EXPECT_FALSE(QFileInfo::exists(data.path(SettingsFile::ColorStyles)));
    EXPECT_FALSE(QFileInfo::exists(data.path(SettingsFile::Tags)));
}

// A file that cannot be written is reported with its path, and the others are still written.
TEST(SettingsStore, FailedWritesAreReportedAndTheOtherFilesWritten)
{
    enum class Block { None, DataFolderIsAFile, MainIsAFolder, DataFolderMissing };
    const struct {
        const char* name;
        Block block;
        std::vector<SettingsFile> failed;
    } cases[] = {
        { "nothing in the way", Block::None, {} },
        { "data folder not made yet", Block::DataFolderMissing, {} },
        { "data folder is a regular file", Block::DataFolderIsAFile,
            { SettingsFile::Main, SettingsFile::ColorStyles, SettingsFile::Tags } },
        { "settings.ini is a folder", Block::MainIsAFolder, { SettingsFile::Main } },
    };
    for (const auto& c : cases) {
        QTemporaryDir root;
        const QString dir = root.filePath(c.block == Block::DataFolderMissing ? u"not/yet/made"_s : u"data"_s);
        if (c.block == Block::DataFolderIsAFile) {
            ASSERT_TRUE(write_bytes(dir, "x"));
        } else if (c.block != Block::DataFolderMissing) {
            ASSERT_TRUE(QDir().mkpath(dir));
        }
        SettingsStore store(dir);
        if (c.block == Block::MainIsAFolder) {
            ASSERT_TRUE(QDir().mkpath(store.path(SettingsFile::Main)));
        }
        QStringList reported;
        QObject::connect(&store, &SettingsStore::write_failed, [&](const QString& path) { reported.append(path); });
        std::vector<SettingsRegistration> owners;
        owners.push_back(store.add(writes(SettingsSlot::Lang, { u"Lang=de"_s })));
        owners.push_back(store.add(writes(SettingsSlot::StylePresets, { u"Preset=1"_s }, SettingsFile::ColorStyles)));
        owners.push_back(store.add(writes(SettingsSlot::TagsCategories, { u"Cat=1"_s }, SettingsFile::Tags)));
        store.Load_Settings();

        EXPECT_EQ(store.Save_Settings(), c.failed.empty()) << c.name;
        QStringList expected;
        for (SettingsFile f : c.failed)
            expected.append(store.path(f));
        EXPECT_EQ(reported, expected) << c.name;
        for (SettingsFile f : { SettingsFile::Main, SettingsFile::ColorStyles, SettingsFile::Tags }) {
            const bool failed = std::find(c.failed.begin(), c.failed.end(), f) != c.failed.end();
            EXPECT_EQ(read_settings_lines(store.path(f)).has_value(), !failed) << c.name << ": " << text(store.path(f));
        }
        if (c.block == Block::DataFolderIsAFile) {
            EXPECT_EQ(file_bytes(dir), QByteArray("x")) << c.name;
        }
        if (c.block == Block::MainIsAFolder) {
            EXPECT_TRUE(QFileInfo(store.path(SettingsFile::Main)).isDir()) << c.name;
        }
    }
}

// A change made through the program reaches its file after the delay, and only that file.
TEST(SettingsStore, SaveFileSoonWritesAfterTheDelay)
{
    ensure_app();
    DataFolder data;
    QString value = u"first"_s;
    std::vector<SettingsRegistration> owners;
    owners.push_back(data.store.add({ .file = SettingsFile::Tags, .slot = SettingsSlot::TagsCategories,
        .step = LoadStep::Tags, .load = {}, .save = [&](SettingsWriter& w) { w.put(u"Cat"_s, value); } }));
    owners.push_back(data.store.add(writes(SettingsSlot::Lang, { u"Lang=de"_s })));
    data.store.Load_Settings();

    QElapsedTimer clock;
    clock.start();
    data.store.save_file_soon(SettingsFile::Tags);
    value = u"second"_s; // what the file gets is what the owner holds when the time comes
    data.store.save_file_soon(SettingsFile::Tags);
    const QString tags = data.path(SettingsFile::Tags);
    EXPECT_FALSE(QFileInfo::exists(tags));
    while (!QFileInfo::exists(tags) && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(QFileInfo::exists(tags)) << "not written within 10 s";
    // Coarse timers may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), SettingsStore::kSoonSaveDelayMs * 9 / 10);
    EXPECT_EQ(data.lines(SettingsFile::Tags), QStringList({ u"Cat=second"_s }));
    EXPECT_FALSE(QFileInfo::exists(data.path(SettingsFile::Main)));
    EXPECT_FALSE(QFileInfo::exists(data.path(SettingsFile::ColorStyles)));
}

// A file an editor saved as UTF-8 is read as such and goes back as UTF-16, its unknown lines
// with it; a byte-order mark before UTF-16 text is not part of the first key.
TEST(SettingsStore, ReadsUtf8AndFilesWithAByteOrderMark)
{
    DataFolder data;
    ASSERT_TRUE(write_bytes(data.path(SettingsFile::Main), "Name=Gr\xC3\xBC\xC3\x9F" "e\nOther=\xE2\x82\xAC\n"));
    ASSERT_TRUE(write_bytes(data.path(SettingsFile::Tags), "\xFF\xFE" + utf16le(u"Cat=7\r\n")));
    QString name;
    int cat = 0;
    std::vector<SettingsRegistration> owners;
    owners.push_back(data.store.add({ .file = SettingsFile::Main, .slot = SettingsSlot::Lang, .step = LoadStep::Language,
        .load = [&](const LoadedSettings& s) { name = s.main().value(u"name"_s); },
        .save = [&](SettingsWriter& w) { w.put(u"Name"_s, name); } }));
    owners.push_back(data.store.add({ .file = SettingsFile::Tags, .slot = SettingsSlot::TagsCategories, .step = LoadStep::Tags,
        .load = [&](const LoadedSettings& s) { cat = s.file(SettingsFile::Tags).get_int(u"Cat"_s, 0); },
        .save = {} }));
    data.store.Load_Settings();
    EXPECT_EQ(name, u"Gr\u00FC\u00DFe"_s);
    EXPECT_EQ(cat, 7);
    ASSERT_TRUE(data.store.Save_Settings());
    EXPECT_EQ(file_bytes(data.path(SettingsFile::Main)), utf16le(u"Name=Gr\u00FC\u00DFe\r\nOther=\u20AC\r\n"));
}
