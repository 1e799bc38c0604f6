/*
 * Runs a font search in steps the caller drives. start resets the state and may empty the
 * catalogue, collect walks folders into candidates_, test checks one candidate against the chosen
 * tags and texts, and load_results gives results_ to the catalogue. run performs these steps in
 * that order and reports to a listener. F_DoBreak is checked between folders, during the file walk
 * through its callback, and between candidates, and a stop keeps whatever matched so far.
 */
#include "tags/find_by_name.h"

#include "catalogue/catalogue.h"
#include "catalogue/find_file.h"
#include "fontfile/logfont_cache.h"
#include "persist/tag_file.h"
#include "platform/file_names.h"
#include "records/resource_name.h"

#include <QLocale>

#include <algorithm>

namespace {

// A walk of a large tree tells its listener this often, so a window stays alive meanwhile.
constexpr int kFilesBetweenMessages = 64;

QString lower(const QString& s)
{
    // Both the search texts and the face names go through the current locale's lower-casing, so
    // they compare alike.
    return QLocale().toLower(s);
}

} // namespace

FindByName::FindByName(Catalogue& catalogue) : catalogue_(catalogue), tag_files_(std::make_unique<TagFileCache>()) {}

FindByName::~FindByName() = default;

QStringList FindByName::search_texts(const QString& memo)
{
    QStringList texts;
    QString text = memo;
    // Whatever line breaks a pasted text brings.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar brk : { QChar(u'\r'), QChar(0x2028), QChar(0x2029) })
        text.replace(brk, u'\n');
    for (const QString& line : text.split(u'\n'))
        if (!line.isEmpty())
            texts.append(lower(line));
    return texts;
}

bool FindByName::has_chosen_tags() const
{
    return std::any_of(chosen_.values.begin(), chosen_.values.end(), [](bool t) { return t; });
}

void FindByName::start()
{
    // Font files cannot join a list of installed fonts by name: the results replace it.
    cleared_ = clear_list || catalogue_.F_is_System_Fonts_List_Loaded();
    if (cleared_)
        catalogue_.Clear_List(true);
    F_DoBreak = false;
    candidates_.clear();
    results_.clear();
    // A new cache for each search, so tag files are read afresh.
    tag_files_ = std::make_unique<TagFileCache>();
}

bool FindByName::collect(const QString& folder, Listener* listener)
{
    if (F_DoBreak || file_kind(folder) != FileKind::Directory)
        return false;
    TFindFile4 search;
    search.SearchCallBack = [&](const QString&, int found, bool& DoBreak) {
        // found counts the files of this walk only, and candidate_count does not yet include them,
        // so the sum is a running total. It is reported on every 64th file. Copying the stop
        // request into DoBreak lets the walk end partway through a tree.
        if (listener && found % kFilesBetweenMessages == 0)
            listener->collected(candidate_count() + found);
        DoBreak = F_DoBreak;
    };
    search.find_fonts(folder, catalogue_.F_FontExtensions(), subfolders);
    candidates_.reserve(candidates_.size() + size_t(search.FoundList.size()));
    // The three found lists are read at the same index for each file.
    for (qsizetype i = 0; i < search.FoundList.size(); ++i) {
        QString dir = search.FoundListFolderNames[i];
        // The trailing delimiter is dropped to match the records, but a one-character folder such
        // as a root is kept whole.
        if (dir.size() > 1)
            dir.chop(1);
        candidates_.push_back({ std::move(dir), search.FoundListFileNamesOnly[i], search.FoundList[i] });
    }
    return true;
}

QString FindByName::candidate(qsizetype index) const
{
    return candidates_[size_t(index)].path;
}

QString FindByName::face_name(const QString& path, bool use_cache)
{
    return logfont_face_name(Get_Font_LogFont(Get_Font_Resource_Name(path), path, use_cache));
}

bool FindByName::tagged(const Candidate& c) const
{
    const TTagsSwithes carried = tag_files_->tags_of(c.dir, c.name);
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
        if (chosen_[k] && carried[k])
            return true;
    return false;
}

bool FindByName::text_occurs(const Candidate& c) const
{
    const QString face = lower(face_name(c.path, catalogue_.F_Use_LN_Cache()));
    return std::any_of(texts_.begin(), texts_.end(), [&](const QString& t) { return face.contains(t); });
}

bool FindByName::test(qsizetype index)
{
    const Candidate& c = candidates_[size_t(index)];
    bool match = false;
    // With no chosen tags and no texts, nothing matches; can_search reports that case beforehand.
    if (!has_chosen_tags())
        match = !texts_.isEmpty() && text_occurs(c);
    else // the tags come from a file read once per folder; a face name means opening the font
        match = tagged(c) && (texts_.isEmpty() || text_occurs(c));
    if (match)
        results_.append(c.path);
    return match;
}

bool FindByName::load_results()
{
    // A stop before any match leaves the catalogue as start left it. A stop after some matches
    // still loads those matches.
    if (F_DoBreak && results_.isEmpty())
        return false;
    // After loading files, the list no longer holds the installed fonts.
    catalogue_.set_System_Fonts_List_Loaded(false);
    catalogue_.Fill_List_From_FileList(results_, cleared_, false, false);
    return true;
}

void FindByName::run(const QStringList& folders, Listener& listener)
{
    start();
    listener.collecting();
    for (const QString& folder : folders) {
        if (F_DoBreak)
            break;
        // The result is ignored: a missing folder adds nothing, but the listener still hears the
        // count.
        collect(folder, &listener);
        listener.collected(candidate_count());
    }
    if (!F_DoBreak) {
        listener.testing(candidate_count());
        for (qsizetype i = 0; i < candidate_count() && !F_DoBreak; ++i) {
            if (test(i))
                listener.matched(results_.size());
            listener.tested(i);
        }
    }
    // Runs after a stop too, where load_results decides whether anything is loaded.
    load_results();
}
