#pragma once
// Owners that put one generation into each of the three settings files: its number first, a
// list of kGenerationItems items that each name it, and the number again at the very end. A
// file that holds all of that for one number was written whole by one save. Shared by the
// child that saves until it is killed and by the test that looks at what it left.

#include "settings/settings_store.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

inline constexpr int kGenerationItems = 2000;

// Long enough that a file takes several writes, and different for every generation and place.
inline QString generation_item(int generation, int i)
{
    return QStringLiteral("g%1-i%2-/usr/share/fonts/truetype/a-family/AFamily-BoldItalic.ttf").arg(generation).arg(i);
}

class GenerationOwners {
public:
    explicit GenerationOwners(SettingsStore& store)
    {
        // settings.ini: three owners, registered against the order of their places.
        add(store, SettingsFile::Main, SettingsSlot::ListPlace, Piece::End);
        add(store, SettingsFile::Main, SettingsSlot::PathHistory, Piece::Items);
        add(store, SettingsFile::Main, SettingsSlot::Use_Dark_Theme, Piece::Start);
        // The other two files have one place each: owners of one place keep their order.
        for (const auto& [file, slot] : { std::pair(SettingsFile::ColorStyles, SettingsSlot::StylePresets),
                 std::pair(SettingsFile::Tags, SettingsSlot::TagsCategories) })
            for (Piece piece : { Piece::Start, Piece::Items, Piece::End })
                add(store, file, slot, piece);
    }

    void set_generation(int g) { generation_ = g; }
    // The highest generation the loaded files held (0 for none).
    int loaded_generation() const { return loaded_; }

private:
    enum class Piece { Start, Items, End };

    void add(SettingsStore& store, SettingsFile file, SettingsSlot slot, Piece piece)
    {
        registrations_.push_back(store.add({ .file = file, .slot = slot, .step = LoadStep::Options,
            .load = [this, file, piece](const LoadedSettings& s) {
                if (piece == Piece::Start)
                    loaded_ = std::max(loaded_, s.file(file).get_int(QStringLiteral("Gen"), 0));
            },
            .save = [this, piece](SettingsWriter& w) {
                switch (piece) {
                case Piece::Start:
                    w.put_int(QStringLiteral("Gen"), generation_);
                    break;
                case Piece::Items: {
                    QStringList items;
                    items.reserve(kGenerationItems);
                    for (int i = 0; i < kGenerationItems; ++i)
                        items.append(generation_item(generation_, i));
                    w.put_list(QStringLiteral("Items"), QStringLiteral("Item"), items);
                    break;
                }
                case Piece::End:
                    w.put_int(QStringLiteral("GenEnd"), generation_);
                    break;
                }
            } }));
    }

    int generation_ = 0;
    int loaded_ = 0;
    std::vector<SettingsRegistration> registrations_;
};

// What one file holds: the generation it was written whole for, or why it is not whole.
struct GenerationFile {
    int generation = 0;
    QString error;
};

inline GenerationFile read_generation_file(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return { 0, QStringLiteral("cannot be opened") };
    const QByteArray bytes = f.readAll();
    if (bytes.size() % 2 != 0 || !bytes.endsWith(QByteArrayView("\r\0\n\0", 4)) || bytes.startsWith("\xFF\xFE"))
        return { 0, QStringLiteral("not UTF-16 LE ending in CR LF: %1 bytes").arg(bytes.size()) };
    const SettingsReader r(settings_lines_from_bytes(bytes));
    if (r.line_count() != kGenerationItems + 3)
        return { 0, QStringLiteral("%1 lines").arg(r.line_count()) };
    const int g = r.get_int(QStringLiteral("Gen"), -1);
    if (r.get_int(QStringLiteral("GenEnd"), -2) != g)
        return { 0, QStringLiteral("Gen=%1 but GenEnd=%2").arg(g).arg(r.value(QStringLiteral("GenEnd"))) };
    const QStringList items = r.get_list(QStringLiteral("Items"));
    if (items.size() != kGenerationItems)
        return { 0, QStringLiteral("%1 items").arg(items.size()) };
    for (int i = 0; i < kGenerationItems; ++i)
        if (items[i] != generation_item(g, i))
            return { 0, QStringLiteral("item %1 of generation %2 is \"%3\"").arg(i).arg(g).arg(items[i]) };
    if (!r.unread_lines().isEmpty())
        return { 0, QStringLiteral("extra line \"%1\"").arg(r.unread_lines().first()) };
    return { g, QString() };
}
