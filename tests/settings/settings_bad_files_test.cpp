// A bad settings file never stops the start: a file cut short at any byte, random bytes, UTF-8
// with a stray zero byte, a file far too large. Owners get what could be read and their
// defaults for the rest, and the next save writes files that read back the same.

#include "settings/settings_store.h"

#include "settings_files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// What a few owners hold: one value of every kind, a list in the middle of settings.ini and
// keys in the other two files.
struct Values {
    bool flag = false;
    std::optional<WindowBounds> bounds;
    int32_t count = 7;
    uint32_t colour = 0x11223344;
    QStringList paths;
    QString tail = u"tail-default"_s;
    int32_t style = 3;
    QStringList cats;
    bool operator==(const Values&) const = default;
};

Values stored_values()
{
    Values v;
    v.flag = true;
    v.bounds = WindowBounds { 10, 20, 300, 400 };
    v.count = 4711;
    v.colour = 0x00FF8040;
    for (int i = 0; i < 20; ++i)
        v.paths.append(u"/fonts/f\u00E4cher-%1"_s.arg(i));
    v.tail = u"tail"_s;
    v.style = 12;
    v.cats = QStringList { u"Serif"_s, u"Sans"_s, u"Mono"_s };
    return v;
}

// The owners, each reading and writing its keys into `values`.
class Owners {
public:
    Owners(SettingsStore& store, Values start) : v(std::move(start))
    {
        add(store, SettingsFile::Main, SettingsSlot::Use_Dark_Theme,
            [this](const SettingsReader& r) { v.flag = r.get_bool(u"Flag"_s, v.flag); },
            [this](SettingsWriter& w) { w.put_bool(u"Flag"_s, v.flag); });
        add(store, SettingsFile::Main, SettingsSlot::MainWnd,
            [this](const SettingsReader& r) {
                if (const auto b = r.get_bounds(u"MainWndPos"_s))
                    v.bounds = b;
            },
            [this](SettingsWriter& w) {
                if (v.bounds)
                    w.put_bounds(u"MainWndPos"_s, *v.bounds);
            });
        add(store, SettingsFile::Main, SettingsSlot::ListOptions,
            [this](const SettingsReader& r) {
                v.count = r.get_int(u"Count"_s, v.count);
                v.colour = r.get_hex(u"Colour"_s, v.colour);
            },
            [this](SettingsWriter& w) {
                w.put_int(u"Count"_s, v.count);
                w.put_hex(u"Colour"_s, v.colour);
            });
        add(store, SettingsFile::Main, SettingsSlot::PathHistory,
            [this](const SettingsReader& r) {
                if (r.has(u"Paths"_s))
                    v.paths = r.get_list(u"Paths"_s);
            },
            [this](SettingsWriter& w) { w.put_list(u"Paths"_s, u"Path"_s, v.paths); });
        add(store, SettingsFile::Main, SettingsSlot::ListPlace,
            [this](const SettingsReader& r) {
                if (r.has(u"Tail"_s))
                    v.tail = r.value(u"Tail"_s);
            },
            [this](SettingsWriter& w) { w.put(u"Tail"_s, v.tail); });
        add(store, SettingsFile::ColorStyles, SettingsSlot::StylePresets,
            [this](const SettingsReader& r) { v.style = r.get_int(u"Style"_s, v.style); },
            [this](SettingsWriter& w) { w.put_int(u"Style"_s, v.style); });
        add(store, SettingsFile::Tags, SettingsSlot::TagsCategories,
            [this](const SettingsReader& r) {
                if (r.has(u"Cats"_s))
                    v.cats = r.get_list(u"Cats"_s);
            },
            [this](SettingsWriter& w) { w.put_list(u"Cats"_s, u"Cat"_s, v.cats); });
    }

    Values v;

private:
    void add(SettingsStore& store, SettingsFile file, SettingsSlot slot, std::function<void(const SettingsReader&)> load,
        std::function<void(SettingsWriter&)> save)
    {
        registrations_.push_back(store.add({ .file = file, .slot = slot, .step = LoadStep::Options,
            .load = [file, load](const LoadedSettings& s) { load(s.file(file)); }, .save = std::move(save) }));
    }

    std::vector<SettingsRegistration> registrations_;
};

// The files the owners write with their stored values.
struct StoredFiles {
    QByteArray main, color_styles, tags;
};

StoredFiles write_stored_files()
{
    QTemporaryDir dir;
    SettingsStore store(dir.path());
    Owners owners(store, stored_values());
    store.Load_Settings();
    EXPECT_TRUE(store.Save_Settings());
    return { file_bytes(store.path(SettingsFile::Main)).value_or(QByteArray()),
        file_bytes(store.path(SettingsFile::ColorStyles)).value_or(QByteArray()),
        file_bytes(store.path(SettingsFile::Tags)).value_or(QByteArray()) };
}

