/*
 * Supplies the fixed, ordered list of named web colours for the tag colour menu and turns one of
 * those names into a QColor. The list is built once and handed out by reference, so every caller
 * indexes the same sequence. Position in the list matters as much as the name: anything that lays
 * the names out by index, such as columns of kWebColorsPerColumn, shifts if a name is inserted,
 * removed or reordered, Transparent included.
 */
#include "tags/web_colors.h"

// The function-local static is initialised the first time control reaches it, and the C++ standard
// makes that initialisation thread-safe, so concurrent first callers still get one list. The
// returned reference stays valid for the rest of the program.
const QStringList& web_color_names()
{
    // The names are alphabetical, with Transparent between Tomato and Turquoise. Counting from 0
    // in rows of four, Crimson is index 19 and Cyan is index 20, so a layout of 20 per column
    // starts its second column at Cyan; adding a name before Cyan would push Crimson into that
    // column.
    static const QStringList names {
        QStringLiteral("AliceBlue"), QStringLiteral("AntiqueWhite"), QStringLiteral("Aqua"), QStringLiteral("Aquamarine"),
        QStringLiteral("Azure"), QStringLiteral("Beige"), QStringLiteral("Bisque"), QStringLiteral("Black"),
        QStringLiteral("BlanchedAlmond"), QStringLiteral("Blue"), QStringLiteral("BlueViolet"), QStringLiteral("Brown"),
        QStringLiteral("BurlyWood"), QStringLiteral("CadetBlue"), QStringLiteral("Chartreuse"), QStringLiteral("Chocolate"),
        QStringLiteral("Coral"), QStringLiteral("CornflowerBlue"), QStringLiteral("Cornsilk"), QStringLiteral("Crimson"),
        QStringLiteral("Cyan"), QStringLiteral("DarkBlue"), QStringLiteral("DarkCyan"), QStringLiteral("DarkGoldenrod"),
        QStringLiteral("DarkGray"), QStringLiteral("DarkGreen"), QStringLiteral("DarkKhaki"), QStringLiteral("DarkMagenta"),
        QStringLiteral("DarkOliveGreen"), QStringLiteral("DarkOrange"), QStringLiteral("DarkOrchid"), QStringLiteral("DarkRed"),
        QStringLiteral("DarkSalmon"), QStringLiteral("DarkSeaGreen"), QStringLiteral("DarkSlateBlue"), QStringLiteral("DarkSlateGray"),
        QStringLiteral("DarkTurquoise"), QStringLiteral("DarkViolet"), QStringLiteral("DeepPink"), QStringLiteral("DeepSkyBlue"),
        QStringLiteral("DimGray"), QStringLiteral("DodgerBlue"), QStringLiteral("Firebrick"), QStringLiteral("FloralWhite"),
        QStringLiteral("ForestGreen"), QStringLiteral("Fuchsia"), QStringLiteral("Gainsboro"), QStringLiteral("GhostWhite"),
        QStringLiteral("Gold"), QStringLiteral("Goldenrod"), QStringLiteral("Gray"), QStringLiteral("Green"),
        QStringLiteral("GreenYellow"), QStringLiteral("Honeydew"), QStringLiteral("HotPink"), QStringLiteral("IndianRed"),
        QStringLiteral("Indigo"), QStringLiteral("Ivory"), QStringLiteral("Khaki"), QStringLiteral("Lavender"),
        QStringLiteral("LavenderBlush"), QStringLiteral("LawnGreen"), QStringLiteral("LemonChiffon"), QStringLiteral("LightBlue"),
        QStringLiteral("LightCoral"), QStringLiteral("LightCyan"), QStringLiteral("LightGoldenrodYellow"),
        QStringLiteral("LightGray"), QStringLiteral("LightGreen"), QStringLiteral("LightPink"), QStringLiteral("LightSalmon"),
        QStringLiteral("LightSeaGreen"), QStringLiteral("LightSkyBlue"), QStringLiteral("LightSlateGray"),
        QStringLiteral("LightSteelBlue"), QStringLiteral("LightYellow"), QStringLiteral("Lime"), QStringLiteral("LimeGreen"),
        QStringLiteral("Linen"), QStringLiteral("Magenta"), QStringLiteral("Maroon"), QStringLiteral("MediumAquamarine"),
        QStringLiteral("MediumBlue"), QStringLiteral("MediumOrchid"), QStringLiteral("MediumPurple"), QStringLiteral("MediumSeaGreen"),
        QStringLiteral("MediumSlateBlue"), QStringLiteral("MediumSpringGreen"), QStringLiteral("MediumTurquoise"),
        QStringLiteral("MediumVioletRed"), QStringLiteral("MidnightBlue"), QStringLiteral("MintCream"), QStringLiteral("MistyRose"),
        QStringLiteral("Moccasin"), QStringLiteral("NavajoWhite"), QStringLiteral("Navy"), QStringLiteral("OldLace"),
        QStringLiteral("Olive"), QStringLiteral("OliveDrab"), QStringLiteral("Orange"), QStringLiteral("OrangeRed"),
        QStringLiteral("Orchid"), QStringLiteral("PaleGoldenrod"), QStringLiteral("PaleGreen"), QStringLiteral("PaleTurquoise"),
        QStringLiteral("PaleVioletRed"), QStringLiteral("PapayaWhip"), QStringLiteral("PeachPuff"), QStringLiteral("Peru"),
        QStringLiteral("Pink"), QStringLiteral("Plum"), QStringLiteral("PowderBlue"), QStringLiteral("Purple"),
        QStringLiteral("Red"), QStringLiteral("RosyBrown"), QStringLiteral("RoyalBlue"), QStringLiteral("SaddleBrown"),
        QStringLiteral("Salmon"), QStringLiteral("SandyBrown"), QStringLiteral("SeaGreen"), QStringLiteral("SeaShell"),
        QStringLiteral("Sienna"), QStringLiteral("Silver"), QStringLiteral("SkyBlue"), QStringLiteral("SlateBlue"),
        QStringLiteral("SlateGray"), QStringLiteral("Snow"), QStringLiteral("SpringGreen"), QStringLiteral("SteelBlue"),
        QStringLiteral("Tan"), QStringLiteral("Teal"), QStringLiteral("Thistle"), QStringLiteral("Tomato"),
        QStringLiteral("Transparent"), QStringLiteral("Turquoise"), QStringLiteral("Violet"), QStringLiteral("Wheat"),
        QStringLiteral("White"), QStringLiteral("WhiteSmoke"), QStringLiteral("Yellow"), QStringLiteral("YellowGreen"),
    };
    // The same object is returned on each call, so comparing element addresses or caching indices
    // across calls is consistent.
    return names;
}

// The name's spelling is not checked against the list here: QColor::fromString also parses forms
// such as "#RRGGBB", and a string it cannot read gives an invalid QColor (isValid() false) rather
// than an error.
QColor web_color(const QString& name)
{
    // Qt knows every name of the list, in any case.
    return QColor::fromString(name);
}
