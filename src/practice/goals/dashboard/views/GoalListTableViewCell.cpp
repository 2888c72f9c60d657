/*
 * Builds a goal row on the cell's content view: four labels, a progress bar, two buttons and a
 * flash overlay. configure fills them from the GoalListCellContent it computes, and layoutRows
 * places them by hand. configure, resizeEvent and fittingHeight all call layoutRows, so the same
 * geometry both positions the views and measures the row's height. The buttons only call blocks
 * that the page sets, and prepareForReuse clears those blocks together with the flash, so a reused
 * row keeps no callbacks or highlight from its last goal.
 */
#include "practice/goals/dashboard/views/GoalListTableViewCell.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Color.h"
#include "practice/goals/dashboard/views/GoalProgressBar.h"
#include "practice/goals/dashboard/views/GoalsPageStyle.h"
#include "ui/TKStyledCustomViews/StyledButton.h"

namespace tickora {

namespace {

// `alpha` dims the text itself: an opacity effect inside the row's own (the
// row dims as a whole) would not be drawn.
QLabel* makeLabel(QWidget* parent, const char* name, int pointSize, bool bold, QColor color,
                  float alpha = 1.0f) {
    // The alpha is multiplied into the colour's own alpha, so 0.6 on an opaque colour gives text
    // at 0.6 opacity.
    auto* label = goalspage::label(parent, name, pointSize, bold);
    color.setAlphaF(color.alphaF() * alpha);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

StyledButton* makeButton(QWidget* parent, const char* name, const char* symbol) {
    auto* button = new StyledButton(parent);
    button->setObjectName(name);
    button->setImage(symbol);
    // 36 by 36 is the size layoutRows assumes when it reserves 2 * 36 + 8 pixels for the pair.
    button->setFixedSize(36, 36);
    return button;
}

}  // namespace

GoalListTableViewCell::GoalListTableViewCell(std::string reuseIdentifier, QWidget* parent)
    : TableViewCell(CellStyle::Default, std::move(reuseIdentifier), parent) {
    QWidget* content = contentView();
    goalOwnerLabel = makeLabel(content, "goalOwnerLabel", 15, true, Color::label());
    dailyGoalDescription = makeLabel(content, "dailyGoalDescription", 12, false, Color::label(), 0.8f);
    targetGoalDescription = makeLabel(content, "targetGoalDescription", 12, false, Color::label(), 0.6f);
    daysLabel = makeLabel(content, "daysLabel", 12, false, Color::secondaryLabel());
    daysLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    progressBarDailyGoal = new GoalProgressBar(content);
    progressBarDailyGoal->setObjectName("progressBarDailyGoal");
    progressBarDailyGoal->setTint(goalspage::goalSpecific());
    editButton = makeButton(content, "editButton", "square.and.pencil");
    practiceLogButton = makeButton(content, "practiceLogButton", "list.bullet.rectangle.portrait");
    practiceLogButton->setTitleColor(goalspage::goalSpecific(), StyledButton::State::normal);
    // The blocks are read when the button is touched, not when the action is added, so a block set
    // or cleared later takes effect, and an empty block does nothing.
    editButton->addAction([this] {
        devlog("Edit button touched");
        if (editButtonActionBlock) editButtonActionBlock();
    });
    practiceLogButton->addAction([this] {
        devlog("Practice Log button touched");
        if (practiceLogButtonActionBlock) practiceLogButtonActionBlock();
    });
    // Keeps 70% of the edit button's normal title alpha; the practice log button keeps the goal
    // tint set above.
    QColor editTint = editButton->titleColor(StyledButton::State::normal);
    editTint.setAlphaF(editTint.alphaF() * 0.7f);
    editButton->setTitleColor(editTint, StyledButton::State::normal);
    flashView = new QWidget(content);
    flashView->setObjectName("flashView");
    // Clicks pass through the overlay to the buttons beneath; its fill comes from the palette that
    // setFlashAlpha sets.
    flashView->setAttribute(Qt::WA_TransparentForMouseEvents);
    flashView->setAutoFillBackground(true);
    setFlashAlpha(0);
}

void GoalListTableViewCell::setFlashAlpha(double alpha) {
    flashAlpha_ = alpha;
    QPalette flash = flashView->palette();
    QColor tint = goalspage::goalSpecific();
    // At alpha 1 the overlay tint is 35% opaque; at 0 the overlay is hidden rather than drawn
    // fully transparent.
    tint.setAlphaF(static_cast<float>(0.35 * alpha));
    flash.setColor(QPalette::Window, tint);
    flashView->setPalette(flash);
    flashView->setVisible(alpha > 0);
}

void GoalListTableViewCell::flash(double seconds) {
    setFlashAlpha(1);
    // The alpha is 1 minus the fraction the animator passes, so the overlay falls from full to
    // hidden over `seconds`.
    Animator::animate(
        seconds, [this](double fraction) { setFlashAlpha(1 - fraction); }, {}, AnimationCurve::EaseOut, this);
}

void GoalListTableViewCell::configure(const Goal& goal, GoalSection section, bool viewingToday) {
    content_ = GoalListCellContent::configure(goal, section, viewingToday);
    goalOwnerLabel->setText(QString::fromStdString(content_.goalOwner));
    dailyGoalDescription->setText(QString::fromStdString(content_.dailyGoalText));
    dailyGoalDescription->setVisible(!content_.dailyGoalText.empty());
    targetGoalDescription->setText(QString::fromStdString(content_.targetGoalText));
    daysLabel->setText(QString::fromStdString(content_.daysText));
    daysLabel->setVisible(!content_.daysLabelHidden);
    progressBarDailyGoal->setProgress(content_.progress);
    progressBarDailyGoal->setVisible(!content_.progressBarHidden);
    Animator::fade(contentView(), content_.contentAlpha, 0);
    // Layout runs again because the daily line's visibility may have changed, and layoutRows moves
    // the lower lines up when it is hidden.
    layoutRows();
}

void GoalListTableViewCell::fadeFlashView() {
    setFlashAlpha(0);
}

void GoalListTableViewCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    editButtonActionBlock = nullptr;
    practiceLogButtonActionBlock = nullptr;
    setFlashAlpha(0);
}

void GoalListTableViewCell::resizeEvent(QResizeEvent* event) {
    TableViewCell::resizeEvent(event);
    layoutRows();
}

int GoalListTableViewCell::fittingHeight(int minimum) {
    constexpr int kBottomMargin = 8;
    // The last line's bottom plus 8; a lower row ending at 86 gives 94, so a minimum of 104 still
    // wins.
    return std::max(minimum, layoutRows() + kBottomMargin);
}

int GoalListTableViewCell::layoutRows() {
    const QWidget* content = contentView();
    const int w = content->width(), h = content->height();
    constexpr int kMargin = 16;
    constexpr int kGap = 4;
    // Room for two 36 pixel buttons with 8 between. With w = 375, inner is 343, the title gets
    // 263, the practice log button sits at x 283 and the edit button at x 323.
    const int buttons = 2 * 36 + 8;
    const int inner = std::max(0, w - 2 * kMargin);
    // Each line is as tall as its text needs, one under the other: a fixed
    // height cut the bold title and let the daily line run over it. The text's
    // own layout decides, not the label's font: a symbol in a name (the "⚠" of
    // an edited preset) comes from a fallback font with a taller line.
    const auto lineHeight = [](const QLabel* label) {
        return std::max(label->fontMetrics().height() + 2, label->sizeHint().height());
    };
    // The title line is at least 24 tall, even when its text measures shorter.
    const int titleHeight = std::max(lineHeight(goalOwnerLabel), 24);
    goalOwnerLabel->setGeometry(kMargin, 6, std::max(0, inner - buttons), titleHeight);
    practiceLogButton->move(w - kMargin - buttons + 4, 6);
    editButton->move(w - kMargin - 36, 6);
    // bottom() is the last pixel row of the title, so +1 is the first free row; a title at 6 with
    // height 24 ends at 29, and the next line starts at 34.
    int top = goalOwnerLabel->geometry().bottom() + 1 + kGap;
    const int dailyHeight = lineHeight(dailyGoalDescription);
    dailyGoalDescription->setGeometry(kMargin, top, inner, dailyHeight);
    // The check is relative to the cell, so a daily line that configure hid takes no space even
    // when the cell itself is not shown.
    if (dailyGoalDescription->isVisibleTo(this)) top += dailyHeight + kGap;
    // The bar's space is reserved even when configure hid the bar.
    progressBarDailyGoal->setGeometry(kMargin, top, inner, GoalProgressBar::kHeight);
    top += GoalProgressBar::kHeight + kGap;
    const int lowerHeight = std::max(lineHeight(targetGoalDescription), lineHeight(daysLabel));
    const int lowerRow = top;
    // The target text takes the left three fifths and the days label the right two fifths; inner
    // 343 gives 205 and 137.
    targetGoalDescription->setGeometry(kMargin, lowerRow, inner * 3 / 5, lowerHeight);
    daysLabel->setGeometry(w - kMargin - inner * 2 / 5, lowerRow, inner * 2 / 5, lowerHeight);
    flashView->setGeometry(0, 0, w, h);
    // The overlay covers the whole content view and is raised above the labels and buttons on
    // every layout.
    flashView->raise();
    // Returns the bottom of the lower row, not the content view's height, so fittingHeight can
    // measure a cell of any current size.
    return lowerRow + lowerHeight;
}

}  // namespace tickora
