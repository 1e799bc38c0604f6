#pragma once
// Fonts in folders for the tag tests: empty files named like fonts (the tag commands never
// open them), tag files beside them, a catalogue loaded from them as the window loads it, and
// the check that every record's switches are what its folder's tag file says.

#include "catalogue/catalogue.h"
#include "persist/tag_file.h"
#include "tags/tags_state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

// How often a signal came; the connection ends with the counter.
class SignalCount {
public:
    template <typename Sender, typename Signal>
    SignalCount(Sender* sender, Signal signal)
    {
        QObject::connect(sender, signal, &context_, [this] { ++n_; });
    }
    int count() const { return n_; }

private:
    QObject context_;
    int n_ = 0;
};

inline QString tag_list(const TTagsSwithes& tags)
{
    QStringList on;
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
        if (tags[k])
            on << QString::number(k);
    return on.join(u',');
}

// Every record reads back from its tag file exactly what it holds.
inline ::testing::AssertionResult memory_equals_files(const Catalogue& c)
{
    for (const auto& fr : c.Matrix_Orig) {
        if (!fr)
            continue;
        const TTagsSwithes stored = Load_TagsSwithes_of_File(fr->Dir, fr->FName);
        if (stored != fr->Categories)
            return ::testing::AssertionFailure() << record_file_path(*fr).toStdString() << " holds {"
                                                 << tag_list(fr->Categories).toStdString() << "}, its file says {"
                                                 << tag_list(stored).toStdString() << "}";
    }
    return ::testing::AssertionSuccess();
}

class TaggedFonts : public ::testing::Test {
protected:
    // A folder holding empty font files, with a tag file when `tag_file` is given.
    QString folder(const QString& name, std::initializer_list<const char*> fonts, const QByteArray& tag_file = {})
    {
        const QString dir = tmp.filePath(name);
        EXPECT_TRUE(QDir().mkpath(dir));
        for (const char* font : fonts) {
            QFile f(dir + u'/' + QLatin1String(font));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << font;
        }
        if (!tag_file.isEmpty()) {
            QFile f(dir + u'/' + kTagFileName);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(tag_file);
        }
        return dir;
    }

    // A tag file no one can write, not even root: a folder in its place.
    static void block_tag_file(const QString& dir)
    {
        QFile::remove(dir + u'/' + kTagFileName);
        ASSERT_TRUE(QDir(dir).mkdir(kTagFileName));
    }

    void load(const QStringList& paths) { c.Fill_List_From_FileList(paths, true, false, false); }

    PFontRec rec(const QString& folder_name, const char* font) const
    {
        for (const auto& fr : c.Matrix_Orig)
            if (fr && fr->FName == QLatin1String(font) && QDir(fr->Dir).dirName() == folder_name)
                return fr.get();
        ADD_FAILURE() << "no record " << folder_name.toStdString() << "/" << font;
        return nullptr;
    }

    void select_all()
    {
        for (PFontRec fr : c.Matrix)
            c.set_Sel(fr, true);
    }

    // The displayed fonts as "folder/name", in display order.
    QStringList shown() const
    {
        QStringList out;
        for (PFontRec fr : c.Matrix)
            out << QDir(fr->Dir).dirName() + u'/' + fr->FName;
        return out;
    }

    QTemporaryDir tmp;
    Catalogue c;
    TagsState tags { c, [](int) { return 0; } };
};
