/*
 * Keeps the tag table in step with the settings. init_TagsCategories gives each tag a random
 * colour, a default caption and an icon, apply_default_tag_colors overrides tags 1 to 10,
 * Load_TagsCategories lays the stored keys over that, and TagsCategories_key_list writes them out.
 * They are meant to run in that order, because Load keeps the existing colour when no stored
 * colour is readable. Every colour change is followed by TagsCategories_Color_To_BMP, so bmp
 * matches color.
 */
#include "tags/tag_categories.h"

#include "persist/key_values.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <iterator>
#include <optional>

namespace {

constexpr int kIconSize = 16;

// 1 to 8 hex digits; a "$" in front is allowed too (older files wrote one).
std::optional<TAlphaColor> decode_argb(QStringView s)
{
    s = s.trimmed();
    // "$1A2B3C" and " 1A2B3C " read alike.
    if (s.startsWith(u'$'))
        s = s.sliced(1);
    return decode_hex32(s);
}

QString key(const char* name, int k)
{
    return QLatin1String(name) + QString::number(k);
}

} // namespace

QString default_tag_caption(int k)
{
    // Tag 1 gives "Star" and tag 12 gives "Tag_12".
    return k == 1 ? QStringLiteral("Star") : QStringLiteral("Tag_") + QString::number(k);
}

QImage tag_icon(TAlphaColor color)
{
    QImage bmp(kIconSize, kIconSize, QImage::Format_ARGB32);
    bmp.fill(Qt::transparent);
    QPainter p(&bmp);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(color));
    // Corner 5 x 5: an ellipse of that size at each corner, so radius 2.5.
    p.drawRoundedRect(QRectF(0, 0, kIconSize - 1, kIconSize - 1), 2.5, 2.5);
    return bmp;
}

QImage faded_tag_icon(TAlphaColor color)
{
    // Keeps the RGB part and sets the alpha to 70 (0x46), so 0xFF1E90FF becomes 0x461E90FF.
    return tag_icon((color & 0x00FFFFFFu) | (70u << 24));
}

void TagsCategories_Color_To_BMP(TTagsCategories& cats, int f)
{
    // Out-of-range indexes, entry 0 among them, get no icon.
    if (f < TTagsSwithes::First || f > TTagsSwithes::Last)
        return;
    cats[size_t(f)].bmp = tag_icon(cats[size_t(f)].color);
}

void init_TagsCategories(TTagsCategories& cats, const RandomBelow& random)
{
    // An empty function falls back to the global generator.
    const RandomBelow below = random ? random : [](int n) { return int(QRandomGenerator::global()->bounded(n)); };
    cats[0] = TTagRec {};
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        TTagRec& t = cats[size_t(k)];
        // Three calls per tag, in red, green and blue order, so a test's sequence of numbers maps
        // to known colours.
        const int r = below(200), g = below(200), b = below(200);
        t.color = qRgba(r, g, b, 255);
        t.capt = default_tag_caption(k);
        t.visible = k == 1;
        TagsCategories_Color_To_BMP(cats, k);
    }
}

void apply_default_tag_colors(TTagsCategories& cats)
{
    static constexpr TAlphaColor kDefaults[] = {
        0xFFFFD700, 0xFF00CED1, 0xFF9932CC, 0xFFFF8C00, 0xFF008B8B,
        0xFFFF1493, 0xFF1E90FF, 0xFF00008B, 0xFFBDB76B, 0xFFE9967A,
    };
    // kDefaults holds ten colours, for tags 1 to 10; entry k - 1 goes to tag k.
    for (size_t k = 1; k <= std::size(kDefaults); ++k) {
        cats[k].color = kDefaults[k - 1];
        TagsCategories_Color_To_BMP(cats, int(k));
    }
}

void Load_TagsCategories(TTagsCategories& cats, const QStringList& sss)
{
    const KeyValues keys(sss);
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k) {
        TTagRec& t = cats[size_t(k)];
        const QString capt = keys.value(key("Tags_Capt_", k));
        t.capt = capt.isEmpty() ? default_tag_caption(k) : capt;
        if (const auto color = decode_argb(keys.value(key("Tags_Color_", k))))
            t.color = *color;
        const QString sho = keys.value(key("Tags_Sho_", k));
        // A non-empty value that is not a Boolean hides the tag, while a missing value falls back
        // to the default.
        t.visible = sho.isEmpty() ? k == 1 : decode_bool(sho).value_or(false);
        TagsCategories_Color_To_BMP(cats, k);
    }
}

QStringList TagsCategories_key_list(const TTagsCategories& cats)
{
    QStringList lines;
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
        lines << key("Tags_Capt_", k) + u'=' + cats[size_t(k)].capt;
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
        lines << key("Tags_Color_", k) + u'=' + QStringLiteral("%1").arg(cats[size_t(k)].color, 8, 16, QLatin1Char('0')).toUpper();
    for (int k = TTagsSwithes::First; k <= TTagsSwithes::Last; ++k)
        lines << key("Tags_Sho_", k) + u'=' + encode_bool(cats[size_t(k)].visible);
    return lines;
}
