#pragma once
// The font list as the main window shows it: the list control with the tab-stop ruler above it
// and the slider and scroll bar beside it, the notice of the installed-fonts mode, the slider
// for all texts in the status bar and the in-place sample text box over a row. Wires the
// controls to the list's logic and lays them out when they change size.

#include "listview/ui/wheel_notches.h"
#include "persist/lang_pack.h"

#include <QObject>

class AppCore;
class Catalogue;
class ListInteraction;
class ListView;
class QLabel;
class QWheelEvent;
class QWidget;
class SampleTextEditor;
class StripWidget;
class TLister;
struct InPlaceBox;

class ListPanel : public QObject {
    Q_OBJECT

public:
    // The controls become children of `window`.
    ListPanel(AppCore& core, QWidget& window);

    // The notice and the list with its strips: what stands right of the window's left pane.
    QWidget* side() const { return side_; }
    TLister* list_control() const { return lister; }
    // The slider for all texts, for the status bar.
    QWidget* text_slider() const;

    // The window is shown for the first time: the list and its strips are drawn.
    void first_show();
    // A wheel turn no control took scrolls the list while the list has the focus.
    bool window_wheel(QWheelEvent* e);
    // The text box over the first row, for the text presets menu's "edit" item.
    void N_EditText1Click();
    // A preset was picked: an open text box shows it.
    void show_text(const QString& text);
    void close_in_place_editor(bool commit);

private:
    void build(QWidget& window);
    void wire();
    void apply_texts();
    // Sizes the list bitmaps and the strips to their controls.
    void Set_Sizes_of_BMPs();
    // The ruler shows while tab columns are on, except for the fonts' own glyphs.
    void layout_ruler();
    // One wheel notch over the list, its strips or the in-place text box: the box closes
    // unapplied.
    void wheel_notch(int direction);
    // The in-place sample text box over row `row` (a double click).
    void open_in_place_editor(int row);
    void show_in_place_box(const InPlaceBox& box);

    Catalogue& catalogue_;
    ListView& list_;
    ListInteraction& interaction_;
    QWidget* side_ = nullptr;
    QLabel* pan_SysFonts_Warning1 = nullptr;
    TLister* lister = nullptr;
    StripWidget* pbMarkers = nullptr;
    StripWidget* pbSlider_V = nullptr;
    StripWidget* pbScroll_V = nullptr;
    StripWidget* pbScroll_Horiz1 = nullptr;
    SampleTextEditor* SampleText1 = nullptr;
    // The font of the row the in-place box was opened over, loaded for the box alone.
    int editor_font_id_ = -1;
    WheelNotches wheel_;
    LangTextsRegistration texts_;
};
