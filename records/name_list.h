#pragma once
// A process-wide list of names compared without regard to case, read by the loading workers
// while the user-interface thread may rebuild it.

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class NameList {
public:
    bool contains(const QString& name) const;
    // Replaces the whole list at once; readers see either the old or the new one.
    void assign(const QStringList& names);
    QStringList names() const;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const QSet<QString>> folded_ = std::make_shared<const QSet<QString>>();
    std::shared_ptr<const QStringList> names_ = std::make_shared<const QStringList>();
};

// Face names of the fonts installed for all users (family + " " + style here).
NameList& Installed_Font_Names();
// The families of the installed fonts: what a record listed by name alone is known by.
NameList& Installed_Font_Families();
// Full paths of the font files the system itself needs.
NameList& System_Font_Files();
