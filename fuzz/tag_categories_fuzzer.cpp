// Feeds arbitrary text to the tag category reader as stored key=value lines, and checks that
// what it read is written back and read again unchanged.
#include "tags/tag_categories.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
    const RandomBelow fixed = [](int) { return 7; };
    TTagsCategories cats;
    init_TagsCategories(cats, fixed);
    Load_TagsCategories(cats, lines);
    TTagsCategories again;
    init_TagsCategories(again, fixed);
    Load_TagsCategories(again, TagsCategories_key_list(cats));
    for (int k = 1; k <= 30; ++k) {
        const TTagRec& a = cats[size_t(k)];
        const TTagRec& b = again[size_t(k)];
        if (a.capt.isEmpty() || a.capt != b.capt || a.color != b.color || a.visible != b.visible || a.bmp.size() != QSize(16, 16))
            std::abort();
    }
    return 0;
}
