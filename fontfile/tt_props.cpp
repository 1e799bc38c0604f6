/*
 * Reads the Windows-platform strings of a font's 'name' table straight from a device.
 * find_name_table walks the sfnt table directory to the 'name' table's offset. Read_TT_Props then
 * scans the name records once, keeping at most one record per name ID below 21, and only
 * afterwards seeks to and decodes the strings it kept. BigEndianReader wraps the device so a short
 * read comes back as nullopt or false rather than a partial value. The file-name overloads open
 * the file read-only and supply the system language.
 */
#include "fontfile/tt_props.h"

#include "platform/byte_reader.h"
#include "platform/read_only_device.h"
#include "platform/system_language.h"
#include "platform/utf16be_text.h"

#include <optional>
#include <vector>

namespace {

constexpr uint16_t kEnglishUS = 0x0409;
constexpr uint16_t kPlatformWindows = 3;
constexpr int kNameIds = 21;

class BigEndianReader {
public:
    explicit BigEndianReader(QIODevice& dev) : dev_(dev) { }

    // Negative positions are refused without asking the device.
    bool seek(qint64 pos) { return pos >= 0 && dev_.seek(pos); }
    qint64 pos() const { return dev_.pos(); }
    bool read(char* buf, qint64 n) { return dev_.read(buf, n) == n; }
    std::optional<uint16_t> u16()
    {
        uint8_t b[2];
        if (!read(reinterpret_cast<char*>(b), 2))
            return std::nullopt;
        return ByteReader(b).be16(0);
    }
    std::optional<uint32_t> u32()
    {
        uint8_t b[4];
        if (!read(reinterpret_cast<char*>(b), 4))
            return std::nullopt;
        return ByteReader(b).be32(0);
    }

private:
    QIODevice& dev_;
};

struct NameRecord {
    uint16_t lang;
    uint16_t name_id;
    uint16_t length;
    qint64 string_pos;
};

bool tag_is_name(uint32_t tag)
{
    // compared without regard to case
    const char c[4] = { char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag) };
    return QByteArray(c, 4).compare("name", Qt::CaseInsensitive) == 0;
}

// Finds the 'name' table; nullopt for files that are not plain sfnt fonts.
std::optional<qint64> find_name_table(BigEndianReader& in)
{
    const auto version = in.u32();
    const auto num_tables = in.u16();
    // 0x00010000 marks TrueType outlines and OTTO marks CFF outlines; any other header, such as a
    // font collection's, gives nullopt.
    if (!version || !num_tables || (*version != 0x00010000 && *version != 0x4F54544F /* OTTO */))
        return std::nullopt;
    // Directory entries start at byte 12, after the version, the table count and the three search
    // fields.
    if (!in.seek(12))
        return std::nullopt;
    for (int i = 0; i < *num_tables; ++i) {
        const auto tag = in.u32();
        const auto checksum = in.u32();
        const auto offset = in.u32();
        const auto length = in.u32();
        // A directory cut short ends the search. The values are only checked for having been read,
        // so a zero checksum or offset is still accepted.
        if (!tag || !checksum || !offset || !length)
            return std::nullopt;
        if (tag_is_name(*tag))
            return qint64(*offset);
    }
    return std::nullopt;
}

} // namespace

TT_Props_Rec Read_TT_Props(QIODevice& file, uint16_t SysLang)
{
    TT_Props_Rec r;
    BigEndianReader in(file);
    const auto table = find_name_table(in);
    if (!table || !in.seek(*table))
        return r;
    const auto format = in.u16();
    const auto count = in.u16();
    const auto string_offset = in.u16();
    if (!format || !count || !string_offset || *format != 0)
        return r;

    // First decide which record each name ID keeps, then read only those strings: a hostile
    // table of 65,535 long records costs one pass over the records, not gigabytes of text.
    const qint64 file_size = file.size();
    std::array<std::optional<NameRecord>, kNameIds> kept;
    for (int i = 0; i < *count; ++i) {
        const auto platform = in.u16();
        const auto encoding = in.u16();
        const auto lang = in.u16();
        const auto name_id = in.u16();
        const auto length = in.u16();
        const auto offset = in.u16();
        if (!platform || !encoding || !lang || !name_id || !length || !offset)
            break;
        if (*platform != kPlatformWindows)
            continue;
        // String offsets count from the string storage, which itself counts from the table start:
        // a table at 1000, storage at 200 and a record offset of 30 give 1230.
        const qint64 string_pos = *table + *string_offset + *offset;
        if (string_pos + *length > file_size)
            break; // a short read ends the whole reading
        // Name IDs of 21 and above are dropped only after the bounds check, so an out-of-range
        // string under any name ID still ends the scan.
        if (*name_id >= kNameIds)
            continue;
        auto& k = kept[*name_id];
        // A record replaces the kept one when nothing is kept yet, when it is in the system
        // language (so the last such record wins), or when the kept one is neither the system
        // language nor US English. US English thus displaces other languages, but never a
        // system-language record.
        if (!k || *lang == SysLang || (k->lang != SysLang && k->lang != kEnglishUS))
            k = NameRecord { *lang, *name_id, *length, string_pos };
    }

    QByteArray buf;
    // Strings are read in name-ID order, one seek each. A failed seek or short read stops here,
    // and the strings already read are kept.
    for (const auto& k : kept) {
        if (!k)
            continue;
        buf.resize(k->length);
        if (!in.seek(k->string_pos) || !in.read(buf.data(), k->length))
            break;
        r.Text[k->name_id] = utf16be_text(buf);
        r.LangID[k->name_id] = k->lang;
    }
    return r;
}

TT_Props_Rec Read_TT_Props(const QString& FileName, uint16_t SysLang)
{
    ReadOnlyFileDevice file(ReadOnlyFile::open(FileName));
    if (!file.isOpen())
        return {};
    return Read_TT_Props(file, SysLang);
}

TT_Props_Rec Read_TT_Props(const QString& FileName)
{
    return Read_TT_Props(FileName, system_language_id());
}
