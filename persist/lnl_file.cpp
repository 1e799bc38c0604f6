#include "persist/lnl_file.h"

#include "persist/lang_text_ids.h"
#include "persist/stored_path.h"
#include "persist/text_lines.h"
#include "platform/file_names.h"
#include "records/resource_name.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const QLatin1String kHeader5("LetternestList5");
const QLatin1String kHeader4("LetternestList4");
const QLatin1String kHeader3("LetternestList3");
const QLatin1String kStepPrefix("#step:");
constexpr qsizetype kStepDigits = 10;

// Longer paths cannot name a file here, so relocation does not try them; this also keeps a
// path of thousands of separators from costing thousands of lookups.
constexpr qsizetype kMaxPathChars = 4096;

// How many lines of records that name nothing are passed over before the caller is asked
// whether to go on: often enough for a window to stay responsive, rarely enough to cost nothing.
constexpr qsizetype kLinesBetweenAsks = 1 << 16;

// Field offsets within a record.
enum Offset : int {
    kPath = 0,
    kFontName = 1,
    kMatch = 2,
    kPercent = 3,
    kAspect = 4,
    kMatrixIndex = 5,
    kLogfont = 6,
    kResourceName = 8,
    kFaceName = 9,
    kFamilyName = 10,
    kFullName = 11,
    kStyleName = 12,
    kStyles = 13,
    kFontType = 14,
    kFontWidth = 17,
    kCyrillic = 18,
    kGlyphsCount = 19,
};

const QLatin1String kFromFont("*");

std::optional<int32_t> parse_int32(QStringView s)
{
    bool ok = false;
    const int v = s.toInt(&ok, 10);
    return ok ? std::optional<int32_t>(v) : std::nullopt;
}

int32_t int_or(QStringView s, int32_t fallback)
{
    return parse_int32(s).value_or(fallback);
}

uint32_t uint_or(QStringView s, uint32_t fallback)
{
    bool ok = false;
    const uint v = s.toUInt(&ok, 10);
    return ok ? v : fallback;
}

float float_or(QStringView s, float fallback)
{
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return fallback;
    return float(v);
}

// Written as -1 or 0; older writers and hand edits may have used any number or a word.
bool lenient_bool(QStringView s)
{
    bool ok = false;
    const qlonglong v = s.toLongLong(&ok, 10);
    if (ok)
        return v != 0;
    if (s.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return true;
}

// Lists written on Windows separate folders with backslashes.
QString with_forward_slashes(QString path)
{
    return path.replace(u'\\', u'/');
}

// 13 numbers separated by tabs, then a tab and the face name (which may hold tabs itself).
// False, and `lf` unchanged, when a number is missing or bad.
bool parse_logfont(QStringView line, LOGFONTW& lf)
{
    int32_t v[13];
    qsizetype start = 0;
    for (int i = 0; i < 13; ++i) {
        const qsizetype tab = line.indexOf(u'\t', start);
        if (tab < 0 && i < 12)
            return false;
        const qsizetype end = tab < 0 ? line.size() : tab;
        const auto n = parse_int32(line.sliced(start, end - start));
        if (!n)
            return false;
        v[i] = *n;
        start = tab < 0 ? line.size() : tab + 1;
    }
    lf.lfHeight = v[0];
    lf.lfWidth = v[1];
    lf.lfEscapement = v[2];
    lf.lfOrientation = v[3];
    lf.lfWeight = v[4];
    lf.lfItalic = uint8_t(v[5]);
    lf.lfUnderline = uint8_t(v[6]);
    lf.lfStrikeOut = uint8_t(v[7]);
    lf.lfCharSet = uint8_t(v[8]);
    lf.lfOutPrecision = uint8_t(v[9]);
    lf.lfClipPrecision = uint8_t(v[10]);
    lf.lfQuality = uint8_t(v[11]);
    lf.lfPitchAndFamily = uint8_t(v[12]);
    set_logfont_face_name(lf, line.sliced(start).toString());
    return true;
}

QString logfont_line(const LOGFONTW& lf)
{
    const QChar tab(u'\t');
    QString s;
    for (const long long v : { (long long)lf.lfHeight, (long long)lf.lfWidth, (long long)lf.lfEscapement,
                               (long long)lf.lfOrientation, (long long)lf.lfWeight, (long long)lf.lfItalic,
                               (long long)lf.lfUnderline, (long long)lf.lfStrikeOut, (long long)lf.lfCharSet,
                               (long long)lf.lfOutPrecision, (long long)lf.lfClipPrecision,
                               (long long)lf.lfQuality, (long long)lf.lfPitchAndFamily })
        s += QString::number(v) + tab;
    return s + logfont_face_name(lf);
}

// No path and no font name: nothing a user could recognise, find or load. A list of empty
// lines would otherwise become as many empty records.
bool record_names_nothing(QByteArrayView path, QByteArrayView font_name)
{
    // Spaces as QByteArrayView::trimmed takes them; asked for every line of a list of millions.
    const auto blank = [](QByteArrayView line) {
        return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    };
    return blank(path) && blank(font_name);
}

} // namespace

