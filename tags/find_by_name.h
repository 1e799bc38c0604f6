#pragma once
// Finding fonts by face name and tags: the font files of chosen folders are collected, each is
// tested against the search texts (substrings of its lower-cased face name, any one of them)
// and the chosen tags (any one of them), and the matches are loaded into the catalogue. No
// windows: the find window drives the steps and lets messages through between them, so it
// repaints and a click on its button can raise the stop request.

#include "records/tags_switches.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Catalogue;
class TagFileCache;

class FindByName {
public:
    // What a search tells while it runs; every call is a point where a window lets messages
    // through. The defaults do nothing.
    class Listener {
    public:
        virtual void collecting() {}
        // After each folder, and every few files while a large folder tree is walked.
        virtual void collected(qsizetype /*candidates*/) {}
        virtual void testing(qsizetype /*candidates*/) {}
        virtual void matched(qsizetype /*results*/) {}
        // After candidate `index` was tested.
        virtual void tested(qsizetype /*index*/) {}

    protected:
        ~Listener() = default;
    };

    explicit FindByName(Catalogue& catalogue);
    ~FindByName();
    FindByName(const FindByName&) = delete;
    FindByName& operator=(const FindByName&) = delete;

    // --- what to find
    // Every non-empty line of `memo`, lower-cased, is a search text.
    static QStringList search_texts(const QString& memo);
    void set_texts(const QString& memo) { texts_ = search_texts(memo); }
    const QStringList& texts() const { return texts_; }
    void set_chosen_tags(const TTagsSwithes& tags) { chosen_ = tags; }
    const TTagsSwithes& chosen_tags() const { return chosen_; }
    bool has_chosen_tags() const;
    // Whether a search could find anything at all: a search text or a chosen tag.
    bool can_search() const { return !texts_.isEmpty() || has_chosen_tags(); }
    // "Clear list before start" and "Subfolders". A list of installed fonts is replaced by
    // the results either way: font files cannot join it.
    bool clear_list = true;
    bool subfolders = true;

    // The stop request, looked at between folders, collected files and candidates.
    bool F_DoBreak = false;

    // --- the steps, in order
    // Empties the catalogue when asked, forgets the last search and clears the stop request.
    void start();
    // Appends the font files of `folder` (and its subfolders when asked) to the candidates;
    // false when it is not an existing folder. `listener` hears every few files found.
    bool collect(const QString& folder, Listener* listener = nullptr);
    // Tests candidate `index`; a match is appended to the results.
    bool test(qsizetype index);
    // The results into the catalogue, unless the search was stopped before anything matched.
    // False when nothing was loaded for that reason.
    bool load_results();

    // All steps over `folders`, telling `listener`; stops early on F_DoBreak.
    void run(const QStringList& folders, Listener& listener);

    qsizetype candidate_count() const { return qsizetype(candidates_.size()); }
    QString candidate(qsizetype index) const;
    const QStringList& results() const { return results_; }
    // The search ended on a stop request.
    bool stopped() const { return F_DoBreak; }

    // The face name a candidate is matched by: that of the font's logical-font description,
    // empty when the file cannot be read.
    static QString face_name(const QString& path, bool use_cache);

private:
    struct Candidate {
        QString dir; // without the trailing delimiter, as records hold it
        QString name;
        QString path;
    };
    bool tagged(const Candidate& c) const;
    bool text_occurs(const Candidate& c) const;

    Catalogue& catalogue_;
    QStringList texts_;
    TTagsSwithes chosen_;
    bool cleared_ = false; // the effective "clear list", decided at the start
    std::vector<Candidate> candidates_;
    QStringList results_;
    // Each folder's tag file is read once per search: the window is modal, so no tag changes
    // while it runs.
    std::unique_ptr<TagFileCache> tag_files_;
};
