/*
 * Keeps the names as immutable shared snapshots. assign builds the new set and list outside the
 * lock and swaps only the pointers under it, and contains copies the pointer under the lock and
 * then searches without holding it.
 */
#include "records/name_list.h"

bool NameList::contains(const QString& name) const
{
    std::shared_ptr<const QSet<QString>> set;
    {
        std::lock_guard lock(mutex_);
        set = folded_;
    }
    // The local pointer keeps this snapshot alive even if assign replaces it meanwhile.
    return set->contains(name.toCaseFolded());
}

void NameList::assign(const QStringList& names)
{
    QSet<QString> folded;
    folded.reserve(names.size());
    for (const QString& n : names)
        folded.insert(n.toCaseFolded());
    auto set = std::make_shared<const QSet<QString>>(std::move(folded));
    auto list = std::make_shared<const QStringList>(names);
    std::lock_guard lock(mutex_);
    folded_ = std::move(set);
    names_ = std::move(list);
}

QStringList NameList::names() const
{
    std::lock_guard lock(mutex_);
    return *names_;
}

NameList& Installed_Font_Names()
{
    // Each list is created on first use, with thread-safe static initialization.
    static NameList list;
    return list;
}

NameList& Installed_Font_Families()
{
    static NameList list;
    return list;
}

NameList& System_Font_Files()
{
    static NameList list;
    return list;
}