LnlReader::LnlReader(const QString& list_path, qsizetype max_records)
{
    list_dir_ = QDir::cleanPath(QFileInfo(list_path).absolutePath());
    if (!list_dir_.endsWith(u'/'))
        list_dir_ += u'/';
    auto lines = read_utf8_text_lines(list_path);
    if (!lines || lines->at_end())
        return;
    lines_ = std::move(*lines);
    const QString header = from_name_bytes(lines_.next());
    const bool known = header == kHeader5 || header == kHeader4 || header == kHeader3;
    if (const QString second = from_name_bytes(lines_.peek()); second.startsWith(kStepPrefix)) {
        step_ = int_or(QStringView(second).sliced(kStepPrefix.size()).left(kStepDigits), kLnlOldRecordLines);
        lines_.next();
    }
    // A step of 0 or below would never move on.
    valid_ = known && step_ >= 1;
    if (valid_ && more_records_than(max_records)) {
        too_many_records_ = true;
        valid_ = false;
    }
}

// Counting is a pass over the lines, so only a list whose lines could hold more records than
// `limit` is counted; it stops as soon as the count is past the limit.
bool LnlReader::more_records_than(qsizetype limit) const
{
    if ((line_count() - position()) / step_ <= limit)
        return false;
    TextLineReader lines = lines_; // shares the bytes
    const qsizetype rest = qsizetype(step_) - std::min(step_, 2);
    qsizetype records = 0;
    while (lines.size() - lines.position() >= step_) {
        const QByteArrayView path = lines.next();
        const QByteArrayView font_name = step_ > kFontName ? lines.next() : QByteArrayView();
        lines.skip(rest);
        if (!record_names_nothing(path, font_name) && ++records > limit)
            return true;
    }
    return false;
}

bool LnlReader::has_next() const
{
    return valid_ && qint64(position()) + qint64(step_) - 1 < qint64(line_count());
}

// Keeps the lines the reader has a use for; a longer record's other lines cost nothing.
void LnlReader::take_record()
{
    const int kept = std::min(step_, kLnlRecordLines);
    for (int i = 0; i < kept; ++i)
        record_[size_t(i)] = lines_.next();
    lines_.skip(qsizetype(step_) - kept);
}

bool LnlReader::names_nothing() const
{
    return record_names_nothing(record_[kPath], step_ > kFontName ? record_[kFontName] : QByteArrayView());
}

// Lines past the record's length read as empty, as if the older writer had left them blank.
QString LnlReader::field(int offset) const
{
    return offset < step_ ? from_name_bytes(record_[size_t(offset)]) : QString();
}

// The font at the same place relative to the list: the list and its fonts may have been
// moved or copied together to another disk or machine. `path` is resolved, so no candidate
// climbs out of the list's folder.
QString LnlReader::relocated_path(const QString& path)
{
    for (qsizetype sep = path.lastIndexOf(u'/'); sep >= 0; sep = sep > 0 ? path.lastIndexOf(u'/', sep - 1) : -1) {
        const qsizetype tail = path.size() - sep - 1;
        if (list_dir_.size() + tail > kMaxPathChars)
            break;
        const QString candidate = list_dir_ + path.sliced(sep + 1);
        if (candidate != path && is_file_at(candidate)) // `path` itself was looked up already
            return candidate;
    }
    return {};
}

