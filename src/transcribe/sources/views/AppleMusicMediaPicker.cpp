// One music-folder song for the transcribe entry point, reported once.
#include "transcribe/sources/views/AppleMusicMediaPicker.h"

#include "platform/DevLog.h"
#include "transcribe/sources/views/MediaPicker.h"

namespace tickora {

namespace fs = std::filesystem;

// Builds the dialog at once. It sits over the presenting screen's window only when that screen's
// view is loaded; otherwise it has no parent.
AppleMusicMediaPicker::AppleMusicMediaPicker(std::shared_ptr<ViewController> presenting)
    : presentationController(std::move(presenting)) {
    QWidget* over = presentationController && presentationController->isViewLoaded()
                        ? presentationController->view()->window()
                        : nullptr;
    mediaPicker_ = MediaPicker::makeMusicFileDialog(over);
    // A chosen file is looked up as a music-folder library item. A file that is no library song
    // still reports, as an empty list, so the handler hears that nothing was picked. The dialog is
    // the connection's context, so the connection ends with it.
    QObject::connect(mediaPicker_, &QFileDialog::fileSelected, mediaPicker_, [this](const QString& file) {
        auto item = MediaPicker::mediaItemForFile(fs::path(file.toStdString()));
        mediaPickerDidPickMediaItems(item ? std::vector<MusicLibraryItem>{*item} : std::vector<MusicLibraryItem>{});
    });
    QObject::connect(mediaPicker_, &QFileDialog::rejected, mediaPicker_, [this] { mediaPickerDidCancel(); });
}

AppleMusicMediaPicker::~AppleMusicMediaPicker() {
    DevLog::write("AppleMusicMediaPicker deinit");
    // The QPointer is null if the dialog's parent already deleted it. Disconnecting before the
    // deferred delete keeps later signals from reaching lambdas that hold this destroyed object.
    if (mediaPicker_) {
        mediaPicker_->disconnect();
        mediaPicker_->deleteLater();
    }
}

void AppleMusicMediaPicker::present() {
    // A dialog without a parent (no loaded presenting screen) is never opened here.
    if (mediaPicker_ && mediaPicker_->parentWidget()) mediaPicker_->open();
}

void AppleMusicMediaPicker::mediaPickerDidPickMediaItems(const std::vector<MusicLibraryItem>& items) {
    // The music folder is the user's own: reading it needs no permission.
    DevLog::write("Apple Music Authorized");
    std::optional<MusicLibraryItem> item;
    std::optional<std::string> title;
    if (!items.empty()) {
        item = items.front();
        // An empty title becomes no title, so the handler can tell an untitled song from a titled
        // one.
        if (!item->title.empty()) title = item->title;
    }
    report(item, title);
    dismiss();
}

void AppleMusicMediaPicker::mediaPickerDidCancel() {
    report(std::nullopt, std::nullopt);
    dismiss();
}

void AppleMusicMediaPicker::report(const std::optional<MusicLibraryItem>& item, const std::optional<std::string>& title) {
    // Only the first report reaches the handler. A cancel after a pick, or a second pick, is
    // dropped.
    if (reported_) return;
    reported_ = true;
    if (mediaItemPickedHandler) mediaItemPickedHandler(item, title);
}

void AppleMusicMediaPicker::dismiss() {
    if (mediaPicker_ && mediaPicker_->isVisible()) mediaPicker_->hide();
}

}  // namespace tickora
