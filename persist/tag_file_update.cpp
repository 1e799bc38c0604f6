#include "persist/tag_file_update.h"

#include "persist/tag_file.h"
#include "persist/text_lines.h"
#include "platform/atomic_save.h"
#include "platform/file_names.h"
#include "platform/folder_lock.h"

#include <QByteArrayView>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

namespace {

// Without a lock, a change made again on a file that changed under us first waits a random
// while, up to this and doubling from 1 ms, so that writers colliding once do not again.
constexpr int kLongestBackOffMs = 64;

TagFileWrite failed(TagFileWrite::Result result, const QString& why)
{
    return TagFileWrite { result, why };
}

// The file as it stood when it was read: its bytes, or nullopt when there was none.
struct TagFileState {
    std::optional<QByteArray> bytes;
};

bool same_state(const QString& path, const TagFileState& state)
{
    if (!state.bytes)
        return !entry_exists(path);
    const auto now = read_file_bytes(path, kMaxTextFileBytes);
    return now && *now == *state.bytes;
}

// The lines to rewrite, or the reason they cannot be.
TagFileWrite read_for_update(const QString& path, TagFileState& state, QStringList& lines)
{
    lines.clear();
    state.bytes.reset();
    if (is_symbolic_link(path))
        return failed(TagFileWrite::Unwritable, save_refusal(path, SaveRules::Link::Refuse));
    if (!entry_exists(path))
        return {};
    QString why;
    state.bytes = read_file_bytes(path, kMaxTextFileBytes, &why);
    if (!state.bytes)
        return failed(TagFileWrite::Unreadable, why);
    auto read = tag_lines_from_bytes(*state.bytes);
    if (!read)
        return failed(TagFileWrite::Unreadable, QStringLiteral("its text would not be written back as it is"));
    lines = std::move(*read);
    return {};
}

TagFileWrite write_lines(const QString& path, const QStringList& lines, const std::function<bool()>& still_current)
{
    if (is_symbolic_link(path))
        return failed(TagFileWrite::Unwritable, save_refusal(path, SaveRules::Link::Refuse));
    if (lines.isEmpty()) {
        // Nothing to keep. A file that is already gone is fine; one that cannot go would bring
        // back tags the user just cleared, so that is a failure like a failed write.
        if (!entry_exists(path))
            return {};
        if (still_current && !still_current())
            return failed(TagFileWrite::Busy, {});
        if (!remove_file(path))
            return failed(TagFileWrite::Unwritable, QString::fromLocal8Bit(std::strerror(errno)));
        if (entry_exists(path))
            return failed(TagFileWrite::Unwritable, QStringLiteral("it is still there after its removal"));
        return {};
    }
    bool overtaken = false;
    SaveRules rules;
    rules.link = SaveRules::Link::Refuse;
    if (still_current)
        rules.still_current = [&] {
            overtaken = !still_current();
            return !overtaken;
        };
    QString why;
    const bool saved = save_atomically(path, [&](QIODevice& f) {
        for (const QString& line : lines) {
            const QByteArray bytes = to_name_bytes(line) + "\r\n";
            if (f.write(bytes) != bytes.size())
                return false;
        }
        return true;
    }, &why, rules);
    if (saved)
        return {};
    return failed(overtaken ? TagFileWrite::Busy : TagFileWrite::Unwritable, why);
}

} // namespace

QString TagFileWrite::message(const QString& folder) const
{
    switch (result) {
    case Written:
        return {};
    case Unreadable:
        return QStringLiteral("cannot read the tag file of %1: %2").arg(folder, why);
    case Unwritable:
        return QStringLiteral("cannot write the tag file of %1: %2").arg(folder, why);
    case Busy:
        break;
    }
    return QStringLiteral("cannot write the tag file of %1: another program kept it busy").arg(folder);
}

TagFileWrite write_tag_file(const QString& Dir, const QStringList& lines)
{
    const QString path = tag_file_path(Dir);
    if (path.isEmpty())
        return failed(TagFileWrite::Unwritable, QString::fromLocal8Bit(std::strerror(ENOENT)));
    return write_lines(path, lines, {});
}

TagFileWrite update_tag_file(const QString& Dir, const std::function<void(QStringList&)>& change, TagFileLocking locking)
{
    const QString path = tag_file_path(Dir);
    if (path.isEmpty())
        return failed(TagFileWrite::Unwritable, QString::fromLocal8Bit(std::strerror(ENOENT)));
    std::optional<FolderLock> lock;
    if (locking == TagFileLocking::Folder) {
        lock.emplace(Dir, kTagFileLockWait);
        if (lock->state() == FolderLock::State::Busy)
            return failed(TagFileWrite::Busy, {});
    }
    const bool locked = lock && lock->state() == FolderLock::State::Held;
    // Without the lock the file must still be the one the change was made on when ours replaces
    // it, and the change must still be in it afterwards; otherwise the change is made again.
    TagFileWrite result = failed(TagFileWrite::Busy, {});
    const auto give_up = std::chrono::steady_clock::now() + kTagFileLockWait;
    for (int back_off = 1; std::chrono::steady_clock::now() < give_up; back_off = std::min(2 * back_off, kLongestBackOffMs)) {
        if (back_off > 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::system()->bounded(back_off)));
        TagFileState state;
        QStringList lines;
        if (TagFileWrite read = read_for_update(path, state, lines); !read.ok())
            return read;
        change(lines);
        if (locked)
            return write_lines(path, lines, {}); // nobody else of ours reads or writes it meanwhile
        result = write_lines(path, lines, [&] { return same_state(path, state); });
        if (result.result == TagFileWrite::Busy)
            continue;
        if (!result.ok())
            return result;
        QStringList now;
        if (TagFileWrite read = read_for_update(path, state, now); !read.ok())
            return read;
        QStringList again = now;
        change(again);
        if (again == now)
            return result;
        result = failed(TagFileWrite::Busy, {});
    }
    return result;
}