// The fonts of a list lie in a few folders, and those of a list made on another machine mostly
// in folders that do not exist here: the folders looked at last are remembered, so the other
// fonts of a missing folder (and the places relocation tries for them) cost no lookup each.
bool LnlReader::is_file_at(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return is_regular_file(path);
    const QStringView folder = QStringView(path).left(std::max<qsizetype>(slash, 1));
    const auto known = std::find_if(known_folders_.begin(), known_folders_.end(),
        [&](const KnownFolder& f) { return f.path == folder; });
    if (known != known_folders_.end() && !known->exists)
        return false;
    if (is_regular_file(path))
        return true;
    if (known == known_folders_.end()) {
        KnownFolder& f = known_folders_[next_known_folder_++ % known_folders_.size()];
        f.path = folder.toString();
        f.exists = file_kind(f.path) == FileKind::Directory;
    }
    return false;
}

LnlRecord LnlReader::next(TagFileCache& tags, const std::function<bool()>& keep_going)
{
    qsizetype asked_at = position();
    while (has_next()) {
        take_record();
        if (!names_nothing())
            return read_record(tags);
        if (keep_going && position() - asked_at >= kLinesBetweenAsks) {
            if (!keep_going())
                break;
            asked_at = position();
        }
    }
    return {};
}

LnlRecord LnlReader::read_record(TagFileCache& tags)
{
    LnlRecord r;
    const QString stored = field(kPath);
    // A backslash is a folder separator in a list written on Windows, but here it may be part
    // of a name: the path as written is tried first.
    if (stored.contains(u'\\')) {
        r.path = resolve_stored_path(stored, list_dir_, Backslash::InName);
        r.file_exists = is_file_at(r.path);
    }
    if (!r.file_exists) {
        r.path = resolve_stored_path(stored, list_dir_);
        r.file_exists = is_file_at(r.path);
    }
    // The stored resource name belongs to the path as it was stored, with forward slashes; a
    // path that was resolved, relocated or kept its backslashes needs its own.
    bool path_as_stored = r.path == with_forward_slashes(stored);
    if (!r.file_exists) {
        if (QString moved = relocated_path(r.path); !moved.isEmpty()) {
            r.path = std::move(moved);
            r.file_exists = true;
            path_as_stored = false;
        }
    }

    r.fr = std::make_unique<TFontRec>();
    TFontRec& fr = *r.fr;
    StoredPathParts parts = split_stored_path(r.path);
    // Records of one folder share its name, as those of a folder load do.
    if (parts.dir != last_dir_)
        last_dir_ = std::move(parts.dir);
    fr.Dir = last_dir_;
    fr.FName = std::move(parts.name);

    if (!read_fields(r, path_as_stored)) {
        fr.Load_Error = true;
        // the rest of the record is not read, from the list or from the font
        r.file_exists = r.description_from_font = r.cyrillic_from_font = r.glyphs_from_font = false;
    }
    // No folder can hold a name with a NUL, so there are no tags to look for.
    if (!r.path.contains(QChar(0)))
        fr.Categories = tags.tags_of(fr.Dir, fr.FName);
    return r;
}

bool LnlReader::read_fields(LnlRecord& r, bool path_as_stored) const
{
    TFontRec& fr = *r.fr;
    if (step_ <= kLnlOldRecordLines || !path_as_stored) {
        fr.FFName_Corrected = Get_Font_Resource_Name(r.path);
    } else {
        fr.FFName_Corrected = with_forward_slashes(field(kResourceName));
        if (fr.FFName_Corrected.isEmpty())
            fr.FFName_Corrected = Get_Font_Resource_Name(r.path);
    }

    r.description_from_font = field(kFontName) == kFromFont;
    if (!r.description_from_font) {
        fr.LFontW = LOGFONTW();
        fr.LFontW.lfCharSet = DEFAULT_CHARSET;
        if (!parse_logfont(field(kLogfont), fr.LFontW))
            return false;
        fr.FontName = field(kFontName);
    }

    if (step_ >= 8) {
        TFont_Props& p = fr.Font_Props;
        p.FaceName = field(kFaceName);
        p.FamilyName = field(kFamilyName);
        p.FullName = field(kFullName);
        p.StyleName = field(kStyleName);
        p.Styles = uint_or(field(kStyles), 0);
        p.Font_Type = uint_or(field(kFontType), 0);
    }

    // Lists of 20-line records carry everything, so reading one opens no font file; only older
    // lists need the font for what they lack.
    r.cyrillic_from_font = step_ <= kCyrillic;
    r.glyphs_from_font = step_ <= kGlyphsCount;
    if (!r.cyrillic_from_font)
        fr.Font_Props.Is_Cyrillic = lenient_bool(field(kCyrillic));
    if (!r.glyphs_from_font)
        fr.GlyphsCount = int_or(field(kGlyphsCount), 0);

    fr.Glyphseek_Match = int_or(field(kMatch), 0);
    fr.Glyphseek_Percent = float_or(field(kPercent), 1);
    fr.Glyphseek_Aspect = float_or(field(kAspect), 0);

    // A record with no path at all (saved from the installed fonts) keeps its font name: it is
    // all that tells the user which font the row stood for.
    if (!r.file_exists) {
        fr.Load_Error = true;
        if (!r.path.isEmpty())
            fr.FontName.clear();
        fr.Font_Props.FaceName.clear();
        fr.Font_Props.FamilyName.clear();
        fr.Font_Props.FullName.clear();
    }
    return true;
}

