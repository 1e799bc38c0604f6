// The layers of the source tree: every #include "..." of every folder points down the table of
// layers (the program, the features, export, the glyphs and the outlines, the catalogue, the
// settings, the font reader and the file formats, the records, the platform), a feature never
// includes another feature, and logic never includes its windows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Folders = std::set<std::string>;

Folders with(Folders below, std::initializer_list<std::string> more)
{
    below.insert(more);
    return below;
}

// Each floor sees itself and every floor under it. Folders side by side on one floor (fontfile
// and persist, glyphs and outline) do not see each other unless a row says so.
const Folders kUnderSettings = { "fontfile", "persist", "records", "platform" };
const Folders kUnderCatalogue = with(kUnderSettings, { "settings" });
const Folders kUnderGlyphs = with(kUnderCatalogue, { "catalogue" });
const Folders kUnderFeatures = with(kUnderGlyphs, { "export", "glyphs", "outline" });

// The feature folders: each sees itself and the floors below the features; its ui/ sees its own
// logic too. What two features share moves down a floor, so a feature never includes another.
const Folders kFeatures = { "listview", "tags", "fontinfo", "compare", "system", "looks" };

// Folders that sit above every layer: anything they include is theirs to choose, but for the
// command line, which has no windows.
const Folders kFront = { "app", "cli" };
const Folders kOutside = { "tests", "bench", "fuzz", "tools" };

// What each logic folder may include, itself among them.
std::map<std::string, Folders> allowed_table()
{
    std::map<std::string, Folders> t = {
        { "platform", { "platform" } },
        { "records", { "records", "platform" } },
        { "fontfile", { "fontfile", "records", "platform" } },
        { "persist", { "persist", "records", "platform" } },
        { "settings", with(kUnderSettings, { "settings" }) },
        { "catalogue", with(kUnderCatalogue, { "catalogue" }) },
        { "outline", with(kUnderGlyphs, { "outline" }) },
        // One way only: a sized font keeps its glyphs' contours in the outlines' chain form,
        // converted by the outlines' own reader, so the offset outline paints them unchanged.
        // The outlines know nothing of sized fonts.
        { "glyphs", with(kUnderGlyphs, { "glyphs", "outline" }) },
        { "export", kUnderFeatures }, // the floor right under the features
    };
    for (const std::string& f : kFeatures)
        t[f] = with(kUnderFeatures, { f });
    return t;
}

// The path of an `#include "..."` line, or empty for any other line.
std::string quoted_include(const std::string& line)
{
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#')
        return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0)
        return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"')
        return {};
    const size_t end = line.find('"', i + 1);
    return end == std::string::npos ? std::string() : line.substr(i + 1, end - i - 1);
}

// "catalogue/ui/folder_tree.h" → "catalogue/ui"; "listview/list_view.h" → "listview".
std::string layer_of(const std::string& relative)
{
    const size_t slash = relative.find('/');
    if (slash == std::string::npos)
        return {};
    const std::string top = relative.substr(0, slash);
    if (relative.compare(slash + 1, 3, "ui/") == 0)
        return top + "/ui";
    return top;
}

bool is_ui(const std::string& layer)
{
    return layer.size() > 3 && layer.compare(layer.size() - 3, 3, "/ui") == 0;
}

std::string logic_of(const std::string& layer)
{
    return is_ui(layer) ? layer.substr(0, layer.size() - 3) : layer;
}

// Why `from` may not include `to`, or empty when it may.
std::string refusal(const std::string& from, const std::string& to, const std::map<std::string, Folders>& table)
{
    if (to.empty())
        return "includes by a path that names no folder";
    const std::string to_logic = logic_of(to);
    if (from == "cli" && (is_ui(to) || to == "app"))
        return "the command line has no windows";
    if (kFront.count(from) || kOutside.count(from))
        return kOutside.count(to_logic) && to_logic != from ? "includes a folder outside the program" : "";
    const std::string from_logic = logic_of(from);
    const auto row = table.find(from_logic);
    if (row == table.end())
        return "is a folder the layer table does not know";
    if (kFeatures.count(from_logic) && kFeatures.count(to_logic) && to_logic != from_logic)
        return "includes another feature (" + to_logic + "): what both need moves down a floor";
    // Windows build on the windows of the floors below them (a stored window place, the
    // folder tree); logic never includes windows.
    if (is_ui(to) && !is_ui(from))
        return "includes windows from logic";
    if (!row->second.count(to_logic))
        return "includes a layer above it or beside it";
    return "";
}

