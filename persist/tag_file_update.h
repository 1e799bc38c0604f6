#pragma once
// Changing a folder's tag file safely: read, changed and replaced under the folder's lock, so
// that two programs of ours (the window and a command, two commands) tagging fonts of one
// folder at once never lose each other's changes. Where the folder refuses locks (some network
// shares), the file is read again and the change made again whenever it changed under us.
// A tag file that is a symbolic link is never written through: a folder unpacked from someone
// else's archive could point it at any file of the user's.

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

// How long a writer waits for another to finish with a folder's tag file: a change takes
// milliseconds, so only a stuck program holds it this long.
inline constexpr std::chrono::milliseconds kTagFileLockWait { 3000 };

struct TagFileWrite {
    enum Result {
        Written,    // or deleted, when no line was left
        Unreadable, // it is there but could not be read, or not written back byte for byte
        Unwritable, // writing or deleting it failed, or it is a symbolic link
        Busy,       // another program kept it for the whole wait, or kept changing it
    };
    Result result = Written;
    QString why; // the reason, for messages

    bool ok() const { return result == Written; }
    // "cannot read the tag file of FOLDER: why" or "cannot write the tag file of FOLDER: why",
    // with `folder` as the caller writes it.
    QString message(const QString& folder) const;
};

// A folder whose tag file could not be changed, and why.
struct TagFolderProblem {
    QString folder;
    TagFileWrite outcome;
};

enum class TagFileLocking {
    Folder, // the folder's lock, or no lock where the folder refuses it
    None,   // as where the folder refuses the lock
};

// Reads the tag file of folder `Dir` (no lines when there is none), lets `change` edit the
// lines, and writes them back (an empty result deletes the file). `change` must give the same
// lines when it is made twice; it may be called more than once, each time with the file as it
// stands then.
TagFileWrite update_tag_file(const QString& Dir, const std::function<void(QStringList&)>& change,
                             TagFileLocking locking = TagFileLocking::Folder);

// Writes `lines` as the tag file of folder `Dir`, or deletes it when `lines` is empty; no lock.
TagFileWrite write_tag_file(const QString& Dir, const QStringList& lines);
