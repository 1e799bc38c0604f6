#include "catalogue/sorting.h"

#include "catalogue/catalogue.h"
#include "platform/file_names.h"

#include <QDateTime>

#include <algorithm>

std::optional<SortKey> sort_key_of(int SortBy)
{
    if (SortBy < int(SortKey::FileName) || SortBy > int(SortKey::Date))
        return std::nullopt;
    return SortKey(SortBy);
}

QString date_stamp(std::optional<qint64> modified_ns)
{
    if (!modified_ns)
        return QStringLiteral("0000 00 00 00 00 00 000");
    // UTC: local time would repeat an hour when the clocks go back.
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(*modified_ns / 1000000, Qt::UTC);
    return t.toString(QStringLiteral("yyyy MM dd hh mm ss zzz"));
}

namespace {

QString hex8(int32_t v)
{
    return QStringLiteral("%1").arg(uint32_t(v), 8, 16, QLatin1Char('0')).toUpper();
}

// The extension with its dot, or "" when the name has none.
QString extension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

QString sort_key(const TFontRec& fr, SortKey key, const QString& stamp)
{
    // The parts are compared one after the other: a mark below every character of a name
    // stands between them, so "Arial" comes before "Arial Black" and the fonts of folder "/a"
    // stay together ahead of those of "/a2", rather than the end of one part being compared
    // with the start of the next.
    const QChar end_of_part(1);
    const auto by_name = [&] { return fr.FontName + end_of_part + fr.Dir + end_of_part + fr.FName; };
    switch (key) {
    case SortKey::FileName:
        return fr.FName + end_of_part + fr.Dir;
    case SortKey::Directory:
        return fr.Dir + end_of_part + fr.FName;
    case SortKey::Extension:
        return extension(fr.FName) + end_of_part + fr.Dir + end_of_part + fr.FName;
    case SortKey::FontName:
        return by_name();
    case SortKey::GlyphseekMatch:
        return hex8(fr.Glyphseek_Match) + end_of_part + by_name();
    case SortKey::Cyrillic:
        return (fr.Font_Props.Is_Cyrillic ? QStringLiteral("0") : QStringLiteral("-1")) + end_of_part + by_name();
    case SortKey::Width:
        return (fr.Font_Width_Curr < 1 ? QStringLiteral("FFFFFFFF") : hex8(fr.Font_Width_Curr)) + end_of_part + by_name();
    case SortKey::Date:
        return stamp + end_of_part + by_name();
    }
    return by_name();
}

void fold_sort_key(QString& key)
{
    for (QChar& c : key)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
}

void Catalogue::Sort_List(int SortBy, const std::function<int32_t(TFontRec&)>& remeasure)
{
    const auto key = sort_key_of(SortBy);
    if (!key)
        return;
    emit busy(true);
    std::vector<PFontRec> shown;
    {
        const Edit edit(*this, Edit::Rewrite);
        std::vector<PFontRec> records;
        records.reserve(Matrix_Orig.size());
        for (const auto& fr : Matrix_Orig)
            if (fr)
                records.push_back(fr.get());
        if (remeasure) {
            // The progress bar repaints itself as it moves: no message runs while the
            // arrays are open.
            emit progress_started(int(records.size()));
            for (size_t i = 0; i < records.size(); ++i) {
                records[i]->Font_Width_Curr = remeasure(*records[i]);
                emit progress_moved(int(i));
            }
            emit progress_ended();
        }
        struct Keyed {
            QString key;
            PFontRec fr;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(records.size());
        for (PFontRec fr : records) {
            // Time stamps are read once per record, not once per comparison.
            const bool has_file = !fr->Dir.isEmpty() && !fr->FName.isEmpty();
            const QString stamp
                = *key == SortKey::Date ? date_stamp(has_file ? modified_ns(record_file_path(*fr)) : std::nullopt) : QString();
            keyed.push_back({ sort_key(*fr, *key, stamp), fr });
            fold_sort_key(keyed.back().key);
        }
        // Stable: records with equal keys (one file loaded twice) keep the order they had.
        if (*key == SortKey::Date)
            std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return b.key < a.key; });
        else
            std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });

        std::vector<std::unique_ptr<TFontRec>> sorted;
        sorted.reserve(keyed.size());
        auto& all = Matrix_Orig.edit();
        for (const Keyed& k : keyed) {
            std::unique_ptr<TFontRec>& owner = all[size_t(k.fr->idx_MatrixOrig)];
            k.fr->idx_MatrixOrig = int32_t(sorted.size());
            sorted.push_back(std::move(owner));
            if (shown_by_filters(*k.fr))
                shown.push_back(k.fr);
        }
        all = std::move(sorted);
    }
    // The filter showing keeps showing what it finds, now in the new order: it judged the
    // records again, with what has been read of them since.
    if (shown_filter_.needs == FilterNeeds::Properties)
        set_coverage(read_coverage());
    display(std::move(shown));
    emit busy(false);
}
