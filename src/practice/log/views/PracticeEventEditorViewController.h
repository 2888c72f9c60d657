// The carousel of logged practice events in the main screen's strip: one page
// at a time (duration, tempo and start, the preset's name, paging, note and
// trash buttons), and the fixed journal, practice-log and trash buttons at its
// right. The pages' rules are PracticeEventCarouselModel's; this widget shows
// them and hands its buttons back.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>

#include "practice/log/PracticeEventCarouselModel.h"

namespace tickora {

class ViewController;

class PracticeEventEditorViewControllerDelegate {
  public:
    virtual ~PracticeEventEditorViewControllerDelegate() = default;
    virtual void showDailyJournal() = 0;
    virtual void showPracticeLogOptions() = 0;
};

class PracticeEventEditorViewController : public QWidget, public PracticeEventCarouselModel::Port {
  public:
    static constexpr int kFixedButtonSize = 26;

    // `presenter` shows the delete alert and the note editor.
    PracticeEventEditorViewController(ViewController& presenter, QWidget* parent = nullptr);
    ~PracticeEventEditorViewController() override;

    PracticeEventEditorViewControllerDelegate* delegate = nullptr;
    PracticeEventCarouselModel& model() { return *model_; }

    void layoutChanged();
    void scrollToLatestEvent() { model_->scrollToLatestEvent(); }

    // Tests read the page.
    QWidget* page() const { return page_; }
    QLabel* eventInfo() const { return eventInfo_; }
    QLabel* presetPlaylistInfo() const { return presetPlaylistInfo_; }
    QPushButton* leftButton() const { return leftButton_; }
    QPushButton* rightButton() const { return rightButton_; }
    QPushButton* noteButton() const { return noteButton_; }
    QPushButton* trashButton() const { return trashButton_; }
    QPushButton* staticTrashButton() const { return staticTrashButton_; }
    QPushButton* staticPracticeLogButton() const { return staticPracticeLogButton_; }
    QPushButton* staticJournalButton() const { return staticJournalButton_; }

    // --- the model's port
    void reloadPages() override;
    void showPage(int index, bool animated) override;
    void confirmDeletion(const std::string& title, const std::string& message) override;
    void editNote(const std::string& note, std::function<void(const std::string&)> done) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fillPage(int index);
    void placeChildren();

    ViewController& presenter_;
    std::unique_ptr<PracticeEventCarouselModel> model_;
    int shown_ = -1;
    QWidget* page_;
    QLabel* eventInfo_;
    QLabel* presetPlaylistInfo_;
    QPushButton* leftButton_;
    QPushButton* rightButton_;
    QPushButton* noteButton_;
    QPushButton* trashButton_;
    QPushButton* staticTrashButton_;
    QPushButton* staticPracticeLogButton_;
    QPushButton* staticJournalButton_;
};

}  // namespace tickora
