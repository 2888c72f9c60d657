// One goal on the goals page: the owner's name, the day's bar and text, the
// target text, the active days, and two buttons (edit, practice log) whose
// actions the page supplies. GoalListCellContent decides what it shows; the
// cell copies it into its views, so a reused cell keeps nothing of before.
#pragma once

#include <QLabel>

#include <functional>

#include "platform/ui/TableViewCell.h"
#include "practice/goals/dashboard/GoalListCellContent.h"

namespace tickora {

class GoalProgressBar;
class StyledButton;

class GoalListTableViewCell : public TableViewCell {
    Q_OBJECT
  public:
    static constexpr const char* kReuseIdentifier = "GoalListCell";
    static constexpr int kCornerRadius = 10;

    explicit GoalListTableViewCell(std::string reuseIdentifier = kReuseIdentifier, QWidget* parent = nullptr);

    std::function<void()> editButtonActionBlock;
    std::function<void()> practiceLogButtonActionBlock;

    void configure(const Goal& goal, GoalSection section, bool viewingToday);
    const GoalListCellContent& content() const { return content_; }
    // The flash of an edited goal: full at once, then fading out over `seconds`.
    void flash(double seconds);
    void fadeFlashView();
    double flashAlpha() const { return flashAlpha_; }
    // The row's height for what it shows now: every line whole, never less
    // than `minimum` (the page's usual row).
    int fittingHeight(int minimum);

    QLabel* goalOwnerLabel = nullptr;
    QLabel* dailyGoalDescription = nullptr;
    QLabel* targetGoalDescription = nullptr;
    QLabel* daysLabel = nullptr;
    GoalProgressBar* progressBarDailyGoal = nullptr;
    StyledButton* editButton = nullptr;
    StyledButton* practiceLogButton = nullptr;
    QWidget* flashView = nullptr;

    void prepareForReuse() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Places the lines from the texts they show; answers the bottom of the last line.
    int layoutRows();
    void setFlashAlpha(double alpha);

    GoalListCellContent content_;
    double flashAlpha_ = 0;
};

}  // namespace tickora
