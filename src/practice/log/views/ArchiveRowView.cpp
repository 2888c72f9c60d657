// The archive row's buttons and what they show.
#include "practice/log/views/ArchiveRowView.h"

#include <QHBoxLayout>

#include "app/navigation/Coordinator.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Color.h"
#include "practice/log/DatabaseManager.h"
#include "practice/log/views/ExportedFileOffer.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/TKStyledCustomViews/TitleFittingButton.h"
#include "ui/controls/ProgressDisplays.h"

namespace tickora {

ArchiveRowView::ArchiveRowView(PracticeLogHost* host,
                               std::function<std::shared_ptr<ViewController>()> presenter, QWidget* parent)
    : QWidget(parent), model_(DatabaseManager::sharedInstance(), host), presenter_(std::move(presenter)) {
    setObjectName("archiveRow");
    model_.setPort(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QColor tint = Color::named("practiceLogColor");
    // Each call adds a tinted button named after its title. The call order fixes the layout: the
    // archive button on the left, then a stretch that pushes the other two to the right.
    const auto make = [this, layout, tint](const char* title, const char* image) {
        auto* button = new TitleFittingButton(title, this);
        button->setImage(image);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setTintColor(tint);
        button->setObjectName(title);
        layout->addWidget(button);
        return button;
    };
    archiveButton_ = make(kArchiveButtonTitle, "archivebox.fill");
    layout->addStretch(1);
    showArchiveButton_ = make(kShowArchiveButtonTitle, "eye");
    cleanUpButton_ = make(kCleanUpButtonTitle, "trash");
    // Each button forwards its tap to one model handler; the view itself holds no archive logic.
    archiveButton_->addAction([this] { model_.archiveEventsTouched(); });
    showArchiveButton_->addAction([this] { model_.filterOnArchiveTouched(); });
    cleanUpButton_->addAction([this] { model_.deleteArchivedEventsTouched(); });
}

ArchiveRowView::~ArchiveRowView() {
    // Unsets the model's port, so the model no longer holds a pointer to a view that is being
    // destroyed.
    model_.setPort(nullptr);
}

void ArchiveRowView::showAlert(const std::string& title, const std::string& description) {
    // With no presenter, or no screen from it, the alert is dropped without notice.
    if (auto screen = presenter_ ? presenter_() : nullptr)
        InfoAlert::alertFromVC(screen, title, description, "OK");
}

void ArchiveRowView::showChoices(const std::string& title, const std::string& message,
                                 std::vector<Choice> choices) {
    auto screen = presenter_ ? presenter_() : nullptr;
    if (!screen) return;
    auto alert = AlertController::alertControllerWithTitle(title, message, AlertController::Style::Alert);
    for (Choice& choice : choices) {
        // Cancel and Destructive map across; any other choice style becomes Default.
        const auto style = choice.style == Choice::Style::Cancel        ? AlertAction::Style::Cancel
                           : choice.style == Choice::Style::Destructive ? AlertAction::Style::Destructive
                                                                        : AlertAction::Style::Default;
        alert->addAction(
            AlertAction::actionWithTitle(choice.title, style, [action = choice.action](AlertAction&) {
                if (action) action();
            }));
    }
    screen->present(alert, true);
}

void ArchiveRowView::showProgress(const std::string& title) {
    GlobalProgressHUD::showGlobalProgressHUDWithTitle(title);
}

void ArchiveRowView::hideProgress() {
    GlobalProgressHUD::dismissGlobalHUD();
}

void ArchiveRowView::shareFile(const std::filesystem::path& file, const std::string& title) {
    // The file is offered from this widget's window, with a file filter for .zef libraries.
    ExportedFileOffer::offer(file, window(), title, "Tickora library (*.zef)");
}

void ArchiveRowView::openHelpPage(const std::string& key) {
    Coordinator::shared().openHelpPageWithPage(key);
}

ArchiveAlertPresenter ArchiveRowView::alertPresenter() {
    // The closure copies presenter_ instead of capturing this, so it does not refer to the view,
    // and it looks up the screen anew on each call. Its only custom action is Continue;
    // includeCancel decides whether a cancel button is added.
    auto presenter = presenter_;
    return [presenter](const std::string& title, const std::string& message, bool includeCancel,
                       std::function<void()> onContinue) {
        auto screen = presenter ? presenter() : nullptr;
        if (!screen) return;
        std::vector<AlertActionPtr> actions{AlertAction::actionWithTitle(
            ArchiveMergeTexts::kContinue, AlertAction::Style::Default, [onContinue](AlertAction&) {
                if (onContinue) onContinue();
            })};
        InfoAlert::alertFromVC(screen, title, message, actions, includeCancel);
    };
}

}  // namespace tickora
