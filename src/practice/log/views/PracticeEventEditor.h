// The practice-event strip on the main screen: the cumulative timer with its
// small ring at the left (a tap opens the timer popover) and the carousel of
// logged events at the right. The timer's rules are PracticeEventEditorModel's;
// `installOnMainScreen` gives the main screen the strip's maker at start-up.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <memory>

#include "practice/log/PracticeEventEditorModel.h"
#include "practice/log/views/PracticeEventEditorViewController.h"

namespace tickora {

class ViewController;

class PracticeEventEditorDelegate {
  public:
    virtual ~PracticeEventEditorDelegate() = default;
    virtual void showCumulativeTimerPopUp() = 0;
    virtual void showDailyJournal() = 0;
    virtual void showPracticeLogOptions() = 0;
};

// The ring of today against the previous practice day: an arc from the bottom,
// clockwise, over a dark grey track; green with a tick once today is ahead.
class PracticeProgressRing : public QWidget {
  public:
    static constexpr int kSize = 35;
    static constexpr double kLineWidth = 3;
    explicit PracticeProgressRing(QWidget* parent = nullptr);
    void setProgress(double goal, double value, bool passed);
    double fraction() const { return fraction_; }
    bool passed() const { return passed_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double fraction_ = 0.67;
    bool passed_ = false;
};

class PracticeEventEditor : public QWidget,
                            public PracticeEventEditorModel::Port,
                            public PracticeEventEditorViewControllerDelegate {
    Q_OBJECT
  public:
    static constexpr int kTimerLabelWidth = 74;
    static constexpr int kButtonWidth = 65;
    static constexpr int kCarouselMinimumWidth = 200;

    PracticeEventEditor(ViewController& presenter, QWidget* parent = nullptr,
                        PracticeEventEditorModel::Sums sums = PracticeEventEditorModel::storeSums());
    ~PracticeEventEditor() override;

    // Gives the main screen the strip's maker (start-up).
    static void installOnMainScreen();

    PracticeEventEditorDelegate* delegate = nullptr;
    PracticeEventEditorModel& model() { return *model_; }

    // --- called by the main screen
    void showNewEvent() { model_->showNewEvent(); }
    void timerTypeChangedTo(std::int64_t type) { model_->timerTypeChangedTo(type); }
    void resetCumulativeTimer() { model_->resetCumulativeTimer(); }
    void layoutChanged();

    // --- the carousel's delegate, forwarded
    void showDailyJournal() override {
        if (delegate) delegate->showDailyJournal();
    }
    void showPracticeLogOptions() override {
        if (delegate) delegate->showPracticeLogOptions();
    }

    QLabel* timerLabel() const { return timerLabel_; }
    QPushButton* cumulativeTimerPopUpButton() const { return button_; }
    PracticeProgressRing* progressView() const { return ring_; }
    QLabel* progressViewLabel() const { return ringLabel_; }
    PracticeEventEditorViewController* practiceEventCollectionViewController() const { return carousel_; }

    // --- the model's port
    void setTimerText(const std::string& text) override;
    void setProgress(double goal, double value, bool goalPassed) override;
    void flashNewEvent() override;
    void scrollToLatestEvent() override { carousel_->scrollToLatestEvent(); }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void timerLabelTapped();

    std::unique_ptr<PracticeEventEditorModel> model_;
    QLabel* timerLabel_;
    QPushButton* button_;
    PracticeProgressRing* ring_;
    QLabel* ringLabel_;
    PracticeEventEditorViewController* carousel_;
    CancelToken layoutPending_;
};

}  // namespace tickora