// What the owners hold after a start with `main` as settings.ini (and the other two files as
// given, absent when null).
Values load_with(const QString& dir, const QByteArray& main, const QByteArray& color_styles = {},
    const QByteArray& tags = {})
{
    SettingsStore store(dir);
    const std::pair<SettingsFile, const QByteArray*> files[] = { { SettingsFile::Main, &main },
        { SettingsFile::ColorStyles, &color_styles }, { SettingsFile::Tags, &tags } };
    for (const auto& [file, bytes] : files) {
        QFile::remove(store.path(file));
        if (!bytes->isNull()) {
            EXPECT_TRUE(write_bytes(store.path(file), *bytes));
        }
    }
    Owners owners(store, Values());
    store.Load_Settings();
    return owners.v;
}

// After a start from whatever the folder holds, a save and a second start give the owners the
// same values, and saving again changes no byte: what was kept of a bad file is stable.
void expect_save_round_trip(const QString& dir, const std::string& what)
{
    SettingsStore store(dir);
    Owners owners(store, Values());
    store.Load_Settings();
    ASSERT_TRUE(store.Save_Settings()) << what;
    const auto first = file_bytes(store.path(SettingsFile::Main));

    SettingsStore again(dir);
    Owners reread(again, Values());
    again.Load_Settings();
    EXPECT_TRUE(reread.v == owners.v) << what;
    ASSERT_TRUE(again.Save_Settings()) << what;
    EXPECT_EQ(file_bytes(again.path(SettingsFile::Main)), first) << what;
}

// Where each line of a UTF-16 file starts and where its text ends, in bytes.
struct LineSpan {
    qsizetype start, text_end;
};

std::vector<LineSpan> line_spans(const QStringList& lines)
{
    std::vector<LineSpan> spans;
    qsizetype at = 0;
    for (const QString& line : lines) {
        spans.push_back({ at, at + 2 * line.size() });
        at += 2 * (line.size() + 2);
    }
    return spans;
}

} // namespace

// settings.ini cut at every byte: a line the cut left whole gives its value, a line it did not
// reach gives the default, the line it went through gives the default or what its first part
// says; a list gives the items that are there.
TEST(SettingsBadFiles, CutAtEveryByte)
{
    const StoredFiles full = write_stored_files();
    const QStringList lines = settings_lines_from_bytes(full.main);
    ASSERT_EQ(full.main, utf16le(lines.join(u"\r\n"_s) + u"\r\n"_s)); // the spans below rely on it
    const std::vector<LineSpan> spans = line_spans(lines);
    const auto line_of = [&](const QString& prefix) {
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(prefix); });
        return qsizetype(it - lines.begin());
    };
    const Values stored = stored_values();
    const Values defaults;
    QTemporaryDir dir;

    for (qsizetype n = 0; n <= full.main.size(); ++n) {
        SCOPED_TRACE("cut after byte " + std::to_string(n));
        const Values got = load_with(dir.path(), full.main.first(n), full.color_styles, full.tags);
        const qsizetype have = n & ~qsizetype(1); // an odd last byte is no character
        enum State { Whole, Cut, Absent };
        const auto state = [&](qsizetype line) {
            return spans[line].text_end <= have ? Whole : spans[line].start < have ? Cut : Absent;
        };
        // A value whose line is whole, absent, or cut where `cut_ok` says what may be read.
        const auto check = [&](const char* key, qsizetype line, const auto& value, const auto& whole,
                               const auto& absent, const auto& cut_ok) {
            switch (state(line)) {
            case Whole:
                EXPECT_EQ(value, whole) << key;
                break;
            case Absent:
                EXPECT_EQ(value, absent) << key;
                break;
            case Cut:
                EXPECT_TRUE(value == absent || cut_ok(value)) << key;
                break;
            }
        };
        const auto prefix_of = [](const QString& full_text) {
            return [full_text](const auto& v) { return full_text.startsWith(QStringLiteral("%1").arg(v)); };
        };
        check("Flag", line_of(u"Flag="_s), got.flag, stored.flag, defaults.flag, [](bool) { return false; });
        check("MainWndPos", line_of(u"MainWndPos="_s), got.bounds, stored.bounds, defaults.bounds,
            [](const std::optional<WindowBounds>& b) {
                return b && b->left == 10 && b->top == 20 && b->width == 300
                    && (b->height == WindowBounds::kUnsetBound || b->height == 4 || b->height == 40);
            });
        check("Count", line_of(u"Count="_s), got.count, stored.count, defaults.count, prefix_of(u"4711"_s));
        check("Colour", line_of(u"Colour="_s), got.colour, stored.colour, defaults.colour, [](uint32_t c) {
            for (int digits = 1; digits <= 8; ++digits)
                if (c == u"00FF8040"_s.left(digits).toUInt(nullptr, 16))
                    return true;
            return false;
        });
        check("Tail", line_of(u"Tail="_s), got.tail, stored.tail, defaults.tail,
            [](const QString& t) { return u"tail"_s.startsWith(t); });

        // The list: nothing unless its count line is whole, then one item for every line the
        // cut reached, the last perhaps cut itself.
        const qsizetype count_line = line_of(u"Paths="_s);
        if (state(count_line) != Whole) {
            EXPECT_EQ(got.paths, defaults.paths);
        } else {
            qsizetype reached = 0;
            for (qsizetype i = count_line + 1; i <= count_line + stored.paths.size(); ++i)
                reached += state(i) != Absent;
            ASSERT_EQ(got.paths.size(), reached);
            for (qsizetype i = 0; i < reached; ++i) {
                if (state(count_line + 1 + i) == Whole)
                    EXPECT_EQ(got.paths[i], stored.paths[i]) << "item " << i;
                else
                    EXPECT_TRUE(stored.paths[i].startsWith(got.paths[i])) << "item " << i;
            }
        }
        // The other files were whole.
        EXPECT_EQ(got.style, stored.style);
        EXPECT_EQ(got.cats, stored.cats);
    }
    // What a cut file left is saved and read back the same.
    load_with(dir.path(), full.main.first(full.main.size() / 2));
    expect_save_round_trip(dir.path(), "a file cut in half");
}

