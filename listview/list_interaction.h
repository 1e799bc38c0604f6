#pragma once
// Everything the user does to the font list, in one place the window and the tests build the
// same way: the mouse, the keys, the selection, scrolling, the tab-stop ruler, the slider for
// all texts and the sample text, all on one clock.

#include "catalogue/catalogue.h"
#include "listview/click_counter.h"
#include "listview/list_keys.h"
#include "listview/list_mouse.h"
#include "listview/list_scroller.h"
#include "listview/list_selection.h"
#include "listview/sample_text.h"
#include "listview/tab_ruler.h"
#include "listview/text_slider.h"

class ListInteraction {
public:
    ListInteraction(Catalogue& catalogue, LoadingWorkers& workers, ListView& view, ListClock& clock, ListTimers& timers)
        : catalogue(catalogue), clock(clock), selection(catalogue, view), scroller(catalogue, view, timers), ruler(view),
          text_slider(catalogue, view), mouse(catalogue, workers, view, selection, scroller, clicks, clock),
          keys(catalogue, view, selection, clicks, clock), sample(catalogue, view)
    {
    }

    // Moves the starred or the selected fonts to the top of the list; the anchor of Shift-clicks
    // named a row that may hold another font now.
    void send_to_top(Catalogue::SendToTop which)
    {
        mouse.Mouse_At_Last_HitTest.idx = -1;
        mouse.Mouse_At_Last_HitTest.idx_Sub = HitItem::None;
        selection.set_anchor(-1);
        catalogue.send_to_top(which);
    }

    Catalogue& catalogue;
    ListClock& clock;
    ClickCounter clicks;
    ListSelection selection;
    ListScroller scroller;
    TabRuler ruler;
    TextSlider text_slider;
    ListMouse mouse;
    ListKeys keys;
    SampleText sample;
};
