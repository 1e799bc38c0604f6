#pragma once
// One settings file as its owners see it: typed values read from key=value lines, and the lines
// an owner writes. A key means its first line, compared without regard to case; a missing key
// reads as the empty value; a value that does not parse (persist/key_values.h) gives the
// caller's default. A list is a
// count line followed directly by its item lines, read by position whatever their names.

#include "persist/key_values.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Window bounds as stored: left, top, width, height, each kUnsetBound when not given.
struct WindowBounds {
    static constexpr int kUnsetBound = -99999;
    int left = kUnsetBound;
    int top = kUnsetBound;
    int width = kUnsetBound;
    int height = kUnsetBound;
    bool operator==(const WindowBounds&) const = default;
};

class SettingsReader {
public:
    SettingsReader() : keys_(QStringList()) { }
    explicit SettingsReader(QStringList lines) : keys_(std::move(lines)) { }

    const QStringList& lines() const { return keys_.lines(); }
    qsizetype line_count() const { return keys_.line_count(); }
    bool has(const QString& key) const { return keys_.line_of(key).has_value(); }

    QString value(const QString& key) const;
    bool get_bool(const QString& key, bool def) const;
    int32_t get_int(const QString& key, int32_t def) const;
    // 1 to 8 hexadecimal digits.
    uint32_t get_hex(const QString& key, uint32_t def) const;
    // The values of the lines right after the count line, as many as the count says and the
    // file holds.
    QStringList get_list(const QString& count_key) const;
    // nullopt unless the value has exactly four items; an item that is not a number is unset.
    std::optional<WindowBounds> get_bounds(const QString& key) const;

    // Keys read through other means (a key list handed on whole) count as read, so they are
    // not kept as unknown when the file is written again.
    void mark_read_with_prefix(const QString& prefix) const;
    // The lines no owner read: keys of a later version or of parts that do not exist, written
    // back as they were.
    QStringList unread_lines() const;

private:
    void mark(const QString& folded_key) const { read_keys_.insert(folded_key); }

    KeyValues keys_;
    mutable QSet<QString> read_keys_;
    mutable QSet<qsizetype> read_items_; // item lines taken by a list
    mutable QStringList read_prefixes_;
};

class SettingsWriter {
public:
    void put(const QString& key, const QString& value);
    void put_bool(const QString& key, bool v);
    void put_int(const QString& key, int32_t v);
    // 8 upper-case hexadecimal digits.
    void put_hex(const QString& key, uint32_t v);
    // The count line, then `item` + i = value for each item.
    void put_list(const QString& count_key, const QString& item, const QStringList& items);
    void put_bounds(const QString& key, const WindowBounds& b);
    // Ready key=value lines (a key list made elsewhere).
    void put_lines(const QStringList& key_values);

    const QStringList& lines() const { return lines_; }
    // Case-folded keys of every line written.
    const QSet<QString>& keys() const { return keys_; }

private:
    QStringList lines_;
    QSet<QString> keys_;
};
