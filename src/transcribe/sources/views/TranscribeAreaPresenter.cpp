// Alerts, pickers and the transcribe area over a real view controller.
#include "transcribe/sources/views/TranscribeAreaPresenter.h"

#include "exchange/attachments/views/DocumentPicker.h"
#include "exchange/attachments/views/VideoCapture.h"
#include "exchange/attachments/views/VideoPicker.h"
#include "platform/DispatchQueue.h"
#include "songs/lookup/youtube/YouTubePicker.h"
#include "transcribe/sources/TranscribeWrapper.h"
#include "transcribe/sources/views/AppleMusicMediaPicker.h"
#include "transcribe/screen/views/ParentTranscribeView.h"
#include "transcribe/screen/views/TranscribeView.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"

namespace tickora {

namespace {

// The handler, a turn of the main queue after the picker reported.
template <typename... Args>
std::function<void(Args...)> later(std::function<void(Args...)> handler) {
    // Each call posts one task to the main queue. The handler and the arguments are copied into it
    // (capturing reference parameters by copy copies the objects), so they outlive the picker's
    // call.
    return [handler = std::move(handler)](Args... args) {
        DispatchQueue::main().async([handler, args...] {
            // An empty handler is skipped when the task runs.
            if (handler) handler(args...);
        });
    };
}

}  // namespace

TranscribeAreaPresenter::TranscribeAreaPresenter(std::weak_ptr<ViewController> screen, QWidget* area)
    : screen_(std::move(screen)), area_(area) {}

// Destroying the presenter takes its hosted screen out of the area.
TranscribeAreaPresenter::~TranscribeAreaPresenter() { removeTranscribeScreen(); }

void TranscribeAreaPresenter::presentAlert(const std::string& title, const std::string& message,
                                           const std::string& buttonTitle) {
    // If the screen is gone, the locked pointer is null and is passed on as such.
    InfoAlert::alertFromVC(screen_.lock(), title, message, buttonTitle);
}

void TranscribeAreaPresenter::showTranscribeScreen(const std::shared_ptr<ParentTranscribeModel>& host) {
    // With no area (a picker-only presenter) or no host, nothing shows, and any hosted screen
    // stays.
    if (!area_ || !host) return;
    // One screen at a time: the old one goes before the new one is made.
    removeTranscribeScreen();
    hosted_ = makeParentTranscribeView(area_, host);
    // If no view is made, the area stays empty, because the old screen was already removed.
    if (!hosted_) return;
    // The area lies over the rhythm panels: the screen covers them.
    hosted_->setAutoFillBackground(true);
    hosted_->show();
}

void TranscribeAreaPresenter::removeTranscribeScreen() {
    if (!hosted_) return;
    hosted_->hide();
    if (area_ && area_->layout()) area_->layout()->removeWidget(hosted_);
    // Unparenting takes it out of the area's children at once. The widget itself is deleted later
    // by the event loop.
    hosted_->setParent(nullptr);
    hosted_->deleteLater();
    hosted_.clear();
}

TranscribePresenter::PickerHandle TranscribeAreaPresenter::presentAppleMusicPicker(MediaItemHandler handler) {
    // The screen is locked now. If it is gone, the picker's dialog has no parent and present opens
    // nothing.
    auto picker = std::make_shared<AppleMusicMediaPicker>(screen_.lock());
    picker->mediaItemPickedHandler = later(std::function(std::move(handler)));
    picker->present();
    return picker;
}

TranscribePresenter::PickerHandle TranscribeAreaPresenter::presentYouTubePicker(VideoIdHandler handler) {
    return YouTubePicker::initWithCallingVC(screen_, later(std::function(std::move(handler))));
}

TranscribePresenter::PickerHandle TranscribeAreaPresenter::presentDocumentPicker(FilesHandler handler) {
    auto picker = std::make_shared<DocumentPicker>(TranscribeWrapper::transcribableExtensions(),
                                                   later(std::function(std::move(handler))));
    auto screen = screen_.lock();
    // The picker opens over the screen's view only when that view is loaded. It offers the
    // wrapper's transcribable extensions, not only the audio list.
    picker->present(screen && screen->isViewLoaded() ? screen->view() : nullptr);
    return picker;
}

TranscribePresenter::PickerHandle TranscribeAreaPresenter::presentVideoPicker(FileHandler handler) {
    return std::make_shared<VideoPicker>(screen_.lock(), later(std::function(std::move(handler))));
}

TranscribePresenter::PickerHandle TranscribeAreaPresenter::presentVideoCapture(FileHandler handler) {
    return std::make_shared<VideoCapture>(screen_.lock(), later(std::function(std::move(handler))));
}

}  // namespace tickora
