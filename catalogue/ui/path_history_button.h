#pragma once
// The "History" button beside the path box: its menu offers the system fonts folder, the
// folders opened last (newest first, those the list was loaded from checked) and "Clear history".
// A folder is opened again as it was, with its subfolders or without; the system fonts folder
// always with them, as the system keeps its fonts in subfolders of it.

#include "persist/lang_pack.h"

#include <QToolButton>

#include <functional>

class Catalogue;
class QMenu;

class PathHistoryButton : public QToolButton {
    Q_OBJECT
public:
    PathHistoryButton(Catalogue& catalogue, QWidget* parent = nullptr);

    QMenu* history_menu() const { return pmHistory1; }
    // Fills the menu as it is about to open.
    void pmHistory1Popup();

signals:
    void folder_chosen(const QString& folder, bool with_subfolders);

private:
    void apply_texts();

    Catalogue& catalogue_;
    QMenu* pmHistory1;
    LangTextsRegistration texts_;
};
