/*
 * Builds the share panel widget and presents it. Each ShareController overload funnels into
 * present, which wraps a ShareSheetView in a HostingController, picks popover or form-sheet style
 * from the anchor's size, and presents it on a later main-queue turn. A button click calls choose,
 * which runs the action through the Environment hooks and ends in finish. finish runs once: it
 * closes through the controller's close hook, then tells the callback. The hooks are one
 * process-wide set guarded by a mutex, and any hook left empty falls back to a desktop default.
 */
#include "backup/views/ShareSheetView.h"

#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <mutex>

#include "exchange/files/FileManagerHelpers.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/Application.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/Image.h"
#include "platform/ui/PresentationController.h"
#include "platform/Pasteboard.h"
#include "platform/SaveLocation.h"

namespace tickora {

namespace {

// Also used by present as the preferred content width, so the popover's size matches the fixed
// width set in the constructor.
constexpr int kPanelWidth = 280;
constexpr int kButtonHeight = 36;

// Guards gEnvironment: setEnvironment replaces it under the lock and environment() copies it out
// under the lock, so hooks always run on a copy, unlocked.
std::mutex gEnvironmentMutex;
ShareSheetView::Environment gEnvironment;

// The defaults for any empty Environment member: a save dialog, the general pasteboard and the
// application's URL opener.
ShareSheetView::Environment desktopEnvironment() {
    ShareSheetView::Environment desktop;
    desktop.chooseSaveLocation =
        [](QWidget* parent, const std::filesystem::path& file) -> std::optional<std::filesystem::path> {
        // The user's own folder and a readable name, not the made file's. The
        // dialog is made here rather than by QFileDialog's static helper, which
        // keeps it on its stack: the panel (its parent) can be closed while the
        // dialog runs, and deleting a child made on the stack frees memory that
        // was never allocated. Made on the heap, it goes with the panel.
        QPointer<QFileDialog> dialog =
            new QFileDialog(parent, QString::fromUtf8(SharePanelModel::kSaveACopy),
                            QString::fromStdString(savelocation::suggestedPath(file).string()));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // exec runs a nested event loop; if the parent panel is deleted meanwhile, the dialog goes
        // with it and the QPointer reads null.
        const bool accepted = dialog->exec() == QDialog::Accepted;
        if (!dialog) return std::nullopt;  // closed with the panel
        // The selection is read before deleteLater, which only queues the deletion, so the dialog
        // is still valid here.
        const QStringList files = dialog->selectedFiles();
        dialog->deleteLater();
        // A rejected dialog and an accepted one with no selection both end as nullopt, the same
        // "cancelled" answer.
        const QString chosen = accepted && !files.isEmpty() ? files.front() : QString();
        if (chosen.isEmpty()) return std::nullopt;
        const std::filesystem::path path(chosen.toStdString());
        savelocation::rememberChosen(path);
        return path;
    };
    desktop.copyText = [](const std::string& text) { Pasteboard::generalPasteboard().setString(text); };
    desktop.openURL = [](const std::string& url) {
        Application* app = Application::sharedApplication();
        // False both when there is no application object and when the URL could not be opened; the
        // e-mail choice turns false into an error.
        return app && app->openURL(url);
    };
    return desktop;
}

}  // namespace

// Replaces all three hooks at once; members left empty fall back to the desktop defaults in
// environment(), so a test can override just one.
void ShareSheetView::setEnvironment(Environment environment) {
    std::lock_guard lock(gEnvironmentMutex);
    gEnvironment = std::move(environment);
}

// The copy is filled in per call, so a hook installed later takes effect on the next choice
// without touching an Environment already in use.
ShareSheetView::Environment ShareSheetView::environment() {
    Environment installed;
    {
        std::lock_guard lock(gEnvironmentMutex);
        installed = gEnvironment;
    }
    const Environment desktop = desktopEnvironment();
    if (!installed.chooseSaveLocation) installed.chooseSaveLocation = desktop.chooseSaveLocation;
    if (!installed.copyText) installed.copyText = desktop.copyText;
    if (!installed.openURL) installed.openURL = desktop.openURL;
    return installed;
}

// Builds an optional subject label, then one button per model option in order, then "Cancel" last.
ShareSheetView::ShareSheetView(SharePanelModel model, Callback callback, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), callback_(std::move(callback)) {
    setObjectName("ShareSheetView");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    // A present but empty subject shows no label, the same as none; shareOrSaveOnMacWithItems
    // passes an empty string, so its panel has no heading.
    if (model_.subject() && !model_.subject()->empty()) {
        auto* subject = new QLabel(QString::fromStdString(*model_.subject()), this);
        subject->setObjectName("shareSubject");
        subject->setWordWrap(true);
        subject->setStyleSheet("font-weight: 600;");
        column->addWidget(subject);
    }
    for (const SharePanelModel::Option& option : model_.options()) {
        auto* button =
            new QPushButton(Image::systemName(option.symbol), QString::fromStdString(option.title), this);
        button->setObjectName("shareOption");
        button->setMinimumHeight(kButtonHeight);
        // The option is copied into the lambda; choose receives a reference to that copy, which
        // lives only as long as the connection and button.
        connect(button, &QPushButton::clicked, this, [this, option] { choose(option); });
        buttons_.push_back(button);
        column->addWidget(button);
    }
    cancel_ = new QPushButton(QString::fromUtf8(SharePanelModel::kCancel), this);
    cancel_->setObjectName("shareCancel");
    cancel_->setMinimumHeight(kButtonHeight);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
    column->addSpacing(4);
    column->addWidget(cancel_);
    setFixedWidth(kPanelWidth);
}

void ShareSheetView::choose(const SharePanelModel::Option& option) {
    // One copy per choice: a setEnvironment call during the save dialog's loop does not change the
    // hooks this choice uses.
    const Environment env = environment();
    switch (option.choice) {
        case SharePanelModel::Choice::saveACopy: {
            // An option without a file does nothing: the panel stays open and the callback is not
            // called.
            if (!option.file) return;
            // The dialog runs its own loop, in which the panel may be closed
            // (and `option`, which it holds, freed): what is needed after it is kept here.
            const std::filesystem::path file = *option.file;
            const std::string activityType = option.activityType;
            const QPointer<ShareSheetView> panel(this);
            const auto target = env.chooseSaveLocation(this, file);
            // On cancel the panel stays open without finish, so the user can pick another option;
            // after the panel was closed, nothing more runs.
            if (!target || !panel) return;  // cancelled (the panel stays), or closed with the panel
            // Copies into the chosen folder under the chosen name; a failed copy reports completed
            // false with the copy's error.
            auto copied = FileManagerHelpers::copyFileToFolderWithFileURLtoCopy(file, target->parent_path(),
                                                                                target->filename().string());
            finish(activityType, copied.ok(),
                   copied.ok() ? std::nullopt : std::optional<Error>(copied.error()));
            return;
        }
        case SharePanelModel::Choice::copy:
            // Always reported as completed, since copyText returns nothing to check.
            env.copyText(model_.joinedText());
            finish(option.activityType, true, std::nullopt);
            return;
        case SharePanelModel::Choice::email: {
            // A false answer from openURL becomes completed false with a "ShareSheet" error, code
            // 1.
            const bool opened = env.openURL(model_.mailtoURL());
            finish(option.activityType, opened,
                   opened ? std::nullopt
                          : std::optional<Error>(Error("ShareSheet", 1, "No mail program could be opened.")));
            return;
        }
    }
}

// Cancel reports no activity type, not completed and no error.
void ShareSheetView::cancel() {
    finish(std::nullopt, false, std::nullopt);
}

void ShareSheetView::finish(const std::optional<std::string>& activityType, bool completed,
                            const std::optional<Error>& error) {
    // Only the first finish counts; a later cancel or choice while the panel is closing reaches
    // neither close_ nor the callback.
    if (finished_) return;
    finished_ = true;
    // Copied first because close_ may dismiss and destroy the panel, and callback_ with it.
    const Callback callback = callback_;
    // close_ is empty on a panel not made by present; such a panel only calls its callback.
    if (close_) close_();
    if (callback) callback(activityType, completed, error);
}

// ------------------------------------------------------------------ ShareController

void ShareController::shareWithItems(std::vector<ShareItem> items, ViewController* fromVC,
                                     std::optional<std::string> subject, QWidget* sourceView,
                                     QRect sourceRect) {
    // The overloads differ only in the anchor; none passes a callback, so their callers learn
    // nothing of the outcome.
    present(std::move(items), fromVC, std::move(subject), sourceView, sourceRect, nullptr, false);
}

void ShareController::shareWithItems(std::vector<ShareItem> items, ViewController* fromVC,
                                     std::optional<std::string> subject, QWidget* sourceView) {
    present(std::move(items), fromVC, std::move(subject), sourceView, std::nullopt, nullptr, false);
}

void ShareController::shareWithItems(std::vector<ShareItem> items, ViewController* fromVC,
                                     std::optional<std::string> subject,
                                     const BarButtonItemPtr& barButtonItem, bool allowPasteBoard) {
    present(std::move(items), fromVC, std::move(subject), nullptr, std::nullopt, barButtonItem,
            allowPasteBoard);
}

void ShareController::shareOrSaveOnMacWithItems(const std::vector<std::filesystem::path>& files,
                                                ViewController* fromVC, QWidget* sourceView) {
    std::vector<ShareItem> items;
    for (const auto& file : files) items.push_back(ShareItem::fileItem(file));
    present(std::move(items), fromVC, std::string(), sourceView, std::nullopt, nullptr, false);
}

void ShareController::present(std::vector<ShareItem> items, ViewController* fromVC,
                              std::optional<std::string> subject, QWidget* sourceView,
                              std::optional<QRect> sourceRect, BarButtonItemPtr barButtonItem,
                              bool allowPasteBoard, ShareSheetView::Callback callback) {
    // Without a presenter nothing is built and the callback never runs.
    if (!fromVC) return;
    // Weak, so a presenter gone before the queued block runs is not kept alive and nothing is
    // presented; a ViewController not owned by a shared_ptr gives an empty weak_ptr, with the same
    // result.
    std::weak_ptr<ViewController> from = fromVC->weak_from_this();
    // Tracks the anchor's deletion; a null anchor yields an empty rect and no window, so the panel
    // shows as a form sheet.
    QPointer<QWidget> anchor = sourceView;
    auto* panel = new ShareSheetView(SharePanelModel(std::move(items), std::move(subject), allowPasteBoard),
                                     std::move(callback));
    auto controller = std::make_shared<HostingController>(panel);
    panel->adjustSize();
    // adjustSize first so sizeHint reflects every button; the height is the panel's own and the
    // width is the fixed kPanelWidth.
    controller->setPreferredContentSize(QSize(kPanelWidth, panel->sizeHint().height()));
    // A popover points at a control; anchored to a whole screen (or nothing) the
    // panel shows as a small sheet in the middle instead.
    const QRect anchorRect = anchor ? sourceRect.value_or(anchor->rect()) : QRect();
    const QWidget* window = anchor ? anchor->window() : nullptr;
    // Example: a 100×40 anchor in an 800×600 window gives 4000 × 4 = 16000 < 480000, a popover; an
    // anchor the size of the whole window fails the test, a form sheet. A bar button item always
    // gives a popover.
    const bool pointsAtAControl = barButtonItem || (window && anchorRect.width() * anchorRect.height() * 4 <
                                                                  window->width() * window->height());
    controller->setModalPresentationStyle(pointsAtAControl ? ModalPresentationStyle::Popover
                                                           : ModalPresentationStyle::FormSheet);
    // Weak, so the close hook dismisses only a controller still alive and does not itself keep the
    // controller alive.
    std::weak_ptr<HostingController> weakController = controller;
    panel->setClose([weakController] {
        if (auto shown = weakController.lock()) shown->dismiss(true);
    });
    // Configured only for the popover style; a bar button item takes precedence over the source
    // view.
    if (auto* popover = pointsAtAControl ? controller->popoverPresentationController() : nullptr) {
        if (barButtonItem) {
            popover->setBarButtonItem(barButtonItem);
        } else {
            popover->setSourceView(anchor);
            // The source rect is passed only when the caller gave one; the anchor's own rect is
            // used just for the size test above.
            if (sourceRect) popover->setSourceRect(*sourceRect);
        }
    }
    // Always a later turn: a caller inside a menu or a button's handler finishes first.
    DispatchQueue::main().async([from, controller] {
        // The controller is captured strongly, so it lives until this block presents it or is
        // dropped.
        if (auto presenter = from.lock()) presenter->present(controller, true);
    });
}

}  // namespace tickora