std::vector<std::string> layer_violations(const fs::path& root)
{
    const auto table = allowed_table();
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        if (it->is_directory()) {
            // Build folders, the repository and data folders hold no code of ours.
            if (name.rfind("build", 0) == 0 || name.front() == '.' || name == "fixtures" || name == "corpus")
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = p.extension().string();
        if (ext != ".h" && ext != ".cpp")
            continue;
        const std::string relative = fs::relative(p, root).generic_string();
        const std::string from = layer_of(relative);
        std::ifstream in(p);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            const std::string target = quoted_include(line);
            if (target.empty())
                continue;
            // The tests' own helpers sit beside them.
            if (from == "tests" && target.find('/') == std::string::npos)
                continue;
            const std::string why = refusal(from, layer_of(target), table);
            if (!why.empty())
                found.push_back(relative + ":" + std::to_string(n) + ": " + from + " " + why + ": \"" + target + "\"");
        }
    }
    return found;
}

} // namespace

TEST(IncludeLayers, EveryIncludePointsDownTheLayers)
{
    const std::vector<std::string> found = layer_violations(LN_SOURCE_DIR);
    std::string all;
    for (const std::string& f : found)
        all += f + "\n";
    EXPECT_TRUE(found.empty()) << all;
}

TEST(IncludeLayers, TheRulesThemselves)
{
    const auto table = allowed_table();
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
        const char* why = ""; // a part of the refusal, where its wording matters
    } const cases[] = {
        { "catalogue", "records", true },
        { "catalogue", "fontfile", true },
        { "records", "catalogue", false },
        { "persist", "fontfile", false },
        { "fontfile", "persist", false },
        { "settings", "persist", true },
        { "settings", "fontfile", true },
        { "persist", "settings", false },
        { "fontfile", "settings", false },
        { "catalogue", "settings", true },
        { "settings", "catalogue", false },
        { "catalogue", "outline", false },
        { "catalogue", "glyphs", false },
        { "glyphs", "catalogue", true },
        { "glyphs", "settings", true },
        { "glyphs", "outline", true },
        { "outline", "glyphs", false },
        { "outline", "listview", false },
        { "glyphs", "listview", false },
        { "glyphs", "export", false },
        { "outline", "export", false },
        { "export", "glyphs", true },
        { "export", "outline", true },
        { "export", "listview", false },
        { "export", "fontinfo", false },
        { "listview", "outline", true },
        { "listview", "glyphs", true },
        { "listview", "export", true },
        { "fontinfo", "export", true },
        { "fontinfo", "glyphs", true },
        { "compare", "glyphs", true },
        { "compare", "outline", true },
        { "looks", "settings", true },
        { "listview", "tags", false, "another feature" },
        { "fontinfo", "listview", false, "another feature" },
        { "compare", "fontinfo", false, "another feature" },
        { "looks", "tags", false, "another feature" },
        { "system", "looks", false, "another feature" },
        { "tags/ui", "listview", false, "another feature" },
        { "tags", "catalogue", true },
        { "tags", "outline", true },
        { "tags", "listview", false, "another feature" },
        { "tags", "tags/ui", false },
        { "tags/ui", "tags", true },
        { "fontinfo/ui", "fontinfo", true },
        { "fontinfo/ui", "glyphs", true },
        { "fontinfo/ui", "compare/ui", false },
        { "looks/ui", "looks", true },
        { "looks", "looks/ui", false },
        { "tags/ui", "settings/ui", true },
        { "tags", "settings/ui", false, "windows from logic" },
        { "settings/ui", "catalogue/ui", false, "above it" },
        { "cli", "tags", true },
        { "cli", "tags/ui", false },
        { "listview", "listview/ui", false },
        { "listview/ui", "listview", true },
        { "listview/ui", "catalogue/ui", true },
        { "app", "listview/ui", true },
        { "cli", "listview", true },
        { "cli", "glyphs", true },
        { "cli", "listview/ui", false },
        { "cli", "app", false },
        { "bench", "catalogue", true },
        { "catalogue", "tests", false },
        { "newfolder", "platform", false },
    };
    for (const Case& c : cases) {
        const std::string why = refusal(c.from, c.to, table);
        EXPECT_EQ(why.empty(), c.allowed) << c.from << " → " << c.to << ": " << why;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.from << " → " << c.to << ": " << why;
    }
}
