#pragma once
// How every file of ours is saved: written to a temporary file in the same folder that then
// replaces the old one, so a crash or a full disk never leaves half a file behind.
//
// A target that exists and is not a regular file (a folder, a FIFO, a device node, a socket) is
// refused before anything is written: the rename would put a regular file in its place without
// a word. A symbolic link to a regular file is followed, and the file it points to is replaced,
// unless the caller refuses links.
//
// A save killed half-way leaves its temporary file behind; the first save into a folder in a
// run removes such leftovers of ours (our prefix, our user, older than a minute).

#include <QIODevice>
#include <QString>

#include <functional>

struct SaveRules {
    enum class Link {
        Follow, // a symbolic link at the path is followed: the file it points to is replaced
        Refuse, // a symbolic link at the path is refused and left as it is
    };
    Link link = Link::Follow;
    // Asked when the new file is complete, just before it takes the old one's place: false
    // fails the save and leaves the old file.
    std::function<bool()> still_current = {};
};

// Why `path` cannot be saved to, or an empty string when a save may be tried.
QString save_refusal(const QString& path, SaveRules::Link link = SaveRules::Link::Follow);

// Saves what `write` puts into the temporary file. False (and the old file untouched) when the
// target is refused, the temporary file cannot be made, `write` returns false or any write or
// the final rename fails; `error`, when given, then tells why.
bool save_atomically(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr,
                     const SaveRules& rules = {});
