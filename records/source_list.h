#pragma once
// A list of paths compared without regard to case, as the catalogue's source lists and the
// path history keep them.

#include <QString>
#include <QStringList>

class SourceList {
public:
    bool contains(const QString& s) const { return items_.contains(s, Qt::CaseInsensitive); }
    void append(const QString& s) { items_.append(s); }
    void insert_front(const QString& s) { items_.prepend(s); }
    // Removes the first entry equal to `s` without regard to case.
    void remove(const QString& s)
    {
        for (qsizetype i = 0; i < items_.size(); ++i)
            if (items_[i].compare(s, Qt::CaseInsensitive) == 0) {
                items_.removeAt(i);
                return;
            }
    }
    void assign_single(const QString& s) { items_ = QStringList { s }; }
    void truncate(qsizetype n)
    {
        if (items_.size() > n)
            items_.resize(n);
    }
    void sort() { items_.sort(Qt::CaseInsensitive); }
    void clear() { items_.clear(); }
    bool isEmpty() const { return items_.isEmpty(); }
    qsizetype size() const { return items_.size(); }
    const QString& operator[](qsizetype i) const { return items_[i]; }
    const QStringList& items() const { return items_; }

private:
    QStringList items_;
};
