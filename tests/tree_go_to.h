#pragma once
// Takes the folder tree to a folder and waits until it is there: the tree reads the folders on
// the way in the background first.

#include "catalogue/ui/folder_tree.h"
#include "gui_app.h"

#include <optional>

// False when the tree has no item for `path` (or did not get there in time).
inline bool tree_go_to(FolderTree& tree, const QString& path)
{
    std::optional<bool> found;
    tree.go_to(path, false, [&](bool f) { found = f; });
    wait_for([&] { return found.has_value(); });
    return found.value_or(false);
}
