#pragma once
// The one-time help hints over the list: red arrows with a short text that show the user a
// gesture (drag a row boundary, slide a long text, click a font name) until it was made. Each
// hint is drawn once, at the first row it suits, whole inside the list and clear of the other
// hints; a hint that finds no such place waits for a scroll or a resize.

#include <QRect>

#include <optional>
#include <vector>

class QPainter;

// Which hints are still to be shown.
struct HelpHints {
    bool Help_Resize = true;
    bool Help_Resize_Now = true;
    bool Help_ScrollHorz = true;
    bool Help_ScrollHorz_Now = true;
    bool Help_FntName = true;
    // A click on a font name opens the font's information: only then does its hint promise it.
    bool font_name_opens_info = false;
};

// A visible row as the hints see it: its place among the visible rows (0 for the first), the
// top of its cell in the list and whether its text is wider than the cell.
struct HintRow {
    int count = 0;
    int top = 0;
    bool wide = false;
};

// What the hints are placed over and which of them are wanted now.
struct HintScene {
    int width = 0;
    int height = 0;
    int cell_h = 0;
    int cell_x = 0;
    // The visible rows from the one at the top edge, and from the one below the first cell's
    // height (the font-name hint leaves the first row's title alone).
    std::vector<HintRow> rows;
    std::vector<HintRow> rows_below_first;
    bool resize = false;
    bool slide = false;
    bool font_name = false;
};

// Where each hint goes: the top of the row it is drawn on, and for the resize hint the x of its
// arrows; nothing for a hint not wanted or with no room.
struct HintPlaces {
    struct Place {
        int row_top = 0;
        int x = 0;
        QRect box;
    };
    std::optional<Place> resize;
    std::optional<Place> slide;
    std::optional<Place> font_name;
};

// The pixel size of the hints' texts.
inline constexpr int kHintTextPixelSize = 16;

// The widths of the three texts and their height in the hints' font.
class HintTexts {
public:
    HintTexts();
    int resize_w = 0;
    int slide_w = 0;
    int font_name_w = 0;
    int height = 0;
};

HintPlaces place_help_hints(const HintScene& scene, const HintTexts& texts);
// Draws the placed hints with the painter's current font family.
void draw_help_hints(QPainter& p, const HintScene& scene, const HintPlaces& places);
