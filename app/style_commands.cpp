/*
 * Builds the styles panel into the frame's effects pane and adds a checkable View item whose
 * toggled signal shows or hides the panel through the frame. The check state is saved as
 * panEffVisible and read back in the PanelsShown step, shown by default.
 */
#include "app/style_commands.h"

#include "app/app_core.h"
#include "app/window_frame.h"
#include "listview/ui/styles_panel.h"
#include "persist/lang_text_ids.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

StyleCommands::StyleCommands(AppCore& core, WindowFrame& frame, QMenu& view_menu) : QObject(&frame)
{
    panel_ = new StylesPanel(core.styles(), frame.panEffects1);
    auto* box = new QVBoxLayout(frame.panEffects1);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(panel_);

    A_Show_StylesPanel = view_menu.addAction(QString());
    A_Show_StylesPanel->setObjectName(QStringLiteral("A_Show_StylesPanel"));
    A_Show_StylesPanel->setCheckable(true);
    // Showing the panel also shows the folder tree page of the pane, the panel at its bottom.
    connect(A_Show_StylesPanel, &QAction::toggled, &frame, &WindowFrame::show_styles_panel);
    // Checked after the connect, so the frame shows the panel at once.
    A_Show_StylesPanel->setChecked(true);

    // Language changes rename the item; the first call names it now.
    texts_ = LangTextsRegistration([this] { apply_texts(); });
    apply_texts();
    shown_key_ = core.settings().add({ .slot = SettingsSlot::StylesPanelShown,
        .step = LoadStep::PanelsShown,
        .load = [this](const LoadedSettings& s) { A_Show_StylesPanel->setChecked(s.main().get_bool(QStringLiteral("panEffVisible"), true)); },
        .save = [this](SettingsWriter& w) { w.put_bool(QStringLiteral("panEffVisible"), A_Show_StylesPanel->isChecked()); } });
}

void StyleCommands::apply_texts()
{
    A_Show_StylesPanel->setText(lang_string(LangText::Styles));
}
