#pragma once
// "Find fonts by name": search texts one per line, the tags to look for, "Clear list before
// start" and "Subfolders". The button searches the folders selected in the folder tree and
// loads the matches into the list; while the search runs the same button stops it. Modal; the
// search runs in the button's handler and lets messages through after every folder and file,
// so the window repaints and the second click is seen.

#include "records/tags_switches.h"
#include "tags/find_by_name.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QIcon>
#include <QStringList>

#include <array>
#include <functional>

class Catalogue;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStatusBar;
class TagsState;

class TForm_FindByName1 : public QDialog, private FindByName::Listener {
    Q_OBJECT
public:
    // `selected_folders` gives the folders selected in the folder tree when a search starts.
    TForm_FindByName1(Catalogue& catalogue, TagsState& tags, std::function<QStringList()> selected_folders,
        QWidget* parent = nullptr);
    ~TForm_FindByName1() override;

    // A search runs (the button stops it).
    bool searching() const { return searching_; }
    const FindByName& search() const { return search_; }
    // The number of checked tag boxes.
    int Get_Tags_Checked_Count() const;

    // Closing the window stops a running search; the search ends before the window goes.
    void done(int r) override;

protected:
    // Builds the tag rows.
    void showEvent(QShowEvent* e) override;

private:
    void apply_texts();
    void build_tag_rows();
    // "Find" is enabled exactly when there is something to look for.
    void Memo1Change();
    void CheckBox3Click();
    void SpeedButton1Click();
    void set_inputs_enabled(bool enabled);
    void show_count(const QString& prefix);
    // The count of matches in the status bar, when it changed and was not just shown.
    void refresh_count();
    static void pass_messages();

    // FindByName::Listener
    void collecting() override;
    void collected(qsizetype candidates) override;
    void testing(qsizetype candidates) override;
    void matched(qsizetype results) override;
    void tested(qsizetype index) override;

    TagsState& tags_;
    std::function<QStringList()> selected_folders_;
    FindByName search_;
    bool searching_ = false; // the button stops the search instead of starting one
    bool closed_ = false;
    qsizetype shown_count_ = 0;
    QElapsedTimer count_shown_;

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // Indexed by tag number; null for tags not in use.
    std::array<QCheckBox*, TTagsSwithes::Last + 1> tags_chk {};
    std::array<QLabel*, TTagsSwithes::Last + 1> tags_img {};
};

// The magnifier the command shows on tool buttons.
QIcon find_by_name_icon();