// Random bytes, and random UTF-16 text made of the characters that matter to the format: the
// owners keep their defaults, and what the next save writes reads back the same.
TEST(SettingsBadFiles, RandomBytes)
{
    const char16_t alphabet[] = { u'=', u'\r', u'\n', u'a', u'Z', u'0', u'1', u'-', u',', u' ', 0x00E4, 0xFFFD,
        0xD800, 0xDC00, 0xFEFF, 0x0000 };
    std::mt19937 random(20240611);
    QTemporaryDir dir;
    for (int i = 0; i < 60; ++i) {
        const bool text = i % 2 == 1;
        const int size = std::uniform_int_distribution<int>(0, 6000)(random);
        QByteArray bytes;
        if (text) {
            QString s;
            for (int c = 0; c < size / 2; ++c)
                s.append(QChar(alphabet[random() % std::size(alphabet)]));
            bytes = utf16le(s);
        } else {
            for (int b = 0; b < size; ++b)
                bytes.append(char(random()));
        }
        const std::string what = std::string(text ? "random text " : "random bytes ") + std::to_string(i);
        EXPECT_TRUE(load_with(dir.path(), bytes, bytes, bytes) == Values()) << what;
        expect_save_round_trip(dir.path(), what);
    }
}

// UTF-8 where UTF-16 was expected is read as UTF-8; a zero byte in it makes it UTF-16 and so
// unreadable, which gives the defaults.
TEST(SettingsBadFiles, Utf8InsteadOfUtf16)
{
    const StoredFiles full = write_stored_files();
    const QStringList lines = settings_lines_from_bytes(full.main);
    const QByteArray utf8 = lines.join(u"\r\n"_s).toUtf8() + "\r\n";
    QTemporaryDir dir;
    Values stored = stored_values();
    stored.style = Values().style; // colorstyles.ini and tags.ini absent
    stored.cats = Values().cats;
    EXPECT_TRUE(load_with(dir.path(), utf8) == stored);
    expect_save_round_trip(dir.path(), "UTF-8");

    QByteArray zero = utf8;
    zero.insert(zero.size() / 3, '\0');
    EXPECT_TRUE(load_with(dir.path(), zero) == Values());
    expect_save_round_trip(dir.path(), "UTF-8 with a zero byte");
}

// A file far larger than any settings file is not read at all, even when it starts like one.
TEST(SettingsBadFiles, HugeFileIsNotRead)
{
    const StoredFiles full = write_stored_files();
    QTemporaryDir dir;
    SettingsStore store(dir.path());
    const QString main = store.path(SettingsFile::Main);
    ASSERT_TRUE(write_bytes(main, full.main));
    {
        QFile f(main);
        ASSERT_TRUE(f.resize(100ll << 20)); // sparse: quick to make, zeros to the end
    }
    ASSERT_GT(QFileInfo(main).size(), SettingsStore::kMaxFileBytes);
    EXPECT_FALSE(read_settings_lines(main).has_value());
    Owners owners(store, Values());
    store.Load_Settings();
    EXPECT_TRUE(owners.v == Values());
    EXPECT_TRUE(store.loaded());
}
