#pragma once
// The filter window ("Filter / search in the list"): search lines, where to look for them,
// tags and style bits; it filters the list or selects the matching fonts in it. A tool window
// that stays on top, created once and shown or hidden; its checks stay while it lives, except
// the tag checks, which go whenever the tag list is rebuilt (on showing, after a tag was
// renamed or removed).

#include "catalogue/catalogue.h"
#include "persist/lang_pack.h"
#include "settings/settings_store.h"

#include <QWidget>

#include <vector>

class ListFilter;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class TagsState;

class TForm_Filter : public QWidget {
    Q_OBJECT
public:
    // The window keeps its place, its lines, its places and the tag criteria in `settings`.
    TForm_Filter(ListFilter& filter, TagsState& tags, SettingsStore& settings, QWidget* parent = nullptr);
    ~TForm_Filter() override;

    // The tag list anew from the tags in use: item 0 for the fonts without tags, then one item
    // per tag in tag order with the tag number attached; every tag check goes.
    void Update_Filters_Tag_Controls();
    // Shows the window, or brings it forward with its tag list rebuilt when it is open.
    void A_ShowFilterExecute();

signals:
    // A filter or select click ran the filter (`select`: select mode).
    void filter_applied(const Catalogue::FilterRun& run, bool select);

protected:
    // Escape closes the window, as in any dialog.
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void apply_texts();
    void register_settings(SettingsStore& settings);
    // The window's checks and lines into the filter's criteria.
    void copy_into_criteria();
    void filter_clicked(QPushButton* button);
    void clbTags1ClickCheck();
    void SpeedButton4Click();
    // Whether the tag list shows exactly the tags in use with their captions.
    bool tag_list_current() const;

    ListFilter& filter_;
    TagsState& tags_;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* clbTags1 = nullptr;
    QLabel* Label8 = nullptr;
    QListWidget* clbStyles1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton4 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label4 = nullptr;
    std::vector<bool> clbTags1_PrevState;
    std::vector<bool> clbStyles1_PrevState;
    LangTextsRegistration lang_registration_;
    SettingsRegistrations settings_;
};
