// The cumulative timer's popover.
#include "practice/log/views/CumulativeTimerViewController.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/data/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/PresentationController.h"
#include "practice/log/PracticeEventEditorModel.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/controls/PopoverMenu.h"
#include "ui/controls/SymbolImage.h"

namespace tickora {

namespace {

// What each type counts, under the type button.
const char* descriptionForType(std::int64_t type) {
    // Any other type gets an empty string, which leaves the description label blank.
    switch (type) {
        case PracticeEventEditorModel::PracticeToday:
            return "Time logged today, counting on while playing.";
        case PracticeEventEditorModel::PracticeSinceReset:
            return "Time logged since the last reset.";
        case PracticeEventEditorModel::Stopwatch:
            return "Time since the last reset, playing or not.";
        default:
            return "";
    }
}

// The main colour's name is read once, when the button is made, and baked into its style sheet.
QPushButton* roundedButton(const QString& title, const char* name) {
    auto* button = new QPushButton(title);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString("QPushButton { background: %1; color: white; border-radius: 5px;"
                                  " padding: 2px 10px 2px 10px; }")
                              .arg(ColorResource::main().color().name()));
    return button;
}

}  // namespace

std::shared_ptr<CumulativeTimerViewController> CumulativeTimerViewController::instantiateFromStoryboard() {
    return std::make_shared<CumulativeTimerViewController>();
}

// Sets the popover style and a preferred size equal to the view's fixed size. It anchors to the
// widget only when a popover controller exists, then presents this controller.
void CumulativeTimerViewController::presentAsPopoverFrom(ViewController& presenter, QWidget* anchor) {
    setModalPresentationStyle(ModalPresentationStyle::Popover);
    setPreferredContentSize(QSize(kWidth, kHeight));
    if (auto* popover = popoverPresentationController()) popover->setSourceView(anchor);
    presenter.present(sharedFromThis(), true);
}

void CumulativeTimerViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName("cumulativeTimerView");
    // The root's fixed size matches the preferred content size given in presentAsPopoverFrom.
    root->setFixedSize(kWidth, kHeight);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);

    auto* typeRow = new QHBoxLayout();
    // Starts without a title. updateButtonTitles fills it from the stored timer type.
    timerDisplayTypeButton_ = roundedButton({}, "timerDisplayTypeButton");
    resetButton_ = roundedButton("Reset", "resetButton");
    typeRow->addWidget(timerDisplayTypeButton_, 1);
    typeRow->addWidget(resetButton_);
    column->addLayout(typeRow);

    description_ = new QLabel();
    description_->setObjectName("timerTypeDescriptionLabel");
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignCenter);
    column->addWidget(description_);

    auto* logLabel = new QLabel("Practice Log");
    logLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(logLabel);
    auto* logRow = new QHBoxLayout();
    // A flat button with a clock icon in the main colour. Clicking it opens all previous practice.
    miniProgressView_ = new QPushButton();
    miniProgressView_->setObjectName("miniProgressView");
    miniProgressView_->setFlat(true);
    SymbolImage clock;
    clock.name = "timer";
    miniProgressView_->setIcon(clock.icon(ColorResource::main().color()));
    miniProgressView_->setToolTip("All previous practice");
    PLEverythingButton_ = roundedButton("All", "PLEverythingButton");
    PLPresetButton_ = roundedButton("Preset", "PLPresetButton");
    PLPlaylistButton_ = roundedButton("Playlist", "PLPlaylistButton");
    logRow->addWidget(miniProgressView_);
    logRow->addWidget(PLEverythingButton_);
    logRow->addWidget(PLPresetButton_);
    logRow->addWidget(PLPlaylistButton_);
    column->addLayout(logRow);
    // The stretch keeps the rows packed at the top of the fixed-height popover.
    column->addStretch(1);
    setView(root);
}

void CumulativeTimerViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // Using view() as the context ties each connection to the root widget's lifetime.
    QObject::connect(timerDisplayTypeButton_, &QPushButton::clicked, view(), [this] { timerDisplayButtonTouched(); });
    QObject::connect(resetButton_, &QPushButton::clicked, view(), [this] { resetButtonTouched(); });
    // Tags 100, 101 and 102 are the same values practiceLogButton maps back to buttons, and they
    // go to filterTypeForButtonTag.
    QObject::connect(PLEverythingButton_, &QPushButton::clicked, view(), [this] { showPracticeLog(100); });
    QObject::connect(PLPresetButton_, &QPushButton::clicked, view(), [this] { showPracticeLog(101); });
    QObject::connect(PLPlaylistButton_, &QPushButton::clicked, view(), [this] { showPracticeLog(102); });
    QObject::connect(miniProgressView_, &QPushButton::clicked, view(), [this] { progressRingTouched(); });
    updateButtonTitles();
}

// Looks up the log button for a tag. Tags other than 100–102 return null.
QPushButton* CumulativeTimerViewController::practiceLogButton(int tag) const {
    switch (tag) {
        case 100:
            return PLEverythingButton_;
        case 101:
            return PLPresetButton_;
        case 102:
            return PLPlaylistButton_;
        default:
            return nullptr;
    }
}

void CumulativeTimerViewController::updateButtonTitles() {
    // Reads the stored timer type each time, so the titles follow whatever the defaults hold.
    const std::int64_t type = UserDefaults::standardUserDefaults().integerForKey(kDefault_PracticeEvent_TimerType);
    timerDisplayTypeButton_->setText(QString::fromStdString(PracticeEventEditorModel::titleForTimerType(type)));
    // Reset is hidden only for PracticeToday. The other types, including unknown ones, show it.
    resetButton_->setVisible(type != PracticeEventEditorModel::PracticeToday);
    description_->setText(descriptionForType(type));
}

void CumulativeTimerViewController::timerDisplayButtonTouched() {
    std::vector<std::string> titles(PracticeEventEditorModel::kTimerTypeTitles.begin(),
                                    PracticeEventEditorModel::kTimerTypeTitles.end());
    MyPopoverMenu::showForSenderWithCalledFromVC(*this, timerDisplayTypeButton_, 0, titles,
                                                 [this](std::int64_t index) {
                                                     // The chosen index is turned into a timer type for
                                                     // the delegate. The titles refresh even when there
                                                     // is no delegate.
                                                     if (delegate)
                                                         delegate->timerTypeChangedTo(
                                                             PracticeEventEditorModel::timerTypeForChosenIndex(index));
                                                     updateButtonTitles();
                                                 });
}

void CumulativeTimerViewController::resetButtonTouched() {
    auto alert = AlertController::alertControllerWithTitle(kResetTitle, kResetMessage, AlertController::Style::Alert);
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    // Only the Reset action calls the delegate. Cancel has no handler.
    alert->addAction(AlertAction::actionWithTitle("Reset", AlertAction::Style::Default, [this](AlertAction&) {
        if (delegate) delegate->resetCumulativeTimer();
    }));
    present(alert, true);
}

void CumulativeTimerViewController::showPracticeLog(std::int64_t tag) {
    // Nothing happens when the tag has no filter type or when no delegate is set.
    if (const auto type = PracticeEventEditorModel::filterTypeForButtonTag(tag); type && delegate)
        delegate->showPracticeLogWithFilterType(*type);
}

void CumulativeTimerViewController::progressRingTouched() {
    // With no delegate, touching the clock button does nothing.
    if (delegate) delegate->showPracticeLogAllPrevious();
}

}  // namespace tickora
