// The main window's part of the font list: the tool bar with the sample text controls, the
// status counter, the strips beside the list, the in-place text box, the context menu and the
// keys the window sees first.

#include "app/main_window.h"

#include "listview/ui/font_size_box.h"
#include "listview/ui/list_cursors.h"
#include "listview/ui/lister.h"
#include "listview/ui/sample_text_editor.h"
#include "listview/ui/strip_widget.h"
#include "persist/lang_pack.h"
#include "tags/tag_checks.h"
#include "tags/ui/tags_panel.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

QAction* checkable(QAction* a, bool checked)
{
    // Returns the same action, so creating an item and making it checkable fit in one expression.
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
}

// A shortcut the window's key handling runs: the menu shows it, the action does not take it.
void show_shortcut(QAction* a, const QKeySequence& keys)
{
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WidgetShortcut);
}

} // namespace

// A_ShowTabStopMarkers is created here and later added to the List menu by build_list_menu, so the
// tool bar must be built first. apply_list_texts also reads the actions made here.
void TForm1::build_tool_bar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);

    pmTemplates1 = new QMenu(this);
    N_EditText1 = pmTemplates1->addAction(QString(), this, [this] { N_EditText1Click(); });
    N_First50glyphsoffonts1 = checkable(pmTemplates1->addAction(QString()), false);
    // The check is also set back by glyph_mode_changed, so the item follows glyph mode even when
    // something else changes it.
    connect(N_First50glyphsoffonts1, &QAction::triggered, this,
        [this](bool on) { interaction_.sample.set_glyph_mode(on); });
    pmTemplates1->addSeparator();
    N_AddCurrentTextToPresets1 = pmTemplates1->addAction(QString(), this, [this] { interaction_.sample.add_current_to_presets(); });
    // Both preset commands are enabled or disabled on every opening by pmTemplates1Popup, from the
    // current preset_menu.
    N_DeleteCurrentTextFromPresets1
        = pmTemplates1->addAction(QString(), this, [this] { interaction_.sample.delete_current_from_presets(); });
    // The preset entries are rebuilt each time the menu opens, so they always match the current
    // presets.
    connect(pmTemplates1, &QMenu::aboutToShow, this, &TForm1::pmTemplates1Popup);
    tbSelectTextPresets1 = new QToolButton(ToolBar1);
    tbSelectTextPresets1->setObjectName(QStringLiteral("tbSelectTextPresets1"));
    tbSelectTextPresets1->setText(QStringLiteral("Aa"));
    tbSelectTextPresets1->setMenu(pmTemplates1);
    tbSelectTextPresets1->setPopupMode(QToolButton::MenuButtonPopup);
    // The button itself pops the menu up at the mouse cursor, its arrow opens it in place.
    connect(tbSelectTextPresets1, &QToolButton::clicked, this, [this] { pmTemplates1->popup(QCursor::pos()); });
    ToolBar1->addWidget(tbSelectTextPresets1);

    pm_Unicode_ANSI1 = new QMenu(this);
    auto* modes = new QActionGroup(this);
    N_Unicode1 = checkable(pm_Unicode_ANSI1->addAction(QStringLiteral("Unicode")), true);
    N_ANSI1 = checkable(pm_Unicode_ANSI1->addAction(QStringLiteral("ANSI")), false);
    N_ANSIAdv1 = checkable(pm_Unicode_ANSI1->addAction(QStringLiteral("ANSI (Advanced)")), false);
    // The numbers handed to set_text_mode are 2 for Unicode, 1 for ANSI and 0 for ANSI (Advanced).
    // The exclusive group keeps exactly one item checked, Unicode at the start.
    const std::pair<QAction*, int> mode_tags[] = { { N_Unicode1, 2 }, { N_ANSI1, 1 }, { N_ANSIAdv1, 0 } };
    for (const auto& mode : mode_tags) {
        QAction* item = mode.first;
        const int tag = mode.second;
        modes->addAction(item);
        // The item is captured so that its caption can be copied onto the tool button once the
        // mode is set.
        connect(item, &QAction::triggered, this, [this, item, tag] {
            interaction_.sample.set_text_mode(tag);
            A_Unicode_ANSI->setText(item->text()); // the button shows the mode
        });
    }
    // A_Unicode_ANSI is created after the loop, which works because the lambdas read it only when
    // an item is triggered. Its first caption matches the initially checked Unicode item.
    A_Unicode_ANSI = new QAction(N_Unicode1->text(), this);
    connect(A_Unicode_ANSI, &QAction::triggered, this, [this] { pm_Unicode_ANSI1->popup(QCursor::pos()); });
    tbUnicodeANSI1 = new QToolButton(ToolBar1);
    tbUnicodeANSI1->setDefaultAction(A_Unicode_ANSI);
    tbUnicodeANSI1->setMenu(pm_Unicode_ANSI1);
    tbUnicodeANSI1->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar1->addWidget(tbUnicodeANSI1);

    A_UpperCase = checkable(ToolBar1->addAction(QStringLiteral("AB")), false);
    A_LowerCase = checkable(ToolBar1->addAction(QStringLiteral("ab")), false);
    connect(A_UpperCase, &QAction::triggered, this, [this] { interaction_.sample.toggle_case(true); });
    connect(A_LowerCase, &QAction::triggered, this, [this] { interaction_.sample.toggle_case(false); });
    // Both checks are taken from case_changed rather than left as the click set them, so the pair
    // always shows what SampleText decided.
    connect(&interaction_.sample, &SampleText::case_changed, this, [this](bool upper, bool lower) {
        A_UpperCase->setChecked(upper);
        A_LowerCase->setChecked(lower);
    });

    A_ShowTabStopMarkers = checkable(ToolBar1->addAction(QString()), list_.text.F_TabStops_Show);
    connect(A_ShowTabStopMarkers, &QAction::triggered, this, &TForm1::A_ShowTabStopMarkersExecute);

    pbFontSize1 = new FontSizeBox(ToolBar1);
    // The box gets the height it shows through this callback. font_size_changed only calls
    // update(), which repaints the box.
    pbFontSize1->height_shown = [this] { return interaction_.sample.sample_font_height(); };
    ToolBar1->addWidget(pbFontSize1);
    connect(pbFontSize1, &FontSizeBox::size_entered, this, [this](const QString& typed) { interaction_.sample.apply_font_size(typed); });
    // Once typing in the box is done, keyboard focus goes back to the list.
    connect(pbFontSize1, &FontSizeBox::done, this, [this] { lister->setFocus(); });
    connect(&list_, &ListView::font_size_changed, pbFontSize1, qOverload<>(&QWidget::update));
}

