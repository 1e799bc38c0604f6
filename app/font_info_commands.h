#pragma once
// The font information window in the main window: "Char map..." in the list's context menu, and
// a click on a font name in the list opening the window for that font.

#include "persist/lang_pack.h"

#include <QObject>

class AppCore;
class Catalogue;
class ListSelection;
class QAction;
class QMenu;
class QWidget;
class TForm_FontInfo1;

class FontInfoCommands : public QObject {
    Q_OBJECT

public:
    // The window is a tool window of `main_window`; the item goes into `list_context_menu`.
    FontInfoCommands(AppCore& core, QMenu& list_context_menu, QWidget& main_window);

    TForm_FontInfo1& window() { return *Form_FontInfo1; }
    // Opens the window for the first selected font of the display, on the character map; nothing
    // when no font is selected.
    void A_CharMap();

private:
    void apply_texts();

    Catalogue& catalogue_;
    const ListSelection& selection_;
    TForm_FontInfo1* Form_FontInfo1 = nullptr;
    QAction* A_CharMap_ = nullptr;
    LangTextsRegistration texts_;
};
