#include "catalogue/find_file.h"

#include "platform/file_names.h"

#include <QSet>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

bool match_wildcards(QStringView pattern, QStringView name)
{
    // Iterative matching with one backtrack point per '*': linear for the patterns we use.
    qsizetype p = 0, n = 0, star = -1, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// As on Windows, a pattern ending in ".*" takes a name with or without an extension: "abc.*"
// finds "abc" too, and "*.*" every file.
bool match_folded(QStringView pattern, QStringView name)
{
    if (pattern.endsWith(u".*") && match_wildcards(pattern.chopped(2), name))
        return true;
    return match_wildcards(pattern, name);
}

// Entries sorted at one go before the walk asks again whether to go on.
constexpr size_t kSortRun = 1024;

struct Entry {
    QString name;
    QString folded;
    bool is_dir;
};

bool matches_any(const QStringList& patterns, const QString& folded)
{
    for (const QString& p : patterns)
        if (!p.isEmpty() && match_folded(p, folded))
            return true;
    return false;
}

// A folder's files and subfolders in name order without regard to case (exact order breaks
// ties), so every file system lists the same way. A link whose name matches a pattern counts
// as a file without asking where it points (a font folder of links is common and stat-ing each
// one would cost more than the whole walk); other links are followed to find subfolders.
// `keep_going` is asked after every entry and between the steps of the sort (a folder of
// 50,000 entries sorted at one go would hold a window too long); once it says no, the listing
// ends unsorted.
template <typename KeepGoing>
std::vector<Entry> list_folder(const QString& dir, const QStringList& patterns, bool SubDirs, std::set<std::pair<dev_t, ino_t>>& visited,
    KeepGoing&& keep_going)
{
    std::vector<Entry> entries;
    const QByteArray local = to_name_bytes(dir);
    DIR* d = ::opendir(local.constData());
    if (!d)
        return entries;
    // A folder reached twice (through a link) is not walked again: no endless loops.
    struct stat self {};
    if (::fstat(::dirfd(d), &self) == 0 && !visited.insert({ self.st_dev, self.st_ino }).second) {
        ::closedir(d);
        return entries;
    }
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        QString name = from_name_bytes(n);
        QString folded = name.toCaseFolded();
        bool is_dir = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN || (e->d_type == DT_LNK && SubDirs && !matches_any(patterns, folded))) {
            struct stat st {};
            if (::stat((local + n).constData(), &st) == 0)
                is_dir = S_ISDIR(st.st_mode);
        }
        entries.push_back({ std::move(name), std::move(folded), is_dir });
        if (!keep_going()) {
            ::closedir(d);
            return entries;
        }
    }
    ::closedir(d);
    const auto before = [](const Entry& a, const Entry& b) {
        const int c = a.folded.compare(b.folded);
        return c != 0 ? c < 0 : a.name < b.name;
    };
    // Runs sorted one by one, then merged pair by pair.
    const auto at = [&](size_t i) { return entries.begin() + std::ptrdiff_t(std::min(i, entries.size())); };
    for (size_t i = 0; i < entries.size(); i += kSortRun) {
        std::sort(at(i), at(i + kSortRun), before);
        if (!keep_going())
            return entries;
    }
    for (size_t width = kSortRun; width < entries.size(); width *= 2)
        for (size_t i = 0; i + width < entries.size(); i += 2 * width) {
            std::inplace_merge(at(i), at(i + width), at(i + 2 * width), before);
            if (!keep_going())
                return entries;
        }
    return entries;
}

} // namespace

bool wildcard_match(const QString& pattern, const QString& name)
{
    if (pattern.isEmpty())
        return false;
    return match_folded(pattern.toCaseFolded(), name.toCaseFolded());
}

void TFindFile4::find(const QString& Dir, const QString& Extensions, bool SubDirs)
{
    FoundList.clear();
    FoundListFolderNames.clear();
    FoundListFileNamesOnly.clear();
    fAborted = false;

    QStringList patterns = Extensions.split(u';');
    for (QString& p : patterns)
        p = p.toCaseFolded();

    // One walk of the tree serves every pattern; each pattern keeps its own list of matches,
    // in the order a walk for that pattern alone would find them.
    struct Match {
        QString folder;
        QString name;
    };
    std::vector<std::vector<Match>> matches(size_t(patterns.size()));
    int found = 0;
    std::set<std::pair<dev_t, ino_t>> visited;

    QString root = Dir;
    if (!root.endsWith(u'/'))
        root += u'/';
    std::vector<QString> pending { root }; // folders still to walk, the next one at the back
    while (!pending.empty() && !fAborted) {
        const QString folder = std::move(pending.back());
        pending.pop_back();
        const auto keep_going = [&] {
            if (WalkCallBack)
                WalkCallBack(folder, fAborted);
            return !fAborted;
        };
        if (!keep_going())
            break;
        const std::vector<Entry> entries = list_folder(folder, patterns, SubDirs, visited, keep_going);
        if (fAborted)
            break;
        std::vector<QString> subfolders;
        for (const Entry& e : entries) {
            if (!keep_going())
                break;
            if (e.is_dir) {
                if (SubDirs && !e.name.startsWith(u'.'))
                    subfolders.push_back(folder + e.name + u'/');
                continue;
            }
            for (qsizetype p = 0; p < patterns.size() && !fAborted; ++p) {
                if (patterns[p].isEmpty() || !match_folded(patterns[p], e.folded))
                    continue;
                matches[size_t(p)].push_back({ folder, e.name });
                ++found;
                if (SearchCallBack)
                    SearchCallBack(e.name, found, fAborted);
            }
            if (fAborted)
                break;
        }
        // Depth first: the first subfolder is walked next.
        pending.insert(pending.end(), std::make_move_iterator(subfolders.rbegin()), std::make_move_iterator(subfolders.rend()));
    }

    FoundList.reserve(found);
    FoundListFolderNames.reserve(found);
    FoundListFileNamesOnly.reserve(found);
    for (const auto& list : matches)
        for (const Match& m : list) {
            FoundList.append(m.folder + m.name);
            FoundListFolderNames.append(m.folder);
            FoundListFileNamesOnly.append(m.name);
        }
}

void TFindFile4::find_fonts(const QString& Dir, const QString& Extensions, bool SubDirs)
{
    find(Dir, Extensions, SubDirs);
    const QLatin1StringView pfm(".pfm"), pfb(".pfb");
    QSet<QString> paired; // path without the extension, of every .pfm found
    for (const QString& path : std::as_const(FoundList))
        if (path.endsWith(pfm, Qt::CaseInsensitive))
            paired.insert(path.chopped(pfm.size()));
    if (paired.isEmpty())
        return;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < FoundList.size(); ++i) {
        const QString& path = FoundList[i];
        if (path.endsWith(pfb, Qt::CaseInsensitive) && paired.contains(path.chopped(pfb.size())))
            continue;
        if (kept != i) {
            FoundList[kept] = std::move(FoundList[i]);
            FoundListFolderNames[kept] = std::move(FoundListFolderNames[i]);
            FoundListFileNamesOnly[kept] = std::move(FoundListFileNamesOnly[i]);
        }
        ++kept;
    }
    FoundList.resize(kept);
    FoundListFolderNames.resize(kept);
    FoundListFileNamesOnly.resize(kept);
}