void TForm1::build_list_menu(QMenu* menu)
{
    // Kept so that apply_list_texts can set the menu's title.
    N_List1 = menu;
    N_Text_Align1 = menu->addMenu(QString());
    auto* aligns = new QActionGroup(this);
    N_Text_Align_Left1 = checkable(N_Text_Align1->addAction(QString()), true);
    N_Text_Align_Center1 = checkable(N_Text_Align1->addAction(QString()), false);
    N_Text_Align_Right1 = checkable(N_Text_Align1->addAction(QString()), false);
    // tag counts 0, 1, 2 for left, center and right, and is captured by value at each connect, so
    // each item passes its own number to Set_Text_Align.
    int tag = 0;
    for (QAction* item : { N_Text_Align_Left1, N_Text_Align_Center1, N_Text_Align_Right1 }) {
        aligns->addAction(item);
        connect(item, &QAction::triggered, this, [this, tag] { interaction_.sample.Set_Text_Align(tag); });
        ++tag;
    }
    N_Showfontstitles1 = checkable(menu->addAction(QString()), list_.geometry.F_Show_Titles);
    connect(N_Showfontstitles1, &QAction::triggered, this, [this](bool on) { interaction_.sample.set_show_titles(on); });
    // Cell spaces show as on when Cell_WhiteSpace_Top is nonzero.
    A_CellSpaces = checkable(menu->addAction(QString()), list_.geometry.Cell_WhiteSpace_Top != 0);
    connect(A_CellSpaces, &QAction::triggered, this, [this](bool on) { interaction_.sample.set_cell_spaces(on, true); });
    menu->addSeparator();
    // This is the tool bar's action, so the menu item and the tool button share one check state.
    menu->addAction(A_ShowTabStopMarkers);
    N_ClearTabstopMarkers1 = menu->addAction(QString(), this, [this] { interaction_.ruler.clear(); });
    // Clearing markers is only offered while they are shown; A_ShowTabStopMarkersExecute keeps
    // this state in step afterwards.
    N_ClearTabstopMarkers1->setEnabled(list_.text.F_TabStops_Show);
    menu->addSeparator();
    A_Sel_Next_Star = menu->addAction(QString(), this, [this] { interaction_.selection.Sel_Next_Star(); });
    show_shortcut(A_Sel_Next_Star, QKeySequence(Qt::ALT | Qt::Key_Down));
    A_Sel_Prev_Star = menu->addAction(QString(), this, [this] { interaction_.selection.Sel_Prev_Star(); });
    show_shortcut(A_Sel_Prev_Star, QKeySequence(Qt::ALT | Qt::Key_Up));
    A_Send_to_Top_Selected
        = menu->addAction(QString(), this, [this] { interaction_.send_to_top(Catalogue::SendToTop::Selected); });
    A_Send_to_Top_Checked
        = menu->addAction(QString(), this, [this] { interaction_.send_to_top(Catalogue::SendToTop::Checked); });
    menu->addSeparator();
    A_Del_From_List = menu->addAction(QString(), this, [this] { catalogue_.Del_Selected_Recs(true); });
    show_shortcut(A_Del_From_List, QKeySequence(Qt::Key_Delete));
    // Clearing is followed by a redraw of the list view, here and through the Ctrl+Delete key
    // route.
    N_Clearlist1 = menu->addAction(QString(), this, [this] {
        catalogue_.Clear_List(true);
        list_.redraw();
    });
    show_shortcut(N_Clearlist1, QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

void TForm1::build_context_menu()
{
    // Must run after build_list_menu, because it reuses the send-to-top and delete actions, along
    // with their enabled states.
    pmLister1 = new QMenu(this);
    pmLister1->setObjectName(QStringLiteral("pmLister1"));
    A_Copy_Font_Names = new QAction(this);
    connect(A_Copy_Font_Names, &QAction::triggered, this, [this] { copy_lines(interaction_.selection.selected_font_names()); });
    A_Copy_Full_File_Names = new QAction(this);
    connect(A_Copy_Full_File_Names, &QAction::triggered, this,
        [this] { copy_lines(interaction_.selection.selected_file_names()); });
    pmLister1->addAction(A_Send_to_Top_Selected);
    pmLister1->addAction(A_Send_to_Top_Checked);
    pmLister1->addSeparator();
    pmLister1->addAction(A_Copy_Font_Names);
    pmLister1->addAction(A_Copy_Full_File_Names);
    pmLister1->addSeparator();
    pmLister1->addAction(A_Del_From_List);
}

void TForm1::copy_lines(const QStringList& lines)
{
#ifdef Q_OS_WIN
    const QString eol = QStringLiteral("\r\n");
#else
    const QString eol = QStringLiteral("\n");
#endif
    // The platform's line end joins the lines. trimmed() drops whitespace at both ends of the
    // whole text, so one name copies with no trailing break.
    QGuiApplication::clipboard()->setText(lines.join(eol).trimmed());
}

// Sets every caption and tooltip from the current language pack, then redraws the ruler markers
// and the list overlay. It also sets texts on N_Open_LNL1, N_Save_LNL1, A_FindByName and
// pan_SysFonts_Warning1, so all of these must exist before it runs.
void TForm1::apply_list_texts()
{
    tbSelectTextPresets1->setToolTip(lang_string(13));
    A_Unicode_ANSI->setToolTip(lang_string(14));
    A_ShowTabStopMarkers->setText(lang_string(15));
    N_EditText1->setText(lang_string(18));
    N_First50glyphsoffonts1->setText(lang_string(19));
    N_AddCurrentTextToPresets1->setText(lang_string(20));
    N_DeleteCurrentTextFromPresets1->setText(lang_string(21));
    N_List1->setTitle(lang_string(32));
    N_ClearTabstopMarkers1->setText(lang_string(36));
    N_Showfontstitles1->setText(lang_string(37));
    A_CellSpaces->setText(lang_string(38));
    N_Text_Align1->setTitle(lang_string(39));
    N_Text_Align_Left1->setText(lang_string(40));
    N_Text_Align_Center1->setText(lang_string(41));
    N_Text_Align_Right1->setText(lang_string(42));
    N_Clearlist1->setText(lang_string(35));
    pbFontSize1->setToolTip(lang_string(46));
    A_Send_to_Top_Selected->setText(lang_string(95));
    A_Del_From_List->setText(lang_string(101));
    A_Send_to_Top_Checked->setText(lang_string(107));
    A_Sel_Next_Star->setText(lang_string(151));
    A_Sel_Prev_Star->setText(lang_string(152));
    // The tooltip is two lines, the second in parentheses: "first\n(second)".
    pbScroll_Horiz1->setToolTip(lang_string(153) + u'\n' + u'(' + lang_string(154) + u')');
    A_UpperCase->setToolTip(lang_string(184));
    A_LowerCase->setToolTip(lang_string(185));
    A_Copy_Font_Names->setText(lang_string(216));
    N_Open_LNL1->setText(lang_string(231) + QStringLiteral("..."));
    N_Save_LNL1->setText(lang_string(143) + QStringLiteral("..."));
    A_Copy_Full_File_Names->setText(lang_string(232));
    A_FindByName->setText(lang_string(33));
    pan_SysFonts_Warning1->setText(lang_string(233));
    lbCount1->setToolTip(QStringLiteral("Selected / All"));
    interaction_.ruler.Draw_Markers();
    list_.painter.Draw_List_Overlay();
}

void TForm1::wire_list_controls()
{
    ListScroller& scroller = interaction_.scroller;
    // Sizes are set before the redraw, so the redraw uses bitmaps that fit the new size.
    connect(lister, &TLister::resized, this, [this] {
        Set_Sizes_of_BMPs();
        list_.redraw();
    });
    // The in-place editor is closed without committing before the wheel scrolls, so it is not left
    // over rows that have moved. The strips' wheel notches below go straight to the scroller.
    connect(lister, &TLister::wheel_notch, this, [this](int direction) {
        close_in_place_editor(false);
        interaction_.scroller.wheel(direction);
    });
    for (StripWidget* strip : { pbScroll_V, pbSlider_V })
        connect(strip, &StripWidget::wheel_notch, &scroller, &ListScroller::wheel);
    connect(&scroller, &ListScroller::focus_list, lister, [this] { lister->setFocus(); });
    // The scroller draws into its own bitmaps, and these handlers hand each finished picture to
    // its strip.
    connect(&scroller, &ListScroller::scroller_drawn, this, [this] { pbScroll_V->show_picture(interaction_.scroller.bmpScroll_V); });
    connect(&scroller, &ListScroller::slider_drawn, this, [this] { pbSlider_V->show_picture(interaction_.scroller.bmpSlider_V); });
    connect(pbScroll_V, &StripWidget::resized, this, [this] {
        Set_Sizes_of_BMPs();
        interaction_.scroller.Draw_Scroller();
    });
    // The vertical strips pass only y to the scroller; the ruler and the text slider below pass
    // only x.
    connect(pbScroll_V, &StripWidget::pressed, &scroller,
        [&scroller](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) { scroller.bar_press(b, m, p.y()); });
    connect(pbScroll_V, &StripWidget::moved, &scroller, [&scroller](Qt::MouseButtons b, QPoint p) { scroller.bar_move(b, p.y()); });
    connect(pbScroll_V, &StripWidget::released, &scroller, [&scroller] { scroller.bar_release(); });
    connect(pbSlider_V, &StripWidget::pressed, &scroller,
        [&scroller](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) { scroller.slider_press(b, p.y()); });
    connect(pbSlider_V, &StripWidget::moved, &scroller, [&scroller](Qt::MouseButtons b, QPoint p) { scroller.slider_move(b, p.y()); });
    connect(pbSlider_V, &StripWidget::released, &scroller, [&scroller] { scroller.slider_release(); });

    TabRuler& ruler = interaction_.ruler;
    connect(&ruler, &TabRuler::markers_drawn, this, [this] { pbMarkers->show_picture(interaction_.ruler.bmpMarkers); });
    connect(pbMarkers, &StripWidget::resized, this, [this] {
        Set_Sizes_of_BMPs();
        interaction_.ruler.Draw_Markers();
    });
    connect(pbMarkers, &StripWidget::pressed, &ruler, [&ruler](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) { ruler.press(b, p.x()); });
    connect(pbMarkers, &StripWidget::moved, &ruler, [&ruler](Qt::MouseButtons b, QPoint p) { ruler.move(b, p.x()); });
    connect(pbMarkers, &StripWidget::released, &ruler, [&ruler] { ruler.release(); });

    TextSlider& slider = interaction_.text_slider;
    pbScroll_Horiz1->setCursor(list_cursor(ListCursor::HandArrows));
    connect(&slider, &TextSlider::drawn, this, [this] { pbScroll_Horiz1->show_picture(interaction_.text_slider.picture); });
    connect(pbScroll_Horiz1, &StripWidget::pressed, &slider, [&slider](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) { slider.press(b, p.x()); });
    connect(pbScroll_Horiz1, &StripWidget::moved, &slider, [&slider](Qt::MouseButtons b, QPoint p) { slider.move(b, p.x()); });
    connect(pbScroll_Horiz1, &StripWidget::released, &slider, [&slider] { slider.release(); });
    connect(pbScroll_Horiz1, &StripWidget::double_clicked, &slider, [&slider] { slider.double_click(); });

    ListMouse& mouse = interaction_.mouse;
    // pmLister1Popup runs before the popup, so the enabled states are current and the sort items
    // are already in the menu when it shows.
    connect(&mouse, &ListMouse::context_menu_requested, this, [this] {
        pmLister1Popup();
        pmLister1->popup(QCursor::pos());
    });
    connect(&mouse, &ListMouse::edit_in_place_requested, this, &TForm1::open_in_place_editor);
    // Committing sends the edited text to SampleText; cancelling just hides the editor and frees
    // its font.
    connect(SampleText1, &SampleTextEditor::committed, this, [this] { close_in_place_editor(true); });
    connect(SampleText1, &SampleTextEditor::cancelled, this, [this] { close_in_place_editor(false); });
    connect(&interaction_.keys, &ListKeys::clear_list_requested, N_Clearlist1, &QAction::trigger);
    // Delete goes through the action only while it is enabled, so with no selection, or with the
    // system fonts list loaded, the key does nothing.
    connect(&interaction_.keys, &ListKeys::delete_from_list_requested, this, [this] {
        if (A_Del_From_List->isEnabled())
            A_Del_From_List->trigger();
    });
    connect(&interaction_.sample, &SampleText::glyph_mode_changed, this, &TForm1::glyph_mode_changed);
    connect(&catalogue_, &Catalogue::incompatible_append, this, [this] {
        QMessageBox(QMessageBox::Warning, lang_string(142), lang_string(141), QMessageBox::Ok, this).exec();
    });
}

void TForm1::Update_StatusBar()
{
    lbCount1->setText(status_counter_text(catalogue_));
    const bool any = catalogue_.F_Sel_Cnt > 0;
    // Deleting from the list needs a selection and a list of font files, not the system fonts
    // list.
    const bool files = any && !catalogue_.F_is_System_Fonts_List_Loaded;
    A_Del_From_List->setEnabled(files);
    A_Send_to_Top_Selected->setEnabled(any);
    A_Copy_Font_Names->setEnabled(any);
    A_Copy_Full_File_Names->setEnabled(any);
    // The favorites checkboxes get the selection's favorites, the selected count, and whether tag
    // checks are allowed for that count and list kind.
    pcTags1->Set_Favorites_Checkboxes(tags_.Get_Favorites_In_List_Selected(), catalogue_.F_Sel_Cnt,
                                      tag_checks_enabled(catalogue_.F_Sel_Cnt, catalogue_.F_is_System_Fonts_List_Loaded));
}

void TForm1::pmLister1Popup()
{
    Update_StatusBar();
    // Brings the sort items of N_Sort2 into the context menu as it opens.
    move_sort_items(N_Sort2);
}

void TForm1::pmTemplates1Popup()
{
    // The preset items of the last opening go; the current presets come in their place.
    for (QAction* a : pmTemplates1->actions())
        if (a->property("preset").toBool()) {
            // actions() returns a copy of the list, so removing items inside the loop does not
            // disturb the iteration.
            pmTemplates1->removeAction(a);
            a->deleteLater();
        }
    const PresetMenu m = interaction_.sample.preset_menu();
    QAction* before = N_AddCurrentTextToPresets1;
    // Presets go before this separator, one after another in order. With presets A and B the menu
    // reads: edit, glyphs, separator, A, B, this separator, add, delete.
    QAction* sep = pmTemplates1->insertSeparator(before);
    // Marked like the items, so the next opening removes it as well.
    sep->setProperty("preset", true);
    for (int i = 0; i < m.items.size(); ++i) {
        auto* item = new QAction(m.items[i], pmTemplates1);
        item->setProperty("preset", true);
        item->setCheckable(true);
        // A checked index outside 0..size-1 leaves no preset checked.
        item->setChecked(i == m.checked);
        const QString text = m.items[i];
        // The text goes both to SampleText and into the editor box, so an open editor shows the
        // picked preset.
        connect(item, &QAction::triggered, this, [this, text] {
            interaction_.sample.pick_preset(text);
            SampleText1->setText(text);
        });
        pmTemplates1->insertAction(sep, item);
    }
    N_AddCurrentTextToPresets1->setEnabled(m.add_enabled);
    N_DeleteCurrentTextFromPresets1->setEnabled(m.delete_enabled);
}

void TForm1::glyph_mode_changed(bool on)
{
    // In glyph mode every control that edits or shapes the sample text is disabled, and the marker
    // strip is hidden.
    N_First50glyphsoffonts1->setChecked(on);
    N_EditText1->setEnabled(!on);
    SampleText1->setEnabled(!on);
    for (QAction* a : { A_ShowTabStopMarkers, A_Unicode_ANSI, A_UpperCase, A_LowerCase })
        a->setEnabled(!on);
    pbMarkers->setVisible(list_.text.F_TabStops_Show && !on);
    // Sizes are recomputed after the strip's visibility changes, since the strips' size depends on
    // what is shown.
    Set_Sizes_of_BMPs();
}

void TForm1::A_ShowTabStopMarkersExecute()
{
    // The editor is closed first, uncommitted. The substrings are then prepared again with the new
    // flag before sizes are set and the list is redrawn.
    close_in_place_editor(false);
    list_.text.F_TabStops_Show = A_ShowTabStopMarkers->isChecked();
    N_ClearTabstopMarkers1->setEnabled(list_.text.F_TabStops_Show);
    pbMarkers->setVisible(list_.text.F_TabStops_Show && !list_.text.glyph_mode());
    list_.text.Prepare_F_Substrings();
    Set_Sizes_of_BMPs();
    list_.redraw();
}

void TForm1::N_EditText1Click()
{
    close_in_place_editor(false);
    const InPlaceBox box = interaction_.sample.menu_box();
    // box.rect is relative to the list, so it is shifted by the lister's position in its parent.
    SampleText1->setGeometry(box.rect.translated(lister->pos()));
    QFont f(QStringLiteral("Tahoma"));
    // setPixelSize needs a positive size, so a box height of 0 or less becomes 1.
    f.setPixelSize(std::max(box.font_height, 1));
    SampleText1->setFont(f);
    SampleText1->setText(list_.text.F_SampleText);
    SampleText1->selectAll();
    SampleText1->show();
    SampleText1->raise();
    SampleText1->setFocus();
}

void TForm1::open_in_place_editor(int row)
{
    // Rejects rows outside Matrix before anything else, including a negative row from a click
    // below the last font.
    if (row < 0 || size_t(row) >= catalogue_.Matrix.size())
        return;
    if (list_.text.glyph_mode()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Letternest"), lang_string(136), QMessageBox::Yes | QMessageBox::No, this);
        if (box.exec() != QMessageBox::Yes)
            return;
        // Only a Yes turns glyph mode off; any other answer leaves everything as it was.
        interaction_.sample.set_glyph_mode(false);
    }
    // Closing any open editor first also frees the application font it registered, before a new
    // one is added.
    close_in_place_editor(false);
    // The row may have gone while the question was open.
    if (size_t(row) >= catalogue_.Matrix.size())
        return;
    PFontRec r = catalogue_.Matrix[size_t(row)];
    QString family = r->FontName;
    // For a font file list, the file is registered so that the editor draws in that font. If
    // registering fails, the id is -1 and families is empty, so FontName is used and nothing is
    // removed later.
    if (!r->FFName_Corrected.isEmpty() && !catalogue_.F_is_System_Fonts_List_Loaded) {
        editor_font_id_ = QFontDatabase::addApplicationFont(record_file_path(*r));
        const QStringList families = QFontDatabase::applicationFontFamilies(editor_font_id_);
        if (!families.isEmpty())
            family = families.first();
    }
    const InPlaceBox box = interaction_.sample.in_place_box(row);
    SampleText1->setGeometry(box.rect.translated(lister->pos()));
    QFont f(family);
    f.setPixelSize(std::max(box.font_height, 1));
    SampleText1->setFont(f);
    // The record is kept for the edit and is cleared again only when a commit closes the editor.
    interaction_.clicks.global_Last_Operation_FR = r;
    SampleText1->setText(list_.text.F_SampleText);
    SampleText1->selectAll();
    SampleText1->show();
    SampleText1->raise();
    SampleText1->setFocus();
}

void TForm1::close_in_place_editor(bool commit)
{
    // With the editor hidden the call changes nothing, and focus is left where it is.
    if (!SampleText1->isVisible())
        return;
    SampleText1->hide();
    // Removes the font that open_in_place_editor registered, and resets the id to -1 so it is
    // never removed twice.
    if (editor_font_id_ >= 0) {
        QFontDatabase::removeApplicationFont(editor_font_id_);
        editor_font_id_ = -1;
    }
    if (commit) {
        interaction_.sample.commit(SampleText1->text());
        interaction_.clicks.global_Last_Operation_FR = nullptr;
    }
    lister->setFocus();
}

void TForm1::wheelEvent(QWheelEvent* e)
{
    // The wheel is taken over only while the list has focus; otherwise the main window handles it
    // as usual.
    if (!lister->hasFocus()) {
        QMainWindow::wheelEvent(e);
        return;
    }
    e->accept();
    // wheel_ takes the raw angle delta and calls the lambda with a direction for the scroller's
    // wheel.
    wheel_.add(e->angleDelta().y(), [this](int direction) { interaction_.scroller.wheel(direction); });
}
