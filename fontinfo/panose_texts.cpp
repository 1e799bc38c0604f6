/*
 * Turns the ten PANOSE digits of a face into labelled rows. Each property has its own table of
 * names indexed by digit. kRows ties together a display key, the digit's position in the stored
 * bytes and that table, in display order, so the window's order and the storage order are set
 * independently. panose_rows walks kRows once and formats each digit.
 */
#include "fontinfo/panose_texts.h"

#include <span>

namespace {

// Where each property's digit sits in the font's ten bytes.
enum Digit { FamilyType, SerifStyle, Weight, Proportion, Contrast, StrokeVariation, ArmStyle, Letterform, Midline, XHeight };

// Each table starts with "Any" and "No fit" at digits 0 and 1; the remaining names follow in digit
// order.
constexpr const char* kFamilyType[] = { "Any", "No fit", "Text and display", "Script", "Decorative", "Pictorial" };
constexpr const char* kSerifStyle[] = { "Any", "No fit", "Cove", "Obtuse cove", "Square cove", "Obtuse square cove",
    "Square", "Thin", "Bone", "Exaggerated", "Triangle", "Normal sans serif", "Obtuse sans serif", "Perp sans serif",
    "Flared", "Rounded" };
constexpr const char* kWeight[] = { "Any", "No fit", "Very light", "Light", "Thin", "Book", "Medium", "Demibold", "Bold",
    "Heavy", "Black", "Nord" };
constexpr const char* kProportion[] = { "Any", "No fit", "Old style", "Modern", "Even width", "Expanded", "Condensed",
    "Very expanded", "Very condensed", "Monospaced" };
constexpr const char* kContrast[] = { "Any", "No fit", "None", "Very low", "Low", "Medium low", "Medium", "Medium high",
    "High", "Very high" };
constexpr const char* kStrokeVariation[] = { "Any", "No fit", "Gradual/diagonal", "Gradual/transitional",
    "Gradual/vertical", "Gradual/horizontal", "Rapid/vertical", "Rapid/horizontal", "Instant/vertical" };
constexpr const char* kArmStyle[] = { "Any", "No fit", "Straight arms/horizontal", "Straight arms/wedge",
    "Straight arms/vertical", "Straight arms/single-serif", "Straight arms/double-serif", "Nonstraight arms/horizontal",
    "Nonstraight arms/wedge", "Nonstraight arms/vertical", "Nonstraight arms/single-serif",
    "Nonstraight arms/double-serif" };
constexpr const char* kLetterform[] = { "Any", "No fit", "Normal/contact", "Normal/weighted", "Normal/boxed",
    "Normal/flattened", "Normal/rounded", "Normal/off center", "Normal/square", "Oblique/contact", "Oblique/weighted",
    "Oblique/boxed", "Oblique/flattened", "Oblique/rounded", "Oblique/off center", "Oblique/square" };
constexpr const char* kMidline[] = { "Any", "No fit", "Standard/trimmed", "Standard/pointed", "Standard/serifed",
    "High/trimmed", "High/pointed", "High/serifed", "Constant/trimmed", "Constant/pointed", "Constant/serifed",
    "Low/trimmed", "Low/pointed", "Low/serifed" };
constexpr const char* kXHeight[] = { "Any", "No fit", "Constant/small", "Constant/standard", "Constant/large",
    "Ducking/small", "Ducking/standard", "Ducking/large" };

// One display row: the key as shown, the position of its digit among the ten, and the names
// indexed by that digit.
struct Row {
    const char* key;
    Digit digit;
    std::span<const char* const> names;
};

// The rows are alphabetical except Weight, which comes last. Reordering them here reorders the
// window's rows without changing how the digits are read.
constexpr Row kRows[] = {
    { "ArmStyle", ArmStyle, kArmStyle },
    { "Contrast", Contrast, kContrast },
    { "FamilyType", FamilyType, kFamilyType },
    { "Letterform", Letterform, kLetterform },
    { "Midline", Midline, kMidline },
    { "Proportion", Proportion, kProportion },
    { "SerifStyle", SerifStyle, kSerifStyle },
    { "StrokeVariation", StrokeVariation, kStrokeVariation },
    { "XHeight", XHeight, kXHeight },
    { "Weight", Weight, kWeight },
};

} // namespace

std::vector<PanoseRow> panose_rows(const std::array<uint8_t, 10>& digits)
{
    std::vector<PanoseRow> rows;
    rows.reserve(std::size(kRows));
    for (const Row& r : kRows) {
        // r.digit is one of the ten enumerators, 0 to 9, so it always indexes within the array.
        const uint8_t d = digits[r.digit];
        QString value;
        // A digit past its table shows as the bare number: kWeight has twelve names, so a weight
        // digit of 12 shows "12".
        if (d >= r.names.size())
            value = QString::number(d);
        else if (r.digit == Weight)
            value = QStringLiteral("%1 (#%2)").arg(QLatin1String(r.names[d])).arg(d);
        else
            value = QLatin1String(r.names[d]);
        // leftJustified pads to kPanoseKeyWidth and does not truncate. StrokeVariation's 15
        // characters fill the width exactly.
        rows.push_back({ QString::fromLatin1(r.key).leftJustified(kPanoseKeyWidth, u' '), value });
    }
    return rows;
}