namespace {

// A line break inside a field would shift every later record by a line.
QString one_line(const QString& s)
{
    if (!s.contains(u'\r') && !s.contains(u'\n'))
        return s;
    QString out = s;
    out.remove(u'\r');
    out.remove(u'\n');
    return out;
}

void append_record(QStringList& out, const TFontRec& fr, const QString& path, qsizetype index)
{
    const TFont_Props& p = fr.Font_Props;
    out << path
        << one_line(fr.FontName)
        << QString::number(fr.Glyphseek_Match)
        << QString::number(double(fr.Glyphseek_Percent), 'g', 15)
        << QString::number(double(fr.Glyphseek_Aspect), 'g', 15)
        << QString::number(index)
        << one_line(logfont_line(fr.LFontW))
        << QString()
        << one_line(fr.FFName_Corrected)
        << one_line(p.FaceName)
        << one_line(p.FamilyName)
        << one_line(p.FullName)
        << one_line(p.StyleName)
        << QString::number(p.Styles)
        << QString::number(p.Font_Type)
        << QString()
        << QString()
        << QString::number(fr.Font_Width_Curr)
        << QLatin1String(p.Is_Cyrillic ? "-1" : "0")
        << QString::number(fr.GlyphsCount);
}

} // namespace

QString left_out_message(int left_out)
{
    return lang_string(LangText::FontsLeftOutOfList).arg(left_out);
}

QString too_many_records_message(const QString& list_file)
{
    return lang_string(LangText::ListHasTooManyFonts).arg(QDir::toNativeSeparators(list_file), QLocale().toString(kMaxListRecords));
}

LnlSaveResult Save_LNL(const QString& FName, std::span<const std::unique_ptr<TFontRec>> Matrix_Orig, bool Sel_Only,
                       bool Append_to_List, const std::function<void(const QString& list_file)>& on_incompatible_append)
{
    LnlSaveResult result;
    QStringList out;
    if (Append_to_List && path_exists(FName)) {
        auto existing = read_default_encoding_lines(FName);
        if (existing && !existing->isEmpty() && existing->front() == kHeader5)
            existing = read_utf8_lines(FName);
        if (!existing) { // never replace a list we could not read
            result.error = QStringLiteral("the list to add to cannot be read");
            return result;
        }
        const bool compatible = existing->size() > 1 && existing->at(0) == kHeader5
            && existing->at(1).startsWith(kStepPrefix)
            && int_or(QStringView(existing->at(1)).sliced(kStepPrefix.size()).left(kStepDigits), -1) == kLnlRecordLines;
        if (!compatible) {
            if (on_incompatible_append)
                on_incompatible_append(FName);
            result.written = true;
            return result;
        }
        out = std::move(*existing);
    } else {
        out << kHeader5 << kStepPrefix + QString::number(kLnlRecordLines);
    }

    for (size_t i = 0; i < Matrix_Orig.size(); ++i) {
        const TFontRec* fr = Matrix_Orig[i].get();
        if (!fr || (Sel_Only && !fr->Sel))
            continue;
        const QString path = record_file_path(*fr);
        if (path.contains(u'\r') || path.contains(u'\n')) {
            ++result.left_out;
            continue;
        }
        append_record(out, *fr, path, qsizetype(i));
    }
    result.written = write_utf8_lines(FName, out, &result.error);
    return result;
}
